/*
 * Translates the command's options into Sfx::MakeParameters and runs the build. An option that is
 * absent or has no value becomes an empty string, and of several values the first counts.
 */
#include "MakeSfxCommand.h"

#include "Sfx.h"

#include <QCoreApplication>

namespace {

QString firstValue(QMap<std::string, QStringList> const& options, std::string const& key)
{
    QStringList const values = options.value(key);
    return values.isEmpty() ? QString() : values.first();
}

} // namespace

void makeSfxCommand(QMap<std::string, QStringList> const& options)
{
    Sfx::MakeParameters parameters;
    parameters.stub = QCoreApplication::applicationDirPath() + QStringLiteral("/kxsfx");
    parameters.kvx = firstValue(options, "--kvx");
    parameters.sfx = firstValue(options, "--sfx");
    parameters.parameters = firstValue(options, "--parameters");
    // Assigned only when the option is present, so that without it the field keeps the default
    // that MakeParameters gives it.
    if (options.contains("--kfd"))
        parameters.kfd = firstValue(options, "--kfd");
    parameters.optimise = !options.contains("--no-optimization");
    Sfx::make(parameters);
}
