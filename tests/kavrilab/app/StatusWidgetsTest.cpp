/*
 * Checks the status bar's icon-and-text field, the zoom box and the application-wide wait cursor,
 * each without a main window. The field is checked through its child labels and by rendering it to
 * an image, the zoom box through the view it drives. The cursor's state is shared by the whole
 * process, so its case first waits until no request is left.
 */
#include "EventLoop.h"

#include "app/ZoomSpinBox.h"
#include "editor/GraphicsView.h"
#include "settings/AsynchronousCursor.h"
#include "settings/StatusBarLabel.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Relies on the order of the child labels: the icon is the first, the text the second.
QLabel* textLabelOf(StatusBarLabel& field)
{
    return field.findChildren<QLabel*>().at(1);
}

TEST(StatusBarLabel, AnEmptyIconHidesTheIcon)
{
    StatusBarLabel field(QIcon(QStringLiteral(":/images/statusbar/rom.ico")), nullptr);
    QLabel* icon = field.findChildren<QLabel*>().at(0);
    EXPECT_FALSE(icon->isHidden());
    field.setIcon(QIcon());
    EXPECT_TRUE(icon->isHidden());
}

TEST(StatusBarLabel, ExpandingTextNeverShrinks)
{
    StatusBarLabel field(QIcon(), nullptr);
    field.setExpandingText(QStringLiteral("a rather long text of the field"));
    int const wide = textLabelOf(field)->minimumWidth();
    EXPECT_GT(wide, 0);
    field.setExpandingText(QStringLiteral("x"));
    EXPECT_EQ(textLabelOf(field)->minimumWidth(), wide);
}

TEST(StatusBarLabel, LinkTextAndBackground)
{
    StatusBarLabel field(QIcon(), nullptr);
    field.setText(QStringLiteral("есть"), true);
    EXPECT_EQ(field.text(), QStringLiteral("<a href=\"link\">есть</a>"));
    field.resize(40, 20);
    QImage plain(field.size(), QImage::Format_ARGB32);
    plain.fill(Qt::white);
    // DrawChildren alone leaves out the widget's own background, so the white fill shows through
    // wherever the field paints nothing.
    field.render(&plain, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(plain.pixelColor(1, 1), QColor(Qt::white)) << "an invalid colour paints nothing";
    field.setBackgroundColor(QColor(255, 0, 0));
    QImage red(field.size(), QImage::Format_ARGB32);
    red.fill(Qt::white);
    field.render(&red, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(red.pixelColor(1, 1), QColor(255, 0, 0));
}

TEST(ZoomSpinBox, StepsGoByTheViewsZoomSteps)
{
    GraphicsView view(nullptr);
    ZoomSpinBox box(&view, nullptr);
    box.setRange(0, 100000);
    view.setZoomPercent(75);
    // Three steps up from 75 give 100 and two down from there give 80, so the box goes by the
    // view's own steps, not by a fixed amount.
    box.stepBy(3);
    EXPECT_EQ(view.zoomPercent(), 100);
    EXPECT_EQ(box.value(), 100);
    box.stepBy(-2);
    EXPECT_EQ(box.value(), 80);
}

TEST(AsynchronousCursor, ABurstOfRequestsPushesTheCursorOnce)
{
    // A request of an earlier case (opening a file) ends on a pass of the event loop that the case
    // may have ended before.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AsynchronousCursor::isActive(); }, kModalWaitMs));
    ASSERT_FALSE(QApplication::overrideCursor());
    AsynchronousCursor::setWaitCursor();
    AsynchronousCursor::setWaitCursor();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(AsynchronousCursor::isActive()) << "the second request keeps it for one more pass";
    for (int i = 0; i < 5 && AsynchronousCursor::isActive(); ++i)
        QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(AsynchronousCursor::isActive());
    // Override cursors stack, so one left over from a second push would still be found here.
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace
