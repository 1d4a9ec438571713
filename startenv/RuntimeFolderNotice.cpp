#include "startenv/RuntimeFolderNotice.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler passedOn = nullptr;

void dropNotice(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    passedOn(type, context, message);
}

} // namespace

void dropRuntimeFolderNotice()
{
    // The handler in place before; Qt's default one when none was installed.
    passedOn = qInstallMessageHandler(dropNotice);
}
