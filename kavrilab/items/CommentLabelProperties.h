#pragma once

#include <QColor>
#include <QString>

// What a comment shows apart from its position and size: the text, its font, colour and alignment,
// and whether the box is outlined and filled. A plain value, copied freely.
struct CommentLabelProperties {
    // "Текст" in Arial 16 px, black, at the top left of a white box outlined in the item colour.
    CommentLabelProperties();

    bool operator==(CommentLabelProperties const& other) const;
    bool operator!=(CommentLabelProperties const& other) const { return !(*this == other); }

    static constexpr int largestFontPixelSize = 99;

    // Neither outlined nor filled.
    bool hasNoBox() const;
    // No box and no text at all (a text of one line break is not empty): nothing would be seen.
    bool isInvisible() const;

    // Lines are separated by LF.
    QString text;
    // An empty family is drawn in Arial.
    QString fontFamily;
    // Up to `largestFontPixelSize`, as the dialog offers; a size of 0 or less keeps the font's own.
    int fontPixelSize;
    QRgb textColor;
    QRgb outlineColor;
    QRgb fillColor;
    bool outline;
    bool fill;
    // One horizontal and one vertical flag.
    Qt::Alignment alignment;
};
