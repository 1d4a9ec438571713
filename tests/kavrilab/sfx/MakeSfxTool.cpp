// Stands in for "kavrilab make-sfx ..." until the environment program's main exists: runs the
// command on the arguments behind "make-sfx", with the kxsfx stub beside this program.
//
//   kavrilab_make_sfx make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]

#include "sfx/MakeSfxCommand.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList const arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments[1] != QLatin1String("make-sfx"))
        return runMakeSfxCommand({});
    return runMakeSfxCommand(arguments.mid(2));
}
