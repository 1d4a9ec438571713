#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;

// What scenes and items ask of the window that shows them. The main window implements it.
class EditorWindow {
public:
    virtual ~EditorWindow() = default;

    // Appends an entry with the text to the menu; when it is triggered the function runs under
    // the window's exception handling. The caller sets the icon on the returned action.
    virtual QAction* appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action) = 0;
};
