/*
 * Checks how an item caches its bounding rectangle and when it repaints, using a FakeElement that
 * counts its geometry computations and paintings. Setting a cell only marks the rectangle dirty;
 * the next boundingRect() call recomputes it. Changes that affect painting alone wait for the
 * update pass.
 */
#include "EditorTest.h"

#include "cells/FormulaCell.h"

#include <QCoreApplication>

namespace {

class GraphicsItemTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        item = addFake<FakeElement>(scene(), 100, 100);
        // Computes the rectangle once, so each test starts from a clean cache.
        item->boundingRect();
    }

    FakeElement* item = nullptr;
};

TEST_F(GraphicsItemTest, CleanRectangleIsReturnedWithoutRecomputing)
{
    int const before = item->geometryComputations;
    item->boundingRect();
    item->boundingRect();
    EXPECT_EQ(item->geometryComputations, before);
}

TEST_F(GraphicsItemTest, BurstOfChangesGivesOneRecompute)
{
    int const before = item->geometryComputations;
    item->size.set(QSizeF(30, 30));
    item->size.set(QSizeF(40, 30));
    item->size.set(QSizeF(52, 39));
    EXPECT_EQ(item->geometryComputations, before);
    EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 52, 39));
    item->boundingRect();
    EXPECT_EQ(item->geometryComputations, before + 1);
}

TEST_F(GraphicsItemTest, GeometryChangeReachesTheSceneIndex)
{
    // The item stands at (100, 100), so this is x = 40 inside it: beyond a width of 26 or 13, but
    // covered by 52.
    QPointF const outsideOld(140, 110);
    EXPECT_FALSE(scene()->items(outsideOld).contains(item));
    item->size.set(QSizeF(52, 26));
    EXPECT_TRUE(scene()->items(outsideOld).contains(item));
    item->size.set(QSizeF(13, 13));
    EXPECT_FALSE(scene()->items(outsideOld).contains(item));
}

TEST_F(GraphicsItemTest, EnclosingFormulaDoesNotDependOnTheItemsGeometry)
{
    int evaluations = 0;
    Cells::FormulaCell<double> width([&] {
        ++evaluations;
        return item->boundingRect().width();
    });
    EXPECT_EQ(width.get(), 26);
    item->size.set(QSizeF(39, 26));
    EXPECT_EQ(width.get(), 26);
    EXPECT_EQ(evaluations, 1);

    // Even a read that has to recompute a dirty rectangle leaves the formula without a dependency
    // on the size, so it keeps 39.
    Cells::FormulaCell<double> dirtyRead([&] { return item->boundingRect().width(); });
    EXPECT_EQ(dirtyRead.get(), 39);
    item->size.set(QSizeF(52, 26));
    EXPECT_EQ(dirtyRead.get(), 39);
}

TEST_F(GraphicsItemTest, FailedComputationIsRetriedAtTheNextCall)
{
    item->size.set(QSizeF(39, 39));
    item->failGeometry = true;
    EXPECT_THROW(item->boundingRect(), std::runtime_error);
    item->failGeometry = false;
    EXPECT_EQ(item->boundingRect(), QRectF(0, 0, 39, 39));
}

TEST_F(GraphicsItemTest, PaintOnlyChangeRepaintsOnceInTheNextPass)
{
    window->view()->centerOn(item);
    QCoreApplication::processEvents();
    int const before = item->paintings;
    ASSERT_GT(before, 0);

    item->fill.set(QColor(Qt::red));
    item->fill.set(QColor(Qt::green));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(item->paintings, before);
    // Both colour changes are collected until this pass, which asks for a single repaint.
    pumpUpdatePass();
    QCoreApplication::processEvents();
    EXPECT_EQ(item->paintings, before + 1);
}

} // namespace
