/*
 * Translates between comment record codes and Qt alignment flags, with one table per axis driving
 * the same two helper functions.
 */
#include "lgcykfd/model/CommentAlignment.h"

#include <Qt>

namespace LegacyKfd {

namespace {

struct AlignmentCodes {
    Qt::AlignmentFlag first;
    Qt::AlignmentFlag centre;
    Qt::AlignmentFlag last;
};

constexpr AlignmentCodes horizontalFlags{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr AlignmentCodes verticalFlags{Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

int flagOfCode(AlignmentCodes const& flags, int code)
{
    switch (code) {
    case 2:
        return flags.centre;
    case 3:
        return flags.last;
    default:
        return flags.first;
    }
}

int codeOfFlags(AlignmentCodes const& flags, int alignment)
{
    if (alignment & flags.first)
        return 1;
    if (alignment & flags.centre)
        return 2;
    if (alignment & flags.last)
        return 3;
    // An alignment of 0 ends here, so a label without flags is written as left and top.
    return 1;
}

} // namespace

int alignmentFromCodes(int horizontal, int vertical)
{
    // The two axes use separate bits: codes 2 and 3 give AlignHCenter | AlignBottom, from which
    // horizontalCode and verticalCode read 2 and 3 again.
    return flagOfCode(horizontalFlags, horizontal) | flagOfCode(verticalFlags, vertical);
}

int horizontalCode(int alignment)
{
    return codeOfFlags(horizontalFlags, alignment);
}

int verticalCode(int alignment)
{
    return codeOfFlags(verticalFlags, alignment);
}

} // namespace LegacyKfd
