#include "ProgramProcess.h"

#include "ChildProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

namespace {

// Generous for a sanitizer build on a loaded machine; a program that waits for a dialog never ends.
constexpr int programTimeoutMs = 90000;

} // namespace

QString ProgramProcess::programPath()
{
    return QFileInfo(QStringLiteral(KAVR_PROGRAM_PATH)).canonicalFilePath();
}

QString ProgramProcess::copyProgramTo(QString const& folder)
{
    return QDir().mkpath(folder) ? placeFile(programPath(), folder) : QString();
}

QString ProgramProcess::placeFile(QString const& file, QString const& folder)
{
    QString const placed = folder + QLatin1Char('/') + QFileInfo(file).fileName();
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(placed).constData()) == 0 ||
        QFile::copy(file, placed))
        return placed;
    return QString();
}

ProgramResult ProgramProcess::run(QStringList const& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the caller's own choice of language or of Qt's message format and filters: what
    // the program writes is compared byte for byte.
    for (char const* variable :
         {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_MESSAGE_PATTERN", "QT_LOGGING_RULES"})
        environment.remove(QString::fromLatin1(variable));
    // A test program run as the program runs all the cases it is given, whatever share of its own
    // cases the caller runs.
    for (char const* variable : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    if (platform.isEmpty()) {
        // Whatever display the caller has: the run sees none. Qt's own runtime folder then goes
        // below the caller's temporary folder, which the run inherits.
        for (char const* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            environment.remove(QString::fromLatin1(variable));
    } else {
        // A runtime folder of the run's own, as a session has one.
        QString const runtime = home + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    // The program has no built-in leak suppressions of its own: the test's list covers the leaks
    // of the libraries below it (the offscreen platform's screen, fontconfig's reason for a missing
    // include). The list's use is not reported, as that would be written on the program's error
    // stream. The path is quoted, since the sanitizers take a space in the options for the end of a
    // value, and a checkout's path may hold one.
    QString const leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(
        QStringLiteral("LSAN_OPTIONS"),
        leakOptions + (leakOptions.isEmpty() ? "" : ":") +
            QStringLiteral("print_suppressions=0:suppressions=\"" KAVR_LEAK_SUPPRESSIONS "\""));
    ChildProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramResult result;
    result.finished = process.waitForStarted(programTimeoutMs) && process.waitForFinished(programTimeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(programTimeoutMs);
    }
    result.exitCode =
        result.finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
