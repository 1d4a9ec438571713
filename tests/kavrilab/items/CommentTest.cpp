/*
 * Sets up comment tests: puts a label into a scene, edits its properties through a copy that is
 * then set back, and paints one item to an image without its scene.
 */
#include "CommentTest.h"

#include "commands/MoveState.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

void CommentTest::TearDown()
{
    // Cancels a move that a test left held before the base class tears down.
    diagram->moveCommandHolder()->cancel();
    EditorTest::TearDown();
}

CommentLabel* CommentTest::add(int x, int y, GraphicsScene* in)
{
    return addFake<CommentLabel>(in ? in : scene(), x, y);
}

void CommentTest::change(CommentLabel* comment, std::function<void(CommentLabelProperties&)> const& edit)
{
    CommentLabelProperties p = comment->properties();
    edit(p);
    comment->setProperties(p);
}

QFontMetrics CommentTest::defaultMetrics()
{
    QFont font("Arial");
    font.setPixelSize(16);
    return QFontMetrics(font);
}

QImage renderAlone(QGraphicsItem* item, QPoint const& origin, QSize const& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(origin);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    return image;
}
