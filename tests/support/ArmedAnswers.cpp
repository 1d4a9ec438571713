#include "ArmedAnswers.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

std::map<QTimer*, std::function<void()>>& armed()
{
    static std::map<QTimer*, std::function<void()>> timers;
    return timers;
}

class EndAnswersWithTheTest : public ::testing::EmptyTestEventListener {
public:
    explicit EndAnswersWithTheTest(void (*end)())
        : _end(end)
    {
    }

    // What TearDown armed. Called before the result printer hears of the test's end (GoogleTest
    // tells the listeners of an end in the reverse order of their installation), so failures
    // added here count for the test and are printed with it.
    void OnTestEnd(::testing::TestInfo const&) override { _end(); }

private:
    void (*_end)();
};

} // namespace

QTimer* ArmedAnswers::arm(std::function<void()> atTestEnd)
{
    auto* timer = new QTimer(QCoreApplication::instance());
    armed().emplace(timer, std::move(atTestEnd));
    return timer;
}

void ArmedAnswers::disarm(QTimer* timer)
{
    if (armed().erase(timer) == 0)
        return;
    timer->stop();
    timer->deleteLater();
}

void ArmedAnswers::endWithEachTest()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndAnswersWithTheTest(&ArmedAnswers::endAll));
}

bool ArmedAnswers::anyArmed()
{
    return !armed().empty();
}

void ArmedAnswers::endAll()
{
    // The reports are made without throwing, also under --gtest_throw_on_failure: this runs in
    // Body's destructor and in a listener, where the exception would end the whole program.
    bool const throwing = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, false);
    // Taken out first: what a report does may arm or disarm again.
    std::map<QTimer*, std::function<void()>> ending = std::move(armed());
    armed().clear();
    for (auto& [timer, atTestEnd] : ending) {
        // No event loop runs here (a body returns to GoogleTest, which runs none), so the timer is
        // not inside its own slot and can go at once.
        delete timer;
        atTestEnd();
    }
    GTEST_FLAG_SET(throw_on_failure, throwing);
}
