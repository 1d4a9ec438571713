#pragma once

#include "ModalWatch.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <functional>
#include <memory>

// Answers the next modal dialog that opens (a message box, the Options dialog) from the event
// loop it runs, so that a test can go through code that asks the user. The test fails when none
// opens, or when the answered one is left open, within the bound of answerNextModal.
class ModalAnswer {
public:
    // With `wanted`, modal widgets it refuses are passed over (left to other answers).
    explicit ModalAnswer(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted = {})
        : done(std::make_shared<bool>(false))
    {
        answerNextModal(
            [done = done, answer = std::move(answer)](QWidget* modal) {
                *done = true;
                answer(modal);
            },
            std::move(wanted));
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

    bool answered() const { return *done; }

private:
    std::shared_ptr<bool> done;
};
