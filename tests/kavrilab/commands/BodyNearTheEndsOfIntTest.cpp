// Bodies whose items lie at the farthest coordinates a body may give: there they are read,
// measured and painted where they were written (the sanitizer build fails on any int overflow on
// the way); one unit farther out a file load and a paste refuse them and nothing changes.

#include "CaseName.h"
#include "EditorTest.h"
#include "FakeItems.h"

#include "commands/UndoStack.h"
#include "items/CommentLabel.h"
#include "items/Constant.h"
#include "items/HorWire.h"
#include "items/ItemRects.h"
#include "items/VerWire.h"
#include "kfd/Kfd.h"
#include "kfd/KfdReader.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryFile>

#include <cstdlib>
#include <functional>

namespace {

// One way to write the tested number into one kind of item, so that the same two tests run over x,
// over y, over both at once and over a size.
struct FarBodyCase {
    char const* name;
    // Adds the item at the coordinate (positive or negative) to the scene.
    std::function<void(GraphicsScene*, int)> add;
    // Whether the item fits within a level's size limits, so that a paste can take it in.
    bool fitsALevel = true;
};

// The open scene holds one ordinary element, so after a refused or undone paste the component list
// must be exactly that element. It is added without a command, which leaves the undo stack empty
// for the canUndo() check.
class FarBody : public EditorTest, public ::testing::WithParamInterface<FarBodyCase> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        kept = new Element(3, scene());
        kept->setPosition(39, 78);
        kept->addToScene();
    }

    // Fails the test on an int overflow in the items' geometry or painting.
    static void measureAndPaint(GraphicsScene* s)
    {
        QRectF const contents = itemsRect(s->components());
        EXPECT_FALSE(contents.isEmpty());
        QImage image(64, 64, QImage::Format_ARGB32);
        QPainter painter(&image);
        // Each item is rendered with its own rectangle as the source, because a scene paints only
        // what meets the source and a fixed view near the origin would miss a far item.
        for (AbstractComponent* c : s->components()) {
            QRectF const around = itemsRect({c});
            s->render(&painter, QRectF(0, 0, 64, 64), around);
        }
    }

    Element* kept = nullptr;
};

TEST_P(FarBody, AtTheFarthestCoordinateIsReadExactly)
{
    for (int const sign : {1, -1}) {
        SCOPED_TRACE(sign);
        Diagram source;
        GetParam().add(source.scene(), sign * KfdReader::farthestCoordinate);
        QByteArray const body = source.toByteArray();
        // A QTemporaryFile by default deletes its file when destroyed, so the pointer must live
        // until load() has read it.
        std::unique_ptr<QTemporaryFile> const written = source.writeTemporary();

        Diagram loaded;
        loaded.load(written->fileName());
        // Saving again must give the same bytes, so a coordinate clamped or wrapped on reading
        // shows up here.
        EXPECT_EQ(loaded.toByteArray(), body);
        measureAndPaint(loaded.scene());

        // Such an item loads from a file, but the paste refuses it for its size, with another
        // exception than the one for a corrupted body. The checks below need a paste that
        // succeeded.
        if (!GetParam().fitsALevel) {
            EXPECT_THROW(scene()->paste(body, 100, 50, nullptr), GraphicsScene::ExceptionGeometriesOutOfLimits);
            EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept}));
            continue;
        }
        scene()->paste(body, 100, 50, nullptr);
        ASSERT_EQ(scene()->components().size(), loaded.scene()->components().size() + 1);
        // The paste leaves its items selected, which is how they are told from kept.
        QSet<AbstractComponent*> const selected = scene()->selectedComponents();
        QRectF const pasted = itemsRect(QVector<AbstractComponent*>(selected.begin(), selected.end()));
        // The fragment moved as a whole, its grid corner to the grid point (104, 52).
        EXPECT_EQ(pasted.size(), itemsRect(loaded.scene()->components()).size());
        // On a grid of 13, 100 rounds to 8 * 13 = 104 and 50 to 4 * 13 = 52. The items' rectangle
        // need not start right on the grid corner, so its left may lie from 91 to below 117 and
        // its top from 39 to below 65.
        EXPECT_GE(pasted.left(), 104 - 13);
        EXPECT_LT(pasted.left(), 104 + 13);
        EXPECT_GE(pasted.top(), 52 - 13);
        EXPECT_LT(pasted.top(), 52 + 13);
        measureAndPaint(scene());
        // One undo removes the whole fragment, so the pass with the other sign starts from kept
        // alone.
        undoStack()->undo();
        EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept}));
    }
}

TEST_P(FarBody, OneUnitFartherOutIsRefusedAndNothingChanges)
{
    for (int const sign : {1, -1}) {
        SCOPED_TRACE(sign);
        Diagram source;
        GetParam().add(source.scene(), sign * (KfdReader::farthestCoordinate + 1));
        QByteArray const body = source.toByteArray();
        std::unique_ptr<QTemporaryFile> const written = source.writeTemporary();

        QByteArray const open = diagram->toByteArray();
        EXPECT_THROW(diagram->load(written->fileName()), Kfd::ExceptionFileCorrupted);
        EXPECT_EQ(diagram->toByteArray(), open);
        // The list compares pointers, so kept must be the same object and not an equal one read
        // anew.
        EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept}));

        // Items too large for a level also get the corrupted-body exception here, so the reader's
        // limit is checked before the paste's size limit.
        EXPECT_THROW(scene()->paste(body, 100, 50, nullptr), Kfd::ExceptionFileCorrupted);
        EXPECT_EQ(scene()->components(), (QVector<AbstractComponent*>{kept}));
        EXPECT_FALSE(undoStack()->canUndo());
    }
}

template <class T>
void farAdd(T* item, int x, int y)
{
    item->setPosition(x, y);
    item->addToScene();
}

INSTANTIATE_TEST_SUITE_P(
    Items, FarBody,
    ::testing::Values(
        FarBodyCase{"element x", [](GraphicsScene* s, int v) { farAdd(new Element(3, s), v, 78); }},
        FarBodyCase{"element y", [](GraphicsScene* s, int v) { farAdd(new Element(3, s), 39, v); }},
        FarBodyCase{"composite x",
                    [](GraphicsScene* s, int v) {
                        setPinNames(addComposite(s, v, 78, "C")->inputSide(), {"A", "B"});
                    }},
        FarBodyCase{"composite y",
                    [](GraphicsScene* s, int v) {
                        setPinNames(addComposite(s, 39, v, "C")->outputSide(), {"A", "B"});
                    }},
        FarBodyCase{"constant x", [](GraphicsScene* s, int v) { farAdd(new Constant(s), v, 52); }},
        FarBodyCase{"constant y", [](GraphicsScene* s, int v) { farAdd(new Constant(s), 52, v); }},
        FarBodyCase{"largest comment",
                    [](GraphicsScene* s, int v) {
                        auto* comment = new CommentLabel(s);
                        comment->setWidth(KfdReader::largestExtent);
                        comment->setHeight(KfdReader::largestExtent);
                        // For a positive v the far edges lie at the farthest coordinate plus the
                        // largest extent, on both axes at once.
                        farAdd(comment, v, v);
                    },
                    false},
        FarBodyCase{"comment size",
                    [](GraphicsScene* s, int v) {
                        // One unit larger beyond the farthest coordinate.
                        auto const larger =
                            static_cast<unsigned int>(std::abs(v) - KfdReader::farthestCoordinate);
                        // The sign of v drops out and the position stays ordinary. At the farthest
                        // coordinate larger is 0 and the width is just allowed for reading; one
                        // unit farther out it is 1 and the width is refused.
                        auto* comment = new CommentLabel(s);
                        comment->setWidth(KfdReader::largestExtent + larger);
                        comment->setHeight(52);
                        farAdd(comment, 52, 52);
                    },
                    false},
        FarBodyCase{"horizontal wire",
                    [](GraphicsScene* s, int v) { addHorWireLabel(s, addHorWire(s, v), 52, v, "N"); }},
        FarBodyCase{"vertical wire",
                    [](GraphicsScene* s, int v) { addVerWireLabel(s, addVerWire(s, v), v, 52, "N"); }},
        FarBodyCase{"wire label",
                    [](GraphicsScene* s, int v) { addHorWireLabel(s, addHorWire(s, 52), v, 52, "N"); }}),
    ByCaseName());

} // namespace
