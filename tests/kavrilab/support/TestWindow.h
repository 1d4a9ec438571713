#pragma once

#include "TestDiagramView.h"

#include "editor/EditorWindow.h"

#include <QMainWindow>
#include <QStringList>

// A main window for editor tests: a diagram view in the middle, and menu entries that run under an
// exception handling which records the message instead of showing it.
class TestWindow : public QMainWindow, public EditorWindow {
public:
    TestWindow();

    TestDiagramView* view() const { return diagramView; }

    QAction* appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action) override;

    // The `what()` of every exception a menu entry raised, in order.
    QStringList reportedErrors;

private:
    TestDiagramView* diagramView;
};
