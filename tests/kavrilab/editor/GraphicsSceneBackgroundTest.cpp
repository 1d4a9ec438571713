#include "EditorTest.h"

#include "CaseName.h"
#include "FileFaults.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "filefailure/FileFailure.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <ostream>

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
          // The frame's last column and row are the picture's, so the picture shows all four sides.
          Sample{{299, 50}, backgroundFrame}, Sample{{150, 199}, backgroundFrame},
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

// A picture that cannot be written is reported with the file and the reason, and the picture that
// was there stays byte for byte, with nothing left beside it: the new one is written beside it and
// replaces it only when complete. Permissions count here as for an ordinary user, also under root;
// the full disk is a real one where the machine allows it.
struct PngScene {
    // The case's folder, with the old picture "frame.png" in it.
    QString folder;
    QString path;
    FileFaults faults;
};

struct SavePngCase {
    char const* name;
    std::function<void(PngScene&, QByteArray const& oldPicture)> arrange;
    // Whether the picture is written; else the cause the failure names.
    bool written;
    FileFailure::Cause cause;
    bool permissions;
};

void PrintTo(SavePngCase const& row, std::ostream* out)
{
    *out << row.name;
}

SavePngCase const savePngCases[] = {
    {"AnOldPictureIsReplaced", [](PngScene&, QByteArray const&) {}, true, FileFailure::Cause::Unknown, false},
    {"AFolderThatIsGone",
     [](PngScene& s, QByteArray const&) { s.path = s.folder + QStringLiteral("/gone/frame.png"); }, false,
     FileFailure::Cause::NoSuchFolder, false},
    {"AFolderInItsPlace",
     [](PngScene& s, QByteArray const&) {
         s.path = s.folder + QStringLiteral("/pictures.png");
         ASSERT_TRUE(QDir().mkdir(s.path));
     },
     false, FileFailure::Cause::IsAFolder, false},
    {"AReadOnlyPicture",
     [](PngScene& s, QByteArray const&) { s.faults.keepPermissions(s.path, ScopedPermissions::readOnly); },
     false, FileFailure::Cause::ReadOnlyFile, true},
    {"AReadOnlyFolder",
     [](PngScene& s, QByteArray const&) {
         s.faults.keepPermissions(s.folder, ScopedPermissions::readOnlyFolder);
     },
     false, FileFailure::Cause::ReadOnlyFolder, true},
    // No format is named by the suffix: the file of that name is not even opened.
    {"AnUnknownSuffixOverAnOldFile",
     [](PngScene& s, QByteArray const& old) {
         s.path = writeTestFile(s.folder + QStringLiteral("/frame.unknownformat"), old);
     },
     false, FileFailure::Cause::Unknown, false},
    {"BeyondTheFileSizeLimit", [](PngScene& s, QByteArray const&) { s.faults.limitFileSize(100); }, false,
     FileFailure::Cause::FileSizeLimit, false},
    {"OnAFullDisk",
     [](PngScene& s, QByteArray const& old) {
         QString const disk = s.faults.smallDisk(s.folder);
         if (disk.isEmpty())
             GTEST_SKIP() << s.faults.whyNoDisk();
         s.path = writeTestFile(disk + QStringLiteral("/frame.png"), old);
         ASSERT_TRUE(s.faults.disk->fill());
     },
     false, FileFailure::Cause::NoSpace, false},
};

class GraphicsSceneSavePngTest : public GraphicsSceneBackgroundTest,
                                 public ::testing::WithParamInterface<SavePngCase> {};

TEST_P(GraphicsSceneSavePngTest, ReplacesThePictureOnlyWhenComplete)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    addFake<FakeElement>(scene(), 26, 26);
    pumpUpdatePass();
    // The picture of yesterday: another picture, in the same format.
    QByteArray const oldPicture = pictureBytes(Qt::red);
    PngScene png;
    png.folder = dir.path();
    png.path = writeTestFile(dir.filePath(QStringLiteral("frame.png")), oldPicture);
    GetParam().arrange(png, oldPicture);
    if (IsSkipped() || HasFatalFailure())
        return;
    QStringList const before = folderContents(png.folder);

    FileFailure failure;
    bool thrown = false;
    try {
        scene()->savePng(png.path);
    } catch (GraphicsScene::ExceptionSavePngFile const& e) {
        thrown = true;
        failure = e.fileFailure();
    }
    png.faults.limit.reset();

    if (GetParam().written) {
        EXPECT_FALSE(thrown);
        EXPECT_EQ(QImage(png.path, "PNG").convertToFormat(QImage::Format_RGB32), scene()->frameImage());
        EXPECT_EQ(QDir(png.folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("frame.png")});
        return;
    }
    ASSERT_TRUE(thrown);
    EXPECT_STREQ(GraphicsScene::ExceptionSavePngFile(failure).what(), "failed to write png export file");
    EXPECT_EQ(failure.path(), png.path);
    EXPECT_EQ(failure.cause(), GetParam().cause) << failure.reason().toStdString();
    EXPECT_FALSE(failure.reason().isEmpty());
    EXPECT_EQ(folderContents(png.folder), before) << "the old picture stays, and nothing beside it";
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicsSceneSavePngTest, ::testing::ValuesIn(savePngCases), ByCaseName());

} // namespace
