/*
 * Steers an updater into a wanted state by scripting the fake program's answers, starting a check
 * and waiting in the event loop until its runs are over.
 */
#include "UpdaterStates.h"

#include "FakeUpdaterProgram.h"

#include <QProcess>

#include <gtest/gtest.h>

bool updaterRunEnded(Updater& updater)
{
    // No process object means that no run was started yet, which counts as ended.
    auto* process = updater.findChild<QProcess*>();
    return !process || process->state() == QProcess::NotRunning;
}

void bringUpdaterTo(Updater& updater, FakeUpdaterProgram& program, Updater::State state, quint64 totalSize)
{
    switch (state) {
    case Updater::Idle:
        updater.showAvailable();
        return;
    // A failed check run leaves the updater in Checking, which makes it a resting point.
    case Updater::Checking:
        program.print(QStringLiteral("-check"), "1\n");
        program.failOn(QStringLiteral("-check"));
        break;
    case Updater::Available:
        program.print(QStringLiteral("-check"), "1\n");
        program.print(QStringLiteral("-get-list"), QByteArray::number(totalSize) + '\n');
        break;
    case Updater::Downloaded:
        program.print(QStringLiteral("-check"), "2\n");
        program.print(QStringLiteral("-get-list"), "0\n");
        break;
    case Updater::Error:
        program.print(QStringLiteral("-check"), "3\n");
        break;
    default:
        ADD_FAILURE() << "no resting point for state " << state;
        return;
    }
    // Earlier runs are counted in, so a used program works too. Available and Downloaded take two
    // runs, the check and the list.
    int const expectedRuns = program.runs().size() + (state == Updater::Available || state == Updater::Downloaded ? 2 : 1);
    updater.check();
    waitForUpdater([&] { return program.runs().size() == expectedRuns && updaterRunEnded(updater); });
    // The last run's end is handled from the event loop.
    waitForUpdater([&] { return updater.state() == state; });
    program.failOn(QString());
}
