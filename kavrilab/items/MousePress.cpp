/*
 * Recognises left-button presses by comparing for equality, so a second button held down or an
 * extra modifier, as in Ctrl+Shift, makes the test fail.
 */
#include "MousePress.h"

#include <QGraphicsSceneMouseEvent>

namespace {

bool isLeftAlone(QGraphicsSceneMouseEvent const* e)
{
    return e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton;
}

} // namespace

bool isPlainLeftPress(QGraphicsSceneMouseEvent const* e)
{
    return isLeftAlone(e) && e->modifiers() == Qt::NoModifier;
}

bool isCtrlLeftPress(QGraphicsSceneMouseEvent const* e)
{
    return isLeftAlone(e) && e->modifiers() == Qt::ControlModifier;
}
