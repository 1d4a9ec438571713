/*
 * Implements one palette category: a header button that toggles the list beneath it and paints
 * itself. Two independent states decide what is on view, the expanded flag and whether the header
 * is hidden, and the list shows only when the header is shown and expanded. Categories are chained
 * through `previous`, which painting follows to find the header really above. File categories are
 * refilled as a whole from a list of paths.
 */
#include "ElementBoxWidgetCategory.h"

#include "ElementBoxWidgetCategoryList.h"

#include "kfd/KfdFileIO.h"
#include "kfd/KfdReader.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <exception>

namespace {

// The composite name a kfb file carries, empty when it cannot be read or names none.
QString categoryCompositeNameOf(QString const& path)
{
    // Any failure to read or parse becomes an empty name, so one bad file does not stop the list
    // from being filled.
    try {
        return KfdReader::readCompositeName(KfdFileIO::read(path, nullptr));
    } catch (...) {
        return QString();
    }
}

QString categoryKfbItemText(QString const& path)
{
    QString const name = categoryCompositeNameOf(path);
    if (!name.isEmpty())
        return name;
    // Without a stored name the file name serves, less its four-character extension: pump.KFB
    // becomes pump, while other extensions are kept.
    QString fileName = QFileInfo(path).fileName();
    if (fileName.endsWith(QLatin1String(".kfb"), Qt::CaseInsensitive))
        fileName.chop(4);
    return fileName;
}

} // namespace

// The list is created without a parent; the caller must put it into a layout, which gives it one.
ElementBoxWidget::Category::Category(Category* previous)
    : previous(previous)
    , items(new List)
{
}

void ElementBoxWidget::Category::setExpanded(bool expanded)
{
    this->expanded = expanded;
    // The flag is kept even while the header is hidden, but the list must not appear without its
    // header.
    items->setVisible(expanded && !isHidden());
    update();
}

bool ElementBoxWidget::Category::isExpanded() const
{
    return expanded;
}

void ElementBoxWidget::Category::setShown(bool shown)
{
    setVisible(shown);
    // Leaves the flag alone, so a category collapsed before it was hidden comes back collapsed.
    items->setVisible(shown && expanded);
}

ElementBoxWidget::Category const* ElementBoxWidget::Category::shownAbove() const
{
    // Skips hidden categories; null means that this header is the topmost one shown.
    Category const* above = previous;
    while (above && above->isHidden())
        above = above->previous;
    return above;
}

ElementBoxWidget::Category::List* ElementBoxWidget::Category::list() const
{
    return items;
}

void ElementBoxWidget::Category::fillWithKfbFiles(QString const& key, QStringList const& paths)
{
    // Deletes the old items, so pointers to them must not be kept across a refill.
    items->clear();
    for (int i = 0; i < paths.size(); ++i) {
        QString const absolutePath = QFileInfo(paths.at(i)).absoluteFilePath();
        auto* item =
            new QListWidgetItem(ElementBoxWidget::paletteIcon(QStringLiteral("composite")), QString(), items);
        item->setData(Qt::UserRole, key);
        // The index into `paths`, equal to the row, tells which file the item stands for.
        item->setData(Qt::UserRole + 1, i);
        item->setText(categoryKfbItemText(absolutePath));
        item->setToolTip(absolutePath);
    }
}

QSize ElementBoxWidget::Category::sizeHint() const
{
    QSize size = QPushButton::sizeHint();
    // A zero width keeps long titles from widening the palette; paintEvent() shortens them
    // instead.
    size.setWidth(0);
    return size;
}

QSize ElementBoxWidget::Category::minimumSizeHint() const
{
    QSize size = QPushButton::minimumSizeHint();
    size.setWidth(0);
    return size;
}

void ElementBoxWidget::Category::mousePressEvent(QMouseEvent* event)
{
    // The button's own press handling is skipped on purpose: a header toggles, it does not click.
    if (event->button() == Qt::LeftButton)
        setExpanded(!isExpanded());
}

void ElementBoxWidget::Category::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QBrush const button = palette().button();
    QColor base(230, 230, 230);
    // A gradient or texture brush has no single colour to shade, so the grey above stays in use
    // for those.
    if (button.style() != Qt::LinearGradientPattern && button.style() != Qt::RadialGradientPattern &&
        button.style() != Qt::ConicalGradientPattern && button.style() != Qt::TexturePattern)
        base = button.color();

    QRect const r = rect();
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, base.lighter(102));
    gradient.setColorAt(1, base.darker(106));
    painter.setPen(Qt::NoPen);
    painter.fillRect(r, gradient);

    QColor const dark = base.darker(150);
    // A hidden category leaves this header right below the one before it.
    Category const* above = shownAbove();
    // Below an open list the header needs a dark edge of its own. Directly below another header
    // that one's dark bottom line already separates them, so a light line is enough.
    if (above && !above->list()->isHidden()) {
        painter.setPen(dark);
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
        painter.setPen(base.lighter(130));
        painter.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
    } else {
        painter.setPen(base.lighter(130));
        painter.drawLine(r.left(), r.top(), r.right(), r.top());
    }
    painter.setPen(dark);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());

    QStyleOption branch;
    branch.initFrom(this);
    // Centres a nine-pixel square for the expand mark: a height of 25 gives t = 8 and rows 8 to
    // 16, both ends included.
    int const t = (height() - 9) / 2;
    branch.rect = QRect(QPoint(4, t), QPoint(12, t + 8));
    // State_Children makes the style draw a mark at all, and State_Open selects its expanded form.
    branch.state = QStyle::State_Children;
    if (isExpanded())
        branch.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, &painter, this);

    QRect const textRect(QPoint(18, r.top()), QPoint(r.right() - 4, r.bottom()));
    // The 22 matches textRect, which leaves out 18 pixels on the left and 4 on the right: a width
    // of 200 gives columns 18 to 195, which is 178.
    QString const title = fontMetrics().elidedText(text(), Qt::ElideMiddle, width() - 22);
    style()->drawItemText(&painter, textRect, Qt::AlignCenter, palette(), isEnabled(), title,
                          QPalette::ButtonText);
}
