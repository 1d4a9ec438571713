/*
 * Serves as the editor's window in tests. Menu actions run inside a catch-all that hands
 * exceptions to `handleCurrentException`, which stores their text for the test to read. Clipboard
 * questions go to the real clipboard manager, while composite comparisons are only stored.
 */
#include "TestWindow.h"

#include "dialogs/EditorDialogs.h"
#include "editor/ClipboardManager.h"

#include <QAction>
#include <QMenu>

#include <exception>

TestWindow::TestWindow()
    : graphicsView(new TestDiagramView(this))
    , cut(new QAction(QStringLiteral("Вырезать"), this))
    , copy(new QAction(QStringLiteral("Копировать"), this))
    , del(new QAction(QStringLiteral("Удалить"), this))
    , dialogs(new EditorDialogs(this))
{
    setCentralWidget(graphicsView);
    resize(800, 600);
}

EditingQuestions* TestWindow::editorDialogs() const
{
    return dialogs;
}

QAction* TestWindow::appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action)
{
    QAction* entry = menu->addAction(text);
    // The connection keeps its own copy of `action` and ends with the window or the entry.
    QObject::connect(entry, &QAction::triggered, this, [this, action] {
        try {
            action();
        } catch (...) {
            handleCurrentException(QString());
        }
    });
    return entry;
}

void TestWindow::handleCurrentException(QString const& context)
{
    // Null when no exception is being handled; nothing is recorded then.
    std::exception_ptr const current = std::current_exception();
    if (!current)
        return;
    try {
        std::rethrow_exception(current);
    } catch (std::exception const& e) {
        reportedErrors.append(QString::fromUtf8(e.what()));
    } catch (...) {
        reportedErrors.append(QStringLiteral("non-std exception"));
    }
    // Follows exactly one error entry, so both lists share their indexes.
    reportedContexts.append(context);
}

bool TestWindow::clipboardHasDiagram() const
{
    return ClipboardManager::instance()->hasDiagramData();
}

QByteArray TestWindow::clipboardData() const
{
    return ClipboardManager::data();
}

bool TestWindow::isElementBoxSource(QObject const* source) const
{
    // Without the null check, a null source would match an unset `elementBox`.
    return source && source == elementBox;
}

void TestWindow::showDifferentComposites(QList<Composite*> const& composites)
{
    comparedComposites.push_back(composites);
}
