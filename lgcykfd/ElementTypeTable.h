#pragma once

#include <QPointF>
#include <QString>

// The element types 3 to 52 of the legacy bodies (versions 2 to 8): the width of each and how its
// one numbered sequence of pins, the legacy pin index, splits into inputs and outputs. A type that
// is not in the table reads as width 0 with the layout of two inputs and one output.
namespace LegacyKfd {

struct ElementTypeLayout {
    int inputs;
    int outputs;
    // The outputs come before the inputs in the legacy pin index.
    bool outputsFirst;
    // The last input comes first among the inputs in the legacy pin index.
    bool inputsRotated;
};

int elementWidth(unsigned short type);
int inputCount(unsigned short type);
int outputCount(unsigned short type);
// The legacy pin index of input `input` (0-based) and of output `output`.
int legacyInputIndex(unsigned short type, int input);
int legacyOutputIndex(unsigned short type, int output);

// The width in pixels of a wire label showing the text: Arial at 12 points. Needs a Qt GUI
// application for the font metrics.
int labelTextWidth(QString const& text);
// The offset of a vertical wire's label from the wire's anchor, from the stored offset and the
// label's text width.
QPointF rotateLabelOffset(int textWidth, QPointF const& offset);

} // namespace LegacyKfd
