// Test main for the binaries that need Qt: one QApplication for the whole run, so that widgets,
// the event loop and queued connections work inside the tests, in a home of the program's own;
// the answers a test arms end with it, and a modal box it does not expect ends it.
#include "ArmedAnswers.h"
#include "ModalWatch.h"
#include "TestHome.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    TestHome::enter();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ArmedAnswers::endWithEachTest();
    failEveryUnexpectedModal();
    return RUN_ALL_TESTS();
}
