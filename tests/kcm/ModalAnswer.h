#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Answers the next modal dialog that opens (a message box, the Options dialog) from the event
// loop it runs, so that a test can go through code that asks the user. Gives up after 10 s.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer)
        : state(std::make_shared<State>())
    {
        state->answer = std::move(answer);
        state->clock.start();
        poll(state);
    }

    // A message box is pressed with `button`; its text is kept.
    static ModalAnswer press(QMessageBox::StandardButton button, QString* text = nullptr)
    {
        return ModalAnswer([button, text](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            if (text)
                *text = box->text();
            box->button(button)->click();
        });
    }

    bool answered() const { return state->done; }

private:
    struct State {
        std::function<void(QWidget*)> answer;
        QElapsedTimer clock;
        bool done = false;
    };

    static void poll(std::shared_ptr<State> const& state)
    {
        QTimer::singleShot(5, qApp, [state] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                state->done = true;
                state->answer(modal);
                return;
            }
            if (state->clock.elapsed() < 10000)
                poll(state);
        });
    }

    std::shared_ptr<State> state;
};
