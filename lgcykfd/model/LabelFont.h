#pragma once

#include <QString>

namespace LegacyKfd {

// The width of a wire label showing `text`: the text's bounding width in Arial at 16 pixels plus
// the 4 units of the frame. Needs a Qt GUI application for the font metrics.
int labelWidth(QString const& text);

} // namespace LegacyKfd
