#include "TestWindow.h"

#include <QAction>
#include <QMenu>

#include <exception>

TestWindow::TestWindow()
    : diagramView(new TestDiagramView(this))
{
    setCentralWidget(diagramView);
    resize(800, 600);
}

QAction* TestWindow::appendMenuAction(QMenu* menu, QString const& text, std::function<void()> action)
{
    QAction* entry = menu->addAction(text);
    QObject::connect(entry, &QAction::triggered, this, [this, action] {
        try {
            action();
        } catch (std::exception const& e) {
            reportedErrors.append(QString::fromUtf8(e.what()));
        } catch (...) {
            reportedErrors.append(QStringLiteral("non-std exception"));
        }
    });
    return entry;
}
