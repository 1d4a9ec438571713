#include "GraphicsScene.h"

#include "BackgroundGrid.h"

#include "items/GridHelpers.h"
#include "filesave/FileSave.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QVector>

namespace {

// The coarse grid marks every tenth point of the editing grid.
constexpr int backgroundCoarseStep = 10 * gridStep();
// Below these zoom levels the points of a grid would crowd into a grey haze: the coarse points
// about 12 pixels apart, the fine ones about 3.8.
constexpr double backgroundCoarseGridDetail = 0.095;
constexpr double backgroundFineGridDetail = 0.295;

QColor const backgroundFrameColor(128, 160, 128);
QColor const backgroundCoarseColor(0, 32, 0);

} // namespace

void GraphicsScene::drawBackground(QPainter* painter, QRectF const& rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    painter->setPen(BackgroundGrid::pen(backgroundFrameColor));
    // The outline runs through the frame's last column and row, inside the frame, so that the
    // picture of the frame shows all four sides; a QRect would be stroked one unit further out.
    QRectF const frame(0, 0, frameWidth() - 1, frameHeight() - 1);
    painter->drawRects(&frame, 1);
    double const detail = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (detail <= backgroundCoarseGridDetail)
        return;
    // Without the fine grid the coarse points take the frame's colour.
    QVector<BackgroundGrid::Layer> layers;
    if (detail > backgroundFineGridDetail)
        layers = {{gridStep(), backgroundFrameColor}, {backgroundCoarseStep, backgroundCoarseColor}};
    else
        layers = {{backgroundCoarseStep, backgroundFrameColor}};
    BackgroundGrid::draw(painter, rect.toAlignedRect(), layers);
}

QImage GraphicsScene::renderImage(QRect const& rect)
{
    if (rect.isEmpty())
        return QImage();
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-rect.left(), -rect.top());
    QRectF const area(rect.left(), rect.top(), rect.width(), rect.height());
    render(&painter, area, area, Qt::KeepAspectRatio);
    painter.end();
    return image;
}

QImage GraphicsScene::frameImage()
{
    return renderImage(frameRect());
}

void GraphicsScene::savePng(QString const& path)
{
    // The whole picture is made before the file is touched: a format the suffix does not name
    // fails here and leaves the file that was there.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QFileInfo(path).suffix().toLower().toLatin1());
    if (!writer.write(frameImage()))
        throw ExceptionSavePngFile(FileFailure(path, FileFailure::Cause::Unknown, writer.errorString()));
    try {
        FileSave::write(path, bytes);
    } catch (FileSave::Exception const& failed) {
        throw ExceptionSavePngFile(failed.fileFailure());
    }
}
