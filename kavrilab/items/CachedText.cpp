#include "CachedText.h"

#include <QCache>
#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextLayout>
#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace {

// What a laid-out line is shared by.
struct LayoutKey {
    QString text;
    QFont font;
    int dpi;

    bool operator==(LayoutKey const& other) const
    {
        return text == other.text && font == other.font && dpi == other.dpi;
    }
};

uint qHash(LayoutKey const& key, uint seed = 0)
{
    return ::qHash(key.text, seed) ^ ::qHash(key.font, seed) ^ ::qHash(key.dpi, seed);
}

} // namespace

// A text laid out as one line, as drawText lays out a line: left to right, not wrapped, trailing
// spaces included.
struct CachedText::Layout {
    explicit Layout(LayoutKey const& key)
        : key(key)
        , layout(key.text, key.font)
    {
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // No wrapping: as wide as drawText makes a line.
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        width = line.naturalTextWidth();
        height = line.ascent() + line.descent();
    }

    LayoutKey const key;
    QTextLayout layout;
    double width = 0;
    double height = 0;
};

namespace {

using LayoutTable = QCache<LayoutKey, std::shared_ptr<CachedText::Layout const>>;

LayoutTable& layoutTable()
{
    static LayoutTable table(CachedText::keptLayouts);
    // The fonts of the lines go with the application: no line may outlive it.
    static bool const emptiedWithTheApplication = [] {
        qAddPostRoutine(&CachedText::dropSharedLayouts);
        return true;
    }();
    Q_UNUSED(emptiedWithTheApplication)
    return table;
}

std::shared_ptr<CachedText::Layout const> sharedLayout(LayoutKey const& key)
{
    LayoutTable& table = layoutTable();
    if (std::shared_ptr<CachedText::Layout const> const* kept = table.object(key))
        return *kept;
    // Not one block with the counts (make_shared): a line that left the table is freed whole, while
    // the items that drew it still hold their weak references.
    std::shared_ptr<CachedText::Layout const> const layout(new CachedText::Layout(key));
    table.insert(key, new std::shared_ptr<CachedText::Layout const>(layout));
    return layout;
}

// drawText turns a carriage return into a space and a line separator into a line break, and cuts
// the text at U+009C; texts of several lines or with tabs are laid out by it as well.
bool needsDrawText(QString const& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        QChar::Category const category = c.category();
        return category == QChar::Other_Control || category == QChar::Separator_Line
               || category == QChar::Separator_Paragraph;
    });
}

} // namespace

void CachedText::draw(QPainter* painter, QRectF const& rect, Qt::Alignment alignment, QString const& text,
                      QFont const& font)
{
    painter->setFont(font);
    if (text.isEmpty())
        return;
    // Texts drawn right to left are rare, and so are control and separator characters, which
    // drawText treats in ways of its own: drawText draws them itself. A painter of an image leaves
    // the direction to the text, which for most texts is left to right.
    Qt::LayoutDirection const direction = painter->layoutDirection();
    bool const rightToLeft = direction == Qt::RightToLeft
                             || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft());
    if (rightToLeft || needsDrawText(text)) {
        painter->drawText(rect, static_cast<int>(alignment), text);
        return;
    }
    // The painter's font is the one resolved for its device, as drawText uses it.
    LayoutKey const key{text, painter->font(), painter->device() ? painter->device()->logicalDpiY() : 0};
    std::shared_ptr<Layout const> layout = shown.lock();
    if (!layout || !(layout->key == key)) {
        layout = sharedLayout(key);
        shown = layout;
    }

    // Placed as drawText places a line.
    double yOffset = 0;
    if (alignment & Qt::AlignBottom)
        yOffset = rect.height() - layout->height;
    else if (alignment & Qt::AlignVCenter)
        yOffset = (rect.height() - layout->height) / 2;
    double boxOffset = 0;
    if (alignment & Qt::AlignRight)
        boxOffset = rect.width() - layout->width;
    else if (alignment & Qt::AlignHCenter)
        boxOffset = (rect.width() - layout->width) / 2;
    QRectF const box(rect.x() + boxOffset, rect.y() + yOffset, layout->width, layout->height);
    QTextLine const line = layout->layout.lineAt(0);
    double const advance = line.horizontalAdvance();
    double xOffset = 0;
    if (alignment & Qt::AlignRight)
        xOffset = rect.width() - advance;
    else if (alignment & Qt::AlignHCenter)
        xOffset = (rect.width() - advance) / 2;
    bool const clip = !rect.contains(box);
    if (clip) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    line.draw(painter, QPointF(rect.x() + xOffset, rect.y() + yOffset));
    if (clip)
        painter->restore();
}

int CachedText::sharedLayoutCount()
{
    return layoutTable().size();
}

void CachedText::dropSharedLayouts()
{
    layoutTable().clear();
}
