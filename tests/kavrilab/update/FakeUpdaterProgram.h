#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// The stand-in for the external "updater" program beside the test binary (fake-updater.sh, put
// there by the build): a shell script that logs each run's arguments and prints the numbers it is
// given for each option. Each instance starts with an empty log of its own, in its temporary folder.
class FakeUpdaterProgram {
public:
    FakeUpdaterProgram();

    // What the run with `option` ("-check", "-get-list", "-download") prints; "\n" separates lines.
    void print(QString const& option, QByteArray const& output);
    // The run with `option` ends with exit code 3.
    void failOn(QString const& option);

    // Each run's arguments, joined by "|".
    QStringList runs() const;

private:
    QTemporaryDir _logFolder;
    QString _log;
};

// Processes events until `done` holds; fails the test after ten seconds.
void waitForUpdater(std::function<bool()> const& done);
