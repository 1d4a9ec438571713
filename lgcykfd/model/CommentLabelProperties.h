#pragma once

#include <QString>

namespace LegacyKfd {

// The text and look of a comment label; two records are equal when every field is.
struct CommentLabelProperties {
    QString text = QString::fromUtf8("Текст");
    QString fontFamily;
    int fontPixelSize = 16;
    unsigned int textColor = 0xff3f3f3fu;
    unsigned int outlineColor = 0xffff5500u;
    unsigned int fillColor = 0xffffffdfu;
    bool outline = true;
    bool fill = true;
    // Qt alignment flags: the horizontal ones OR the vertical ones.
    int alignment = 0;

    bool operator==(CommentLabelProperties const& other) const;
    bool operator!=(CommentLabelProperties const& other) const { return !(*this == other); }
};

} // namespace LegacyKfd
