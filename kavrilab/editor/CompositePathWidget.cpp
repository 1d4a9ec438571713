/*
 * Shows the chain of composites around the viewed scene as a row of labels and turns clicks on
 * them into navigation. A rebuild walks from the viewed scene up through its parents, fills and
 * measures the labels, then lays them out; a resize only repeats the layout with the measured
 * sizes. Names and separators are kept in two lists of equal length, indexed from the innermost
 * level outwards, and the layout, the cursors and the click handling all rely on that order.
 */
#include "CompositePathWidget.h"

#include "GraphicsScene.h"
#include "GraphicsView.h"

#include "items/Composite.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Around the row and between a separator and its neighbours.
constexpr int compositePathMargin = 5;
constexpr int compositePathGap = 5;

} // namespace

CompositePathWidget::CompositePathWidget(GraphicsView* view, QWidget* parent)
    : QWidget(parent)
    , view(view)
    , homeLabel(newLabel())
    , ellipsisLabel(newLabel())
{
    actions.registerAction([this] { rebuild(); });
    // Cursors have their own action because they depend on whether a drag is in progress, which
    // changes neither the texts nor the layout. The record is kept so that rebuild() can queue it.
    cursorAction = actions.registerAction([this] { updateCursors(); });
}

CompositePathWidget::~CompositePathWidget() = default;

QSize CompositePathWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize CompositePathWidget::minimumSizeHint() const
{
    // The width of 1 keeps a long path from forcing the window wide; layOutLabels() shortens the
    // row instead. Only the height follows the labels.
    return QSize(1, rowHeight + 2 * compositePathMargin);
}

void CompositePathWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutLabels();
}

void CompositePathWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isNavigationAllowed()) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Level 0 is the scene already shown, so the search starts at its parent and moves target up
    // one scene per level. The level equal to the number of names stands for home: with two names,
    // level 1 is the outer name and level 2 is the top scene.
    GraphicsScene* target = view->diagramScene()->parentScene();
    for (std::size_t level = 1; level <= nameLabels.size() && target; ++level) {
        QLabel* candidate = level < nameLabels.size() ? nameLabels[level] : homeLabel;
        // A label hidden by the shortening keeps its old geometry, which may overlap visible
        // labels, so it must not take the click.
        if (!candidate->isHidden() && candidate->geometry().contains(event->pos())) {
            view->showScene(target);
            return;
        }
        target = target->parentScene();
    }
    QWidget::mousePressEvent(event);
}

QLabel* CompositePathWidget::newLabel()
{
    auto* label = new QLabel(this);
    // Names come from files and are escaped; still, the labels are never links or editors, so
    // every press reaches the bar, which does the navigating.
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

void CompositePathWidget::rebuild()
{
    std::size_t const previousCount = nameLabels.size();
    std::size_t count = 0;
    // The walk ends at the top-level scene, which has no owner composite, so count is the nesting
    // depth and is 0 at the top level.
    for (GraphicsScene* scene = view->diagramScene(); scene && scene->ownerComposite();
         scene = scene->parentScene()) {
        Composite* composite = scene->ownerComposite();
        // The labels show rich text, so a title containing markup characters has to be escaped
        // before the lock image is put in front of it.
        QString text = composite->titleText().toHtmlEscaped();
        if (composite->isLocked())
            text.prepend(QStringLiteral("<img src=':/images/dialogs/block-path-lock.png'> "));
        if (nameLabels.size() <= count)
            nameLabels.push_back(newLabel());
        nameLabels[count]->setText(text);
        ++count;
    }
    // Surplus labels are deleted before the list shrinks, since the list holds plain pointers.
    // Missing ones are created one by one, because growing with resize() would leave null entries.
    auto const resizeLabels = [this](std::vector<QLabel*>& labels, std::size_t size) {
        for (std::size_t i = size; i < labels.size(); ++i)
            delete labels[i];
        labels.resize(std::min(labels.size(), size));
        while (labels.size() < size)
            labels.push_back(newLabel());
    };
    resizeLabels(nameLabels, count);
    // One separator per name: separator i stands just before name i, and the outermost one follows
    // home or the ellipsis.
    resizeLabels(separatorLabels, count);
    for (QLabel* separator : separatorLabels)
        separator->setText(tr("<b>&gt;</b>"));
    setVisible(count > 0);
    if (count > 0) {
        homeLabel->setText(tr("Домой"));
        ellipsisLabel->setText(tr("..."));
        nameLabels[0]->setText(QStringLiteral("<b>%1</b>").arg(nameLabels[0]->text()));
    }

    std::vector<QLabel*> row{homeLabel, ellipsisLabel};
    row.insert(row.end(), nameLabels.begin(), nameLabels.end());
    row.insert(row.end(), separatorLabels.begin(), separatorLabels.end());
    rowHeight = 0;
    for (QLabel* label : row)
        rowHeight = std::max(rowHeight, label->minimumSizeHint().height());
    // The full row without outer margins and without the ellipsis, which appears only in a
    // shortened row. Two separators of width 8, names of 50 and 60 and a home label of 40 give 20
    // + 16 + 110 + 40 = 186.
    rowWidth = static_cast<int>(separatorLabels.size()) * 2 * compositePathGap;
    for (QLabel* label : row) {
        label->resize(label->minimumSizeHint().width(), rowHeight);
        if (label != ellipsisLabel)
            rowWidth += label->width();
    }
    updateGeometry();
    layOutLabels();
    // A new label has no cursor set yet, and a removed one needs none; with an unchanged count
    // each level keeps the cursor it had.
    if (count != previousCount)
        actions.enqueue(cursorAction);
}

void CompositePathWidget::updateCursors()
{
    bool const allowed = isNavigationAllowed();
    // The innermost name never gets the hand, in step with mousePressEvent(), which ignores it.
    for (std::size_t level = 0; level < nameLabels.size(); ++level)
        nameLabels[level]->setCursor(allowed && level > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    homeLabel->setCursor(allowed ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool CompositePathWidget::isNavigationAllowed() const
{
    GraphicsScene* scene = view->diagramScene();
    return scene && scene->noDragInProgress();
}

std::size_t CompositePathWidget::fittingLevelCount() const
{
    std::size_t const count = nameLabels.size();
    // The two innermost levels are kept at any width, even if the bar then cuts them off.
    if (count <= 2 || rowWidth + 2 * compositePathMargin <= width())
        return count;
    // The width of a shortened row: both margins, home, the ellipsis and the two innermost levels,
    // each with its separator and two gaps.
    int end = compositePathMargin + homeLabel->width() + compositePathGap + ellipsisLabel->width() + compositePathMargin;
    for (std::size_t level = 0; level < 2; ++level)
        end += 2 * compositePathGap + separatorLabels[level]->width() + nameLabels[level]->width();
    std::size_t kept = 2;
    // At least one level has to give way, since the full row is already known not to fit. With
    // five levels the result is therefore 2, 3 or 4.
    while (kept < count - 1) {
        int const next = end + 2 * compositePathGap + separatorLabels[kept]->width() + nameLabels[kept]->width();
        if (next > width())
            break;
        end = next;
        ++kept;
    }
    return kept;
}

void CompositePathWidget::layOutLabels()
{
    std::size_t const kept = fittingLevelCount();
    bool const shortened = kept < nameLabels.size();
    int x = compositePathMargin;
    auto const place = [&x](QLabel* label) {
        label->move(x, compositePathMargin);
        label->show();
        x += label->width();
    };
    place(homeLabel);
    ellipsisLabel->setVisible(shortened);
    if (shortened) {
        x += compositePathGap;
        place(ellipsisLabel);
    }
    // Runs from the outermost level to the innermost, left to right. The decrement sits in the
    // condition because the index is unsigned and could not go below 0.
    for (std::size_t level = nameLabels.size(); level-- > 0;) {
        if (level >= kept) {
            separatorLabels[level]->hide();
            nameLabels[level]->hide();
            continue;
        }
        x += compositePathGap;
        place(separatorLabels[level]);
        x += compositePathGap;
        place(nameLabels[level]);
    }
}
