#pragma once

namespace LegacyKfd {

// The alignment codes of a version-9 comment record: 1 left (top), 2 centre, 3 right (bottom).

// Qt alignment flags from the two codes; any other code reads as left (top).
int alignmentFromCodes(int horizontal, int vertical);
// The code of the first horizontal flag present in the order left, centre, right, 1 without one.
int horizontalCode(int alignment);
// The same for top, centre, bottom.
int verticalCode(int alignment);

} // namespace LegacyKfd
