#pragma once

#include <functional>

class QString;
class QWidget;

// How long a test waits for a modal widget it answers to appear, and for one it answered to close:
// far above what an answer needs on a loaded machine, and still a bound, so that a test never
// stops for ever in a dialog's event loop.
constexpr int kModalWaitMs = 10000;

// Arranges for `answer` to be called with the next modal widget (dialog or message box) as soon as
// it is shown, from the event loop that shows it; the test fails when none appears in time, or when
// the test ends first (the answer ends with its test, see ArmedAnswers). Call it before the code
// that opens the dialog. With `wanted`, modal widgets it refuses are passed over
// (left to others). The answer is run through answerAndExpectClosed.
void answerNextModal(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted = {});

// Runs `answer` on the shown `modal` and checks that `modal` closes in time. When it is still open
// (the answer did not close it, or it opened a question of its own that nobody answers), the test
// fails naming the case and what was left open, and the open modal widgets are rejected from the
// top down until `modal` is closed, so that the test goes on.
void answerAndExpectClosed(QWidget* modal, std::function<void(QWidget*)> const& answer);

// Chooses `path` in the shown file dialog `modal` as a user who types it: the name goes into the
// dialog's file name edit, which its accept reads whether or not the edit has the focus yet, and the
// list holds no selection that would go before it. An empty path cancels the dialog.
void chooseInFileDialog(QWidget* modal, QString const& path);
