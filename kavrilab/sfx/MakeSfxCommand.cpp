#include "MakeSfxCommand.h"

#include "Sfx.h"

#include <QCoreApplication>
#include <QDebug>

#include <docopt/docopt.h>

#include <exception>
#include <vector>

namespace {

char const kUsage[] =
    R"(Usage:
  kavrilab make-sfx --kvx <kvx> [--kfd <kfd>] --parameters <txt> --sfx <sfx> [--no-optimization]

Options:
  --kvx <kvx>          Firmware file.
  --kfd <kfd>          Diagram file.
  --parameters <txt>   Parameters file.
  --sfx <sfx>          Output SFX file.
  --no-optimization    Disable diagram optimization.
)";

QString firstValue(QMap<std::string, QStringList> const& options, std::string const& key)
{
    QStringList const values = options.value(key);
    return values.isEmpty() ? QString() : values.first();
}

// The parsed arguments as the program's option map: present keys only, a set flag or command as
// an empty list, an option as its one value.
QMap<std::string, QStringList> optionMap(std::map<std::string, docopt::value> const& parsed)
{
    QMap<std::string, QStringList> options;
    for (auto const& [key, value] : parsed) {
        if (value.isBool()) {
            if (value.asBool())
                options.insert(key, {});
        } else if (value.isString()) {
            options.insert(key, {QString::fromStdString(value.asString())});
        }
    }
    return options;
}

// The arguments for docopt, which takes an empty word behind an option for a missing value: such
// a value is joined to its option ("--parameters="), so that an empty path stays a given one.
std::vector<std::string> docoptArguments(QStringList const& arguments)
{
    std::vector<std::string> argv{"make-sfx"};
    for (int i = 0; i < arguments.size(); ++i) {
        QString const& argument = arguments[i];
        bool const takesValue = argument == QLatin1String("--kvx") || argument == QLatin1String("--kfd") ||
                                argument == QLatin1String("--parameters") ||
                                argument == QLatin1String("--sfx");
        if (takesValue && i + 1 < arguments.size() && arguments[i + 1].isEmpty()) {
            argv.push_back(argument.toStdString() + "=");
            ++i;
            continue;
        }
        argv.push_back(argument.toStdString());
    }
    return argv;
}

} // namespace

void makeSfxCommand(QMap<std::string, QStringList> const& options)
{
    Sfx::MakeParameters parameters;
    parameters.stub = QCoreApplication::applicationDirPath() + QStringLiteral("/kxsfx");
    parameters.kvx = firstValue(options, "--kvx");
    parameters.sfx = firstValue(options, "--sfx");
    parameters.parameters = firstValue(options, "--parameters");
    if (options.contains("--kfd"))
        parameters.kfd = firstValue(options, "--kfd");
    parameters.optimise = !options.contains("--no-optimization");
    Sfx::make(parameters);
}

int runMakeSfxCommand(QStringList const& arguments)
{
    try {
        makeSfxCommand(optionMap(docopt::docopt_parse(kUsage, docoptArguments(arguments), false, false)));
        return 0;
    } catch (docopt::DocoptArgumentError const& e) {
        qDebug().noquote() << "main:" << e.what();
        qDebug().noquote() << kUsage;
    } catch (std::exception const& e) {
        qDebug().noquote() << "main:" << e.what();
    } catch (...) {
        qDebug().noquote() << "main: non-std exception";
    }
    return 1;
}
