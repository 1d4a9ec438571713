#include "ColorButton.h"

#include <QColorDialog>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QToolButton>

#include <utility>

void initColorButton(QToolButton* button, std::function<QString()> title)
{
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QObject::connect(button, &QToolButton::clicked, button, [button, title = std::move(title)] {
        QColor current(colorButtonColor(button));
        current.setAlpha(255);
        QColor const chosen = QColorDialog::getColor(current, button->window(), title());
        if (chosen.isValid())
            setColorButtonColor(button, chosen);
    });
}

void setColorButtonColor(QAbstractButton* button, QColor const& color)
{
    // The pixels keep each channel, alpha too, at eight bits: a pixmap in the screen's own
    // format would round the colour to what a 16-bit display shows, and the colour read back
    // from it would then differ from the one given.
    QImage swatch(button->iconSize(), QImage::Format_ARGB32);
    swatch.fill(color);
    button->setIcon(QIcon(QPixmap::fromImage(swatch, Qt::NoFormatConversion)));
}

QRgb colorButtonColor(QAbstractButton* button)
{
    QIcon const icon = button->icon();
    QList<QSize> const sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    if (sizes.isEmpty())
        return 0;
    return icon.pixmap(sizes.first(), QIcon::Normal, QIcon::Off).toImage().pixelColor(0, 0).rgba();
}
