#include "CommandLine.h"

#include "app/MainWindow.h"

#include <QMessageBox>

#include <docopt/docopt.h>

#include <vector>

char const commandLineUsage[] = R"(
Usage:
  kavrilab merge-kfd <result-file> <input-files>...
  kavrilab check-kfd <file>
  kavrilab make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]
  kavrilab (-h | --help)
  kavrilab --version

Options:
  --kvx <kvx>           Firmware file.
  --kfd <kfd>           Diagram file.
  --parameters <txt>    Parameters file.
  --sfx <sfx>           Output SFX file.
  --no-optimization     Disable diagram optimization.
  -h --help             Show this screen.
  --version             Show version.
)";

namespace {

bool takesValue(QString const& argument)
{
    return argument == QLatin1String("--kvx") || argument == QLatin1String("--kfd") ||
           argument == QLatin1String("--parameters") || argument == QLatin1String("--sfx");
}

// docopt takes an empty word behind an option for a missing value, so an empty value is joined to
// its option ("--sfx="), which keeps it a given one.
std::vector<std::string> utf8Arguments(QStringList const& arguments)
{
    std::vector<std::string> words;
    for (int i = 0; i < arguments.size(); ++i) {
        QByteArray word = arguments.at(i).toUtf8();
        if (takesValue(arguments.at(i)) && i + 1 < arguments.size() && arguments.at(i + 1).isEmpty()) {
            word += '=';
            ++i;
        }
        words.push_back(word.toStdString());
    }
    return words;
}

} // namespace

QMap<std::string, QStringList> parseCommandLine(QStringList const& arguments)
{
    std::map<std::string, docopt::value> const parsed =
        docopt::docopt_parse(commandLineUsage, utf8Arguments(arguments), false, false, false);
    QMap<std::string, QStringList> keys;
    for (auto const& [key, value] : parsed) {
        if (value.isBool()) {
            if (value.asBool())
                keys.insert(key, QStringList());
        } else if (value.isString()) {
            keys.insert(key, {QString::fromStdString(value.asString())});
        } else if (value.isStringList()) {
            QStringList values;
            for (std::string const& item : value.asStringList())
                values.append(QString::fromStdString(item));
            if (!values.isEmpty())
                keys.insert(key, values);
        }
    }
    return keys;
}

void showUsage()
{
    QMessageBox::information(nullptr, MainWindow::applicationTitle(), QString::fromUtf8(commandLineUsage),
                             QMessageBox::Ok);
}
