#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

// One line of text that an item draws on every paint. It paints what QPainter::drawText(QRectF,
// int flags, QString) paints with an alignment as flags (checked pixel for pixel against Qt 5.15.8
// by the tests), but from a laid-out line that all items drawing the same text in the same font on
// devices of the same resolution share, as pins of one name and blocks of one type do. The shared
// lines live in one table of at most `keptLayouts`; when it is full, the line asked for longest ago
// goes, and an item that still draws it lays it out anew. An item keeps only a weak reference to
// the line it drew last.
class CachedText {
public:
    // Enough for every text on a screen of 3840 by 2160 pixels full of blocks at the smallest zoom
    // that still shows texts, about 2,500; each line takes about 1 KB.
    static constexpr int keptLayouts = 4096;

    // Draws the text in the rectangle with the alignment, clipped to the rectangle where it does
    // not fit, in the font, which the painter keeps afterwards.
    void draw(QPainter* painter, QRectF const& rect, Qt::Alignment alignment, QString const& text,
              QFont const& font);

    // How many laid-out lines the shared table holds now.
    static int sharedLayoutCount();
    // Empties the shared table; an item lays its line out anew at its next paint.
    static void dropSharedLayouts();

    struct Layout;

private:
    std::weak_ptr<Layout const> shown;
};
