#include "EditorTest.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

namespace {

QRgb const backgroundWhite = qRgb(255, 255, 255);
QRgb const backgroundFrame = qRgb(128, 160, 128);
QRgb const backgroundCoarse = qRgb(0, 32, 0);
QRgb const backgroundItemFill = qRgb(102, 196, 169);

class GraphicsSceneBackgroundTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        scene()->setFrameWidth(300);
        scene()->setFrameHeight(200);
    }
};

TEST_F(GraphicsSceneBackgroundTest, FrameImageShowsFrameGridsAndItemsAtOnePixelPerUnit)
{
    auto* element = addFake<FakeElement>(scene(), 26, 26);
    element->size.set(QSizeF(52, 52));
    addFake<FakeElement>(scene(), 290, 100);
    pumpUpdatePass();

    QImage const image = scene()->frameImage();
    ASSERT_EQ(image.size(), QSize(300, 200));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    struct Sample {
        QPoint at;
        QRgb colour;
    };
    for (Sample const& s :
         {Sample{{5, 5}, backgroundWhite}, Sample{{0, 7}, backgroundFrame}, Sample{{7, 0}, backgroundFrame},
          Sample{{13, 13}, backgroundFrame}, Sample{{13, 130}, backgroundFrame},
          Sample{{130, 130}, backgroundCoarse}, Sample{{260, 0}, backgroundCoarse},
          Sample{{0, 0}, backgroundCoarse}, Sample{{14, 13}, backgroundWhite},
          Sample{{52, 52}, backgroundItemFill}, Sample{{295, 110}, backgroundItemFill}}) {
        EXPECT_EQ(image.pixel(s.at), s.colour) << s.at.x() << "," << s.at.y();
    }
}

TEST_F(GraphicsSceneBackgroundTest, RenderedRectangleStartsAtItsOwnCorner)
{
    QImage const image = scene()->renderImage(QRect(-26, -20, 60, 50));
    ASSERT_EQ(image.size(), QSize(60, 50));
    // Scene point (-13, -13) is a grid point left of and above the frame; (0, 0) the frame corner.
    EXPECT_EQ(image.pixel(13, 7), backgroundFrame);
    EXPECT_EQ(image.pixel(14, 7), backgroundWhite);
    EXPECT_EQ(image.pixel(26, 20), backgroundCoarse);
    EXPECT_EQ(image.pixel(26, 30), backgroundFrame);
}

TEST_F(GraphicsSceneBackgroundTest, EmptyRectangleRendersNullImage)
{
    EXPECT_TRUE(scene()->renderImage(QRect()).isNull());
    EXPECT_TRUE(scene()->renderImage(QRect(10, 10, 0, 5)).isNull());
}

// What a view at that zoom shows: scene point (130, 130) is a coarse point, (65, 65) a fine one.
struct ZoomCase {
    double zoom;
    QRgb coarsePoint;
    QRgb finePoint;
};

class GraphicsSceneBackgroundZoomTest : public EditorTest, public ::testing::WithParamInterface<ZoomCase> {};

QRgb backgroundPixelAtZoom(GraphicsScene* scene, double zoom, QPointF const& scenePoint)
{
    QRectF const source(0, 0, 2600, 2600);
    int const side = static_cast<int>(std::ceil(source.width() * zoom));
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(0, 0, side, side), source);
    painter.end();
    QPointF const device = scenePoint * zoom;
    return image.pixel(qRound(device.x()), qRound(device.y()));
}

TEST_P(GraphicsSceneBackgroundZoomTest, GridDensityFollowsZoom)
{
    ZoomCase const c = GetParam();
    scene()->setFrameWidth(2600);
    scene()->setFrameHeight(2600);
    EXPECT_EQ(backgroundPixelAtZoom(scene(), c.zoom, QPointF(1300, 1300)), c.coarsePoint);
    EXPECT_EQ(backgroundPixelAtZoom(scene(), c.zoom, QPointF(1365, 1365)), c.finePoint);
    // The frame is drawn at every zoom.
    EXPECT_EQ(backgroundPixelAtZoom(scene(), c.zoom, QPointF(0, 1404)), backgroundFrame);
}

INSTANTIATE_TEST_SUITE_P(Zooms, GraphicsSceneBackgroundZoomTest,
                         ::testing::Values(ZoomCase{1.0, backgroundCoarse, backgroundFrame},
                                           ZoomCase{0.2, backgroundFrame, backgroundWhite},
                                           ZoomCase{0.05, backgroundWhite, backgroundWhite}));

TEST_F(GraphicsSceneBackgroundTest, SavePngWritesTheFrameImage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    addFake<FakeElement>(scene(), 26, 26);
    pumpUpdatePass();
    QString const path = dir.filePath(QStringLiteral("frame.png"));
    scene()->savePng(path);
    QImage const saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(300, 200));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), scene()->frameImage());
}

TEST_F(GraphicsSceneBackgroundTest, SavePngReportsUnwritablePaths)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (QString const& name : {QStringLiteral("missing/frame.png"), QStringLiteral("frame.unknownformat")}) {
        QString const path = dir.filePath(name);
        EXPECT_THROW(scene()->savePng(path), GraphicsScene::ExceptionSavePngFile) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

} // namespace
