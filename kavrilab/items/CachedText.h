#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QRectF;

// One line of text that an item draws on every paint, laid out once: drawn exactly as
// QPainter::drawText with a rectangle and alignment draws it, but laid out again only when the
// text, the font or the resolution of the device changes.
class CachedText {
public:
    // Draws the text in the rectangle with the alignment, clipped to the rectangle where it does
    // not fit, in the font, which the painter keeps afterwards.
    void draw(QPainter* painter, QRectF const& rect, Qt::Alignment alignment, QString const& text,
              QFont const& font);

private:
    void layOut(QString const& text, QFont const& font, int dpi);

    std::unique_ptr<QTextLayout> layout;
    QString shownText;
    QFont shownFont;
    int shownDpi = 0;
    double width = 0;
    double height = 0;
};
