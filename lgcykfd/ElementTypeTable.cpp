/*
 * Answers questions about a legacy element type in two lookups: the type gives a row with its
 * width and a layout index, and the index gives pin counts and order flags that many types share.
 * The legacy index functions map an input or output number to its place in the pin sequence;
 * `BuilderData::pinNumber` searches them for the way back. The label functions work together too:
 * the measured width feeds the rotation.
 */
#include "lgcykfd/ElementTypeTable.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include <array>
#include <map>

namespace LegacyKfd {

namespace {

std::array<ElementTypeLayout, 16> const elementTypeLayouts{{
    {2, 1, true, false},  // 0
    {1, 1, true, false},  // 1
    {3, 1, true, false},  // 2
    {8, 1, true, false},  // 3
    {1, 8, false, false}, // 4
    {16, 1, true, false}, // 5
    {1, 16, false, false}, // 6
    {3, 1, true, true},   // 7
    {2, 2, false, false}, // 8
    {9, 1, true, true},   // 9
    {2, 8, false, false}, // 10
    {17, 1, true, true},  // 11
    {2, 16, false, false}, // 12
    {2, 2, true, false},  // 13
    {9, 1, true, false},  // 14
    {5, 1, true, false},  // 15
}};

// `layout` is an index into `elementTypeLayouts`, so entries there must keep their places.
struct ElementTypeRow {
    int width;
    int layout;
};

// Filled when the library is loaded and constant after that.
std::map<unsigned short, ElementTypeRow> const elementTypeRows{
    {3, {260, 0}},  {4, {260, 0}},  {5, {260, 0}},  {6, {260, 0}},  {7, {286, 0}},  {8, {260, 0}},
    {9, {260, 0}},  {10, {260, 0}}, {11, {286, 0}}, {12, {260, 0}}, {13, {260, 0}}, {14, {260, 0}},
    {15, {260, 0}}, {16, {260, 1}}, {17, {260, 0}}, {18, {260, 0}}, {19, {364, 0}}, {20, {260, 1}},
    {21, {260, 0}}, {22, {260, 0}}, {23, {247, 0}}, {24, {247, 0}}, {25, {247, 0}}, {26, {247, 0}},
    {27, {286, 0}}, {28, {286, 0}}, {29, {260, 2}}, {30, {364, 1}}, {31, {286, 2}}, {32, {260, 1}},
    {33, {260, 3}}, {34, {260, 4}}, {35, {260, 5}}, {36, {260, 6}}, {37, {260, 7}}, {38, {260, 8}},
    {39, {260, 9}}, {40, {260, 10}}, {41, {260, 11}}, {42, {260, 12}}, {43, {260, 1}}, {44, {364, 1}},
    {45, {247, 2}}, {46, {260, 13}}, {47, {286, 10}}, {48, {286, 14}}, {49, {286, 0}}, {50, {286, 0}},
    {51, {247, 1}}, {52, {260, 15}},
};

ElementTypeRow elementTypeRow(unsigned short type)
{
    auto const found = elementTypeRows.find(type);
    return found == elementTypeRows.end() ? ElementTypeRow{0, 0} : found->second;
}

ElementTypeLayout const& elementTypeLayout(unsigned short type)
{
    return elementTypeLayouts[static_cast<std::size_t>(elementTypeRow(type).layout)];
}

} // namespace

int elementWidth(unsigned short type)
{
    return elementTypeRow(type).width;
}

int inputCount(unsigned short type)
{
    return elementTypeLayout(type).inputs;
}

int outputCount(unsigned short type)
{
    return elementTypeLayout(type).outputs;
}

// For type 37, with one output first and three rotated inputs, inputs 0, 1 and 2 give 2, 3 and 1.
int legacyInputIndex(unsigned short type, int input)
{
    ElementTypeLayout const& layout = elementTypeLayout(type);
    int place = input;
    if (layout.inputsRotated)
        place = input + 1 < layout.inputs ? input + 1 : 0;
    return layout.outputsFirst ? place + layout.outputs : place;
}

int legacyOutputIndex(unsigned short type, int output)
{
    ElementTypeLayout const& layout = elementTypeLayout(type);
    return layout.outputsFirst ? output : output + layout.inputs;
}

// `QRect::right()` is left + width - 1, so bounds 30 wide give 29 + 5 = 34.
int labelTextWidth(QString const& text)
{
    QFont const font(QStringLiteral("Arial"), 12);
    QRect const bounds = QFontMetrics(font).boundingRect(text);
    return bounds.right() - bounds.left() + 5;
}

// The axes swap and the text width moves the label down: width 40 and (10, 5) give (5, 50).
QPointF rotateLabelOffset(int textWidth, QPointF const& offset)
{
    return QPointF(offset.y(), offset.x() + textWidth);
}

} // namespace LegacyKfd
