#pragma once

#include <functional>

class QTimer;

// The polls and watches that answer what a test opens (modal dialogs, popup menus, progress
// dialogs) belong to the test that armed them. When a test ends, every one of them still armed is
// stopped and deleted, so that it can neither answer a later test's dialog nor write into the
// locals of a finished one, and `atTestEnd` of each is run, which fails the test by name when the
// answer never came. A GoogleTest listener does it, so that no fixture can forget it.
class ArmedAnswers {
public:
    // A timer owned by the application, armed for the running test; `atTestEnd` runs when the test
    // ends with the timer still armed.
    static QTimer* arm(std::function<void()> atTestEnd);
    // The answer came (or gave up with a failure of its own): stops the timer and deletes it later.
    static void disarm(QTimer* timer);
    // Installs the listener that ends the answers with their tests; once, from the test main.
    static void endWithEachTest();

private:
    static void endAll();
};
