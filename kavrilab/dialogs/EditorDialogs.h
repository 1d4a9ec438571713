#pragma once

#include <QObject>

class QWidget;

// The questions that editing commands ask the user while they run, each as a modal message box
// over the main window. Lives as long as that window.
class EditorDialogs : public QObject {
    Q_OBJECT

public:
    // `parent` is the main window; it is also the parent of the message boxes.
    explicit EditorDialogs(QObject* parent);

    // Whether the nets of a pasted fragment whose names are already used on the diagram get new
    // names. Only Yes says so; No, Escape and closing the box keep the names.
    bool askRenamePastedNets();

private:
    QWidget* const window;
};
