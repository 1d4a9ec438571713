#pragma once

class MainWindow;
class QAction;

namespace WindowActions {

// The window's action of that object name, or null.
QAction* find(MainWindow const& window, char const* name);

// Triggers the action once the update pass has set its enabled state, and runs the update pass
// that follows; fails the test when the action is missing or disabled.
void trigger(MainWindow const& window, char const* name);

} // namespace WindowActions
