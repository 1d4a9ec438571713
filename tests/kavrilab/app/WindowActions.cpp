/*
 * Looks up a window's actions by object name and triggers them through that lookup.
 */
#include "WindowActions.h"

#include "EventLoop.h"

#include "app/MainWindow.h"

#include <QAction>

#include <gtest/gtest.h>

namespace WindowActions {

QAction* find(MainWindow const& window, char const* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}

void trigger(MainWindow const& window, char const* name)
{
    pumpUpdatePass();
    QAction* const action = find(window, name);
    // A failed ASSERT returns from this function alone; the calling test runs on.
    ASSERT_TRUE(action) << name;
    ASSERT_TRUE(action->isEnabled()) << name;
    action->trigger();
    pumpUpdatePass();
}

} // namespace WindowActions
