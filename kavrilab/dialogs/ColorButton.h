#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QAbstractButton;
class QToolButton;

// A tool button used as a colour swatch. The colour is kept nowhere but in the button's icon: it is
// the colour of the icon's pixels.

// Makes the button a swatch that opens a colour dialog, titled by `title` at each click, and shows
// the colour chosen there; a cancelled colour dialog leaves the swatch unchanged.
void initColorButton(QToolButton* button, std::function<QString()> title);

// Shows the colour on the button: an icon of the button's icon size filled with it.
void setColorButtonColor(QAbstractButton* button, QColor const& color);

// The colour shown on the button; 0 (transparent black) when it never got one.
QRgb colorButtonColor(QAbstractButton* button);
