/*
 * Gives a drag the default arrow cursor unless the concrete command overrides it.
 */
#include "AbstractCommandMove.h"

QCursor AbstractCommandMove::cursor() const
{
    return QCursor();
}
