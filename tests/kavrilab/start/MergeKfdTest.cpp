// Where "merge-kfd" puts each merged diagram: at the left edge, 50 pixels below the bottom of the
// whole scene merged so far (its frame with the frame's margin, and its contents), with the pasted
// fragment's grid corner on the first grid point at or after that place.
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ChosenCommandLine.h"

#include "start/CommandAnswers.h"
#include "start/ProgramRun.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"
#include "items/GridHelpers.h"
#include "items/ItemRects.h"

#include <QStringList>

#include <algorithm>
#include <typeinfo>

namespace {

// The margin the scene keeps around its frame, part of its full rectangle.
constexpr int frameMargin = 10;
constexpr int mergeGap = 50;

// The components of a scene as "type@x,y", relative to `origin`, sorted.
QStringList placed(QVector<AbstractComponent*> const& components, QPoint origin, QPoint shift = {})
{
    QStringList result;
    for (AbstractComponent const* c : components)
        result << QStringLiteral("%1@%2,%3")
                      .arg(QString::fromLatin1(typeid(*c).name()))
                      .arg(c->positionX() + shift.x() - origin.x())
                      .arg(c->positionY() + shift.y() - origin.y());
    result.sort();
    return result;
}

// The component with the smallest y (then x): the anchor that survives the frame fitting, which
// moves everything by one offset.
QPoint topLeftmost(QVector<AbstractComponent*> const& components)
{
    auto const first = std::min_element(components.begin(), components.end(), [](auto* l, auto* r) {
        return std::make_pair(l->positionY(), l->positionX()) < std::make_pair(r->positionY(), r->positionX());
    });
    return QPoint((*first)->positionX(), (*first)->positionY());
}

class MergeKfd : public AppFolders {
protected:
    // The diagram drawn by `draw`, with all its components moved by `offset`, saved under `name`.
    QString save(char const* name, void (*draw)(Diagram&, int), QPoint offset)
    {
        Diagram diagram;
        draw(diagram, 1);
        for (AbstractComponent* c : diagram.scene()->components())
            c->setPosition(c->positionX() + offset.x(), c->positionY() + offset.y());
        QString const path = file(QString::fromLatin1(name));
        diagram.saveAs(path);
        return path;
    }

    // Where a fragment read from `path` lands when pasted at (0, y): the shift of its components.
    static QPoint pasteShift(Diagram const& fragment, int y)
    {
        QRect const r = itemsAlignedRect(fragment.scene()->components());
        return QPoint(0 - floorToStep(r.left(), gridStep()), ceilToStep(y, gridStep()) - floorToStep(r.top(), gridStep()));
    }
};

void tiedLoop(Diagram& diagram, int)
{
    AppDiagrams::addTiedLoop(diagram);
}

TEST_F(MergeKfd, PutsEachInputAtTheLeftEdgeFiftyBelowTheSceneMergedBefore)
{
    // Offsets far to the right and down, so that neither a missing move to x 0 nor a
    // missing snap to the grid goes unseen.
    QString const a = save("a.kfd", AppDiagrams::addAndGate, QPoint(0, 0));
    QString const b = save("b.kfd", AppDiagrams::addAndGate, QPoint(403, 39));
    QString const c = save("c.kfd", tiedLoop, QPoint(910, 65));
    QString const result = file(QStringLiteral("merged.kfd"));
    ASSERT_EQ(runCommandLineOrWindow(chosenCommandLine({QStringLiteral("merge-kfd"), result, a, b, c}), false,
                                     CommandAnswers(CommandAnswers::Road::Boxes)),
              0);

    Diagram inputA, inputB, inputC;
    inputA.load(a);
    inputB.load(b);
    inputC.load(c);
    // B goes below A's full rectangle: A's frame with its margin, here lower than A's contents.
    int const bottomA = inputA.scene()->fullRect().bottom();
    ASSERT_EQ(bottomA, inputA.scene()->frameRect().bottom() + frameMargin);
    QPoint const shiftB = pasteShift(inputB, bottomA + mergeGap);
    // The paste grows the frame to B's bottom edge, so C goes below that edge and its margin.
    int const bottomB = itemsAlignedRect(inputB.scene()->components()).bottom() + shiftB.y();
    ASSERT_GT(bottomB, inputA.scene()->frameRect().bottom());
    QPoint const shiftC = pasteShift(inputC, bottomB + frameMargin + mergeGap);

    QPoint const anchor = topLeftmost(inputA.scene()->components());
    QStringList expected = placed(inputA.scene()->components(), anchor) +
                           placed(inputB.scene()->components(), anchor, shiftB) +
                           placed(inputC.scene()->components(), anchor, shiftC);
    expected.sort();

    Diagram merged;
    merged.load(result);
    QVector<AbstractComponent*> const components = merged.scene()->components();
    EXPECT_EQ(placed(components, topLeftmost(components)), expected);
    // The leftmost grid corner of the pasted inputs is the left edge, which the frame fitting
    // then moves together with everything else.
    EXPECT_EQ(floorToStep(itemsAlignedRect(inputB.scene()->components()).left() + shiftB.x(), gridStep()), 0);
    EXPECT_EQ(merged.scene()->frameRect(), QRect(QPoint(0, 0), merged.scene()->fittedFrameRect().size()))
        << "the frame is fitted to the contents";
}

TEST_F(MergeKfd, OneInputIsWrittenWithItsFrameFitted)
{
    QString const a = save("a.kfd", AppDiagrams::addAndGate, QPoint(390, 260));
    QString const result = file(QStringLiteral("merged.kfd"));
    ASSERT_EQ(runCommandLineOrWindow(chosenCommandLine({QStringLiteral("merge-kfd"), result, a}), false,
                                     CommandAnswers(CommandAnswers::Road::Boxes)),
              0);
    Diagram input, merged;
    input.load(a);
    merged.load(result);
    QVector<AbstractComponent*> const before = input.scene()->components();
    QVector<AbstractComponent*> const after = merged.scene()->components();
    EXPECT_EQ(placed(after, topLeftmost(after)), placed(before, topLeftmost(before)));
    QRect const fitted = input.scene()->fittedFrameRect();
    EXPECT_EQ(merged.scene()->frameRect(), QRect(QPoint(0, 0), fitted.size()));
    EXPECT_EQ(topLeftmost(after), topLeftmost(before) - fitted.topLeft());
}

} // namespace
