/*
 * A dialog around a single monitor tree, which takes its geometry from QSettings when it is made
 * and stores it when it is closed.
 */
#include "ItemCountMonitor.h"

#include "SMonWidget.h"

#include <QCloseEvent>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr QLatin1String monitorGeometryKey("MonWindow/Geometry");

} // namespace

ItemCountMonitor::ItemCountMonitor(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("State Monitor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SMon::Widget);
    // Before the first close nothing is stored, and the empty array leaves the default geometry.
    restoreGeometry(QSettings().value(monitorGeometryKey).toByteArray());
}

void ItemCountMonitor::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(monitorGeometryKey, saveGeometry());
    QDialog::closeEvent(event);
}
