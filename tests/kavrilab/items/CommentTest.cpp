#include "CommentTest.h"

#include "commands/MoveState.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

void CommentTest::TearDown()
{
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

bool CommentTest::opensDialog(std::function<void()> const& run)
{
    bool opened = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    guard.start(10);
    run();
    return opened;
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
