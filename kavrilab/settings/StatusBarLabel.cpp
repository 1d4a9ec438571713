/*
 * Lays out two child labels, one for the icon and one for the text, in a row without margins, and
 * paints the background itself beneath them. A link activated in the text label is passed on as
 * the widget's own signal.
 */
#include "StatusBarLabel.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>

StatusBarLabel::StatusBarLabel(QIcon const& icon, QWidget* parent)
    : QWidget(parent)
    , _iconLabel(new QLabel(this))
    , _textLabel(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_iconLabel);
    layout->addWidget(_textLabel);
    setIcon(icon);
    connect(_textLabel, &QLabel::linkActivated, this, &StatusBarLabel::linkActivated);
}

QString StatusBarLabel::text() const
{
    return _textLabel->text();
}

void StatusBarLabel::setBackgroundColor(QColor const& color)
{
    _backgroundColor = color;
    update();
}

void StatusBarLabel::setText(QString const& text, bool link)
{
    _textLabel->setText(link ? QStringLiteral("<a href=\"link\">%2</a>").arg(text) : text);
}

void StatusBarLabel::setExpandingText(QString const& text)
{
    _textLabel->setText(text);
    // The minimum width only grows: from zero, texts needing 80, 50 and 90 pixels leave it at 80,
    // 80 and 90.
    int const width = _textLabel->sizeHint().width();
    if (width > _textLabel->minimumWidth())
        _textLabel->setMinimumWidth(width);
}

void StatusBarLabel::setIcon(QIcon const& icon)
{
    QPixmap const pixmap = icon.pixmap(16, 16, QIcon::Normal, QIcon::Off);
    _iconLabel->setPixmap(pixmap);
    _iconLabel->setVisible(!pixmap.isNull());
}

void StatusBarLabel::paintEvent(QPaintEvent* event)
{
    if (_backgroundColor.isValid() && width() >= 2 && height() >= 2) {
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(_backgroundColor, Qt::SolidPattern));
        // Without a pen only the rectangle itself is filled, so a field of 100 by 20 is painted 99
        // by 19, with the last column and row left bare.
        painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    }
    QWidget::paintEvent(event);
}
