#pragma once

#include "commands/EditingQuestions.h"

#include <QObject>

class QWidget;

// The questions that editing commands ask the user while they are built, each as a modal message
// box over the main window. Lives as long as that window.
class EditorDialogs : public QObject, public EditingQuestions {
    Q_OBJECT

public:
    // `parent` is the main window; it is also the parent of the message boxes.
    explicit EditorDialogs(QObject* parent);

    // Only Yes says so; No, Escape and closing the box keep the names.
    bool askRenamePastedNets() override;

private:
    QWidget* const window;
};
