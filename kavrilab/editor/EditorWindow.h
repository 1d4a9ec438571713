#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class Composite;
class DiagramView;
class EditingQuestions;
class QAction;
class QListWidgetItem;
class QMenu;
class QObject;
class RegisterConstantChooser;

// What scenes and items ask of the window that shows them. The main window implements it.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // Appends an entry with the text to the menu; when it is triggered the function runs under
    // the window's exception handling with an empty context text. The caller sets the icon on the
    // returned action.
    virtual QAction* appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action) = 0;
    // Called while an exception is being handled: shows it as a message made of the context text
    // (a general one when it is empty) and the reason the exception's type gives.
    virtual void handleCurrentException(QString const& context) = 0;

    // The window's edit actions, which item menus mirror.
    virtual QAction* actionCut() const = 0;
    virtual QAction* actionCopy() const = 0;
    virtual QAction* actionDelete() const = 0;

    // The view of the window's graphics view; null when there is none.
    virtual DiagramView* diagramView() const = 0;
    virtual RegisterConstantChooser* registerConstantChooser() const = 0;
    // The window's editor dialogs, which ask the questions of editing commands over this window.
    virtual EditingQuestions* editorDialogs() const = 0;
    // Whether the clipboard holds a diagram fragment; a tracked read, so that the rules that enable
    // pasting follow the clipboard.
    virtual bool clipboardHasDiagram() const = 0;
    // The diagram body on the clipboard, empty when there is none.
    virtual QByteArray clipboardData() const = 0;
    // True when the object is one of the element box's category lists.
    virtual bool isElementBoxSource(QObject const* source) const = 0;
    // The element box's current item, or null.
    virtual QListWidgetItem* elementBoxCurrentItem() const = 0;
    // Opens the window's dialog that compares two composite blocks of one name, loaded with these
    // two, so that the user sees how their insides differ.
    virtual void showDifferentComposites(QList<Composite*> const& composites) = 0;
};
