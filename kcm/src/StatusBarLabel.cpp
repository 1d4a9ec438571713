/*
 * Shows an icon and a text side by side over an optional background colour. Setters store the new
 * state, and painting picks the colour up later.
 */
#include "StatusBarLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int kStatusIconSize = 16;

} // namespace

StatusBarLabel::StatusBarLabel(QIcon const& icon, QWidget* parent)
    : QWidget(parent)
    , iconLabel(new QLabel(this))
    , textLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    QPixmap pixmap = icon.pixmap(kStatusIconSize, kStatusIconSize);
    iconLabel->setPixmap(pixmap);
    // Hidden, an empty icon takes no room in the layout.
    iconLabel->setVisible(!pixmap.isNull());
    connect(textLabel, &QLabel::linkActivated, this, &StatusBarLabel::linkActivated);
}

void StatusBarLabel::setExpandingText(QString const& text)
{
    textLabel->setText(text);
    int preferred = textLabel->sizeHint().width();
    // The minimum width only grows: after "Disconnected", the shorter "Paused" keeps the wider
    // field, so its neighbours do not shift.
    if (preferred > textLabel->minimumWidth())
        textLabel->setMinimumWidth(preferred);
}

void StatusBarLabel::setBackgroundColor(QColor const& color)
{
    background = color;
    update();
}

QString StatusBarLabel::text() const
{
    return textLabel->text();
}

void StatusBarLabel::paintEvent(QPaintEvent* event)
{
    // The fill comes before the child labels paint, so icon and text stay on top of it.
    if (background.isValid() && width() >= 1 && height() >= 1) {
        QPainter painter(this);
        painter.fillRect(rect(), background);
    }
    QWidget::paintEvent(event);
}
