#include "FreshProgramState.h"

#include "settings/AsynchronousCursor.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJsonObject>

namespace {

// GoogleTest's unit test is made on first use, so its listeners can be added before main.
bool const freshProgramStateRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProgramState);
    return true;
}();

} // namespace

void FreshProgramState::OnTestStart(::testing::TestInfo const&)
{
    restore();
}

void FreshProgramState::restore()
{
    Settings* const settings = Settings::instance();
    settings->load(QJsonObject());
    settings->restartWithDefaults = false;
    // The cursor goes in the pass of the event loop queued by the last request, or in the one
    // after it when the request was repeated; a case that ended first left those passes queued.
    for (int pass = 0; pass < 2 && AsynchronousCursor::isActive(); ++pass)
        QCoreApplication::sendPostedEvents(AsynchronousCursor::instance(), QEvent::MetaCall);
}
