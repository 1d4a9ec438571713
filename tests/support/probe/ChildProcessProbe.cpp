// A program of the Qt test main whose case starts a program that runs on, then waits: the test of
// killed test programs kills this one meanwhile, and what it started must end with it.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(ChildProcessProbe, StartsAProgramThatRunsOnAndWaits)
{
    ChildProcess sleeper;
    sleeper.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(sleeper.waitForStarted(60000)) << sleeper.errorString().toStdString();
    // Paces the time in which the test kills this program: there is no event to wait for.
    std::this_thread::sleep_for(std::chrono::seconds(60));
    sleeper.kill();
    sleeper.waitForFinished(60000);
}
