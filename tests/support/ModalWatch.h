#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QWidget;

// The answers a test gives to what the code under test opens: modal dialogs, message boxes, file
// dialogs, progress dialogs and popup menus. An answer is armed before the code that opens the
// widget, runs from the event loop that shows it, and ends with the body of the case that armed it
// (see ArmedAnswers): the case fails by name when the widget never appears, or when an answered
// modal widget stays open. What an answer finds (a message box's text, a menu's entries, what an
// answer of its own returns) is kept by the answer, in an Answered the case reads afterwards, so
// that no answer writes into the case's locals.

// How long an answer waits for its widget to appear, and an answered modal widget to close: far
// above what an answer needs on a loaded machine, and still a bound, so that a test never stops
// for ever in a dialog's event loop.
constexpr int kModalWaitMs = 10000;

// What one answer found; `came` once it ran.
template <typename T>
class Answered {
public:
    bool came() const { return _came; }
    T const& value() const { return _value; }
    void keep(T value)
    {
        _value = std::move(value);
        _came = true;
    }

private:
    bool _came = false;
    T _value{};
};

template <>
class Answered<void> {
public:
    bool came() const { return _came; }
    void keep() { _came = true; }

private:
    bool _came = false;
};

// The case's hold on an answer: it reads what the answer found.
template <typename T>
using Answer = std::shared_ptr<Answered<T> const>;

namespace modal_watch {
// Arms `answer` for the next modal widget that `wanted` accepts (any, when empty), polling every
// `pollMs` (0: every pass of the event loop).
void arm(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted, int pollMs,
         char const* what);
} // namespace modal_watch

// Calls `answer` with the next modal widget (dialog or message box) as soon as it is shown, from
// the event loop that shows it; with `wanted`, modal widgets it refuses are passed over (left to
// others). The answer is run through answerAndExpectClosed; what it returns is kept in the
// Answered. Call it before the code that opens the widget.
template <typename Function>
Answer<std::invoke_result_t<Function&, QWidget*>> answerNextModal(Function answer,
                                                                  std::function<bool(QWidget*)> wanted = {})
{
    using Result = std::invoke_result_t<Function&, QWidget*>;
    auto answered = std::make_shared<Answered<Result>>();
    modal_watch::arm(
        [answered, answer = std::move(answer)](QWidget* modal) mutable {
            if constexpr (std::is_void_v<Result>) {
                answer(modal);
                answered->keep();
            } else {
                answered->keep(answer(modal));
            }
        },
        std::move(wanted), 10, "modal dialog");
    return answered;
}

// Runs `answer` on the shown `modal` and checks that `modal` closes in time. When it is still open
// (the answer did not close it, or it opened a question of its own that nobody answers), the test
// fails naming the case and what was left open, and the open modal widgets are rejected from the
// top down until `modal` is closed, so that the test goes on.
void answerAndExpectClosed(QWidget* modal, std::function<void(QWidget*)> const& answer);

// Clicks `button` of the next message box, passing over other modal widgets (a progress dialog
// that comes first); keeps the box's text.
Answer<QString> answerNextMessageBox(QMessageBox::StandardButton button);

// Accepts or rejects the next modal widget, which must be a dialog.
Answer<void> acceptNextDialog();
Answer<void> rejectNextDialog();

// Cancels the next progress dialog as soon as it is shown, passing over other modal widgets; the
// poll runs on every pass of the event loop, since a progress on a fake clock may be over within
// a few of them.
Answer<void> cancelNextProgressDialog();

// Chooses `path` in the shown file dialog `modal` as a user who types it: the name goes into the
// dialog's file name edit, which its accept reads whether or not the edit has the focus yet, and the
// list holds no selection that would go before it. An empty path cancels the dialog.
void chooseInFileDialog(QWidget* modal, QString const& path);
// The same where the user has agreed beforehand to replace the file chosen: the dialog asks no
// question of its own, so that the next box is the command's.
void chooseReplacingInFileDialog(QWidget* modal, QString const& path);

// Keeps the entries of the next popup menu ("-" for a separator), closes it and then triggers the
// entry with the text `trigger` when there is one.
Answer<QStringList> answerNextPopupMenu(QString const& trigger = QString());

// From the test main, once: a message box or dialog opened application-modal while the running
// case has no answer armed would hold the case in its event loop until the test program's time
// bound. It fails the case, with its title and text, and is closed, so that the case goes on to its
// end (and the program to the next case): a message box at once, another dialog, which the case
// may have opened itself, after kModalWaitMs.
void failEveryUnexpectedModal();

// Runs the action; a modal widget or a popup menu that it opens fails the test and is closed at
// once, so that the test goes on. With `unwanted`, only the modal widgets it accepts do so; the
// others are left to the answers armed for them.
void expectNoModalDuring(std::function<void()> const& action, std::function<bool(QWidget*)> unwanted = {});
void expectNoPopupDuring(std::function<void()> const& action);
