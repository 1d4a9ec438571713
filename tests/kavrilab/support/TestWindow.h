#pragma once

#include "TestDiagramView.h"

#include "editor/EditorWindow.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <vector>

class EditorDialogs;

// A main window for editor tests: a diagram view in the middle, edit actions, the real editor
// dialogs and system clipboard, and an exception handling which records the message instead of
// showing it. Menu entries run under that handling.
class TestWindow : public QMainWindow, public EditorWindow {
public:
    TestWindow();

    TestDiagramView* view() const { return graphicsView; }

    QAction* appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action) override;
    void handleCurrentException(QString const& context) override;
    QAction* actionCut() const override { return cut; }
    QAction* actionCopy() const override { return copy; }
    QAction* actionDelete() const override { return del; }
    DiagramView* diagramView() const override { return graphicsView; }
    RegisterConstantChooser* registerConstantChooser() const override { return chooser; }
    EditingQuestions* editorDialogs() const override;
    bool clipboardHasDiagram() const override;
    QByteArray clipboardData() const override;
    bool isElementBoxSource(QObject const* source) const override;
    QListWidgetItem* elementBoxCurrentItem() const override { return paletteItem; }
    // Records the composites instead of opening the comparison dialog.
    void showDifferentComposites(QList<Composite*> const& composites) override;

    // The `what()` of every exception handed to the window, in order, and the context text of each.
    QStringList reportedErrors;
    QStringList reportedContexts;
    // Not owned; null until a test sets one.
    RegisterConstantChooser* chooser = nullptr;
    // The object that counts as the element box's list; null for none.
    QObject const* elementBox = nullptr;
    // The element box's current item; not owned, null for none.
    QListWidgetItem* paletteItem = nullptr;
    // The composites of every comparison asked for, in order.
    std::vector<QList<Composite*>> comparedComposites;

private:
    TestDiagramView* graphicsView;
    QAction* cut;
    QAction* copy;
    QAction* del;
    EditorDialogs* dialogs;
};
