#pragma once

#include <functional>

class QTimer;

// The polls and watches that answer what a test opens (modal dialogs, popup menus, progress
// dialogs) belong to the case that armed them. When the case's body returns, every one of them
// still armed is stopped and deleted, before TearDown and the fixture's destructor run (either may
// run the event loop, and both free what an answer may touch), so that it can neither answer a
// later dialog nor touch the locals of a finished body; `atTestEnd` of each is run then, which
// fails the case by name when the answer never came. Every body runs inside a Body (CaseBody.h,
// which the Qt test main gives every source), so that no fixture can forget it; what TearDown
// itself arms ends when the case ends, from a GoogleTest listener.
class ArmedAnswers {
public:
    // A timer owned by the application, armed for the running case; `atTestEnd` runs when the
    // case's body (or the case) ends with the timer still armed.
    static QTimer* arm(std::function<void()> atTestEnd);
    // The answer came (or gave up with a failure of its own): stops the timer and deletes it later.
    static void disarm(QTimer* timer);
    // Installs the listener that ends the answers with their cases; once, from the test main.
    static void endWithEachTest();
    // Whether an answer or a watch of the running case is armed.
    static bool anyArmed();

    // Held by a case's TestBody around the body: its end ends the answers still armed.
    class Body {
    public:
        Body() = default;
        Body(Body const&) = delete;
        Body& operator=(Body const&) = delete;
        ~Body() { endAll(); }
    };

private:
    static void endAll();
};
