// A case registered at run time that arms an answer, as a program of the Qt test main: its
// fixture's TestBody would run outside ArmedAnswers::Body, so the answer would outlive it into the
// TearDown. CaseBody.h refuses the registration at compile time; the test that builds this passes
// when the compiler reports the refusal.
#include "ModalWatch.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

class RegisteredProbe : public ::testing::Test {
public:
    void TestBody() override
    {
        answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    }
};

::testing::TestInfo* const registered =
    ::testing::RegisterTest("RegisteredProbe", "ArmsAnAnswer", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> RegisteredProbe* { return new RegisteredProbe; });

} // namespace
