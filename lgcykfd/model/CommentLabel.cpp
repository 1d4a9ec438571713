/*
 * Lists and unlists a comment label on the sheet it was made for, and moves it by setting both
 * coordinates.
 */
#include "lgcykfd/model/CommentLabel.h"

#include "lgcykfd/model/Composite.h"

namespace LegacyKfd {

CommentLabel::CommentLabel(Composite* composite)
    : _composite(composite)
{
}

void CommentLabel::addToComposite()
{
    _composite->add(this);
}

void CommentLabel::removeFromComposite()
{
    _composite->remove(this);
}

void CommentLabel::setPos(int x, int y)
{
    _x.set(x);
    _y.set(y);
}

} // namespace LegacyKfd
