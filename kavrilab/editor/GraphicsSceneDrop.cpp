// Dropping element box items on a scene: the drag carries the role map of the dragged item, whose
// kind key and number say what to create.
#include "GraphicsScene.h"

#include "Diagram.h"

#include "settings/AsynchronousCursor.h"
#include "settings/Settings.h"

#include <QDataStream>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace {

// The encoding in which Qt's item views hand their items to a drag.
QString const sceneDropItemListFormat = QStringLiteral("application/x-qabstractitemmodeldatalist");
constexpr int sceneDropKeyRole = Qt::UserRole;
constexpr int sceneDropNumberRole = Qt::UserRole + 1;

} // namespace

QMap<int, QVariant> GraphicsScene::paletteItemData(QGraphicsSceneDragDropEvent const* event)
{
    QMimeData const* mime = event->mimeData();
    if (!mime || !mime->hasFormat(sceneDropItemListFormat))
        return {};
    QByteArray const encoded = mime->data(sceneDropItemListFormat);
    QDataStream stream(encoded);
    int row = 0;
    int column = 0;
    QMap<int, QVariant> roles;
    stream >> row >> column >> roles;
    // A cut record is no item.
    if (stream.status() != QDataStream::Ok)
        return {};
    return roles;
}

void GraphicsScene::dropPaletteItem(QGraphicsSceneDragDropEvent const* event)
{
    QMap<int, QVariant> const roles = paletteItemData(event);
    QString const key = roles.value(sceneDropKeyRole).toString();
    QPointF const position = event->scenePos();
    unselectAll();
    if (key == QLatin1String("label"))
        createCommentLabel(position);
    else if (key == QLatin1String("reg-in"))
        createInputAddress(position);
    else if (key == QLatin1String("reg-out"))
        createOutputAddress(position);
    else if (key == QLatin1String("comp-in"))
        createInternalInput(position);
    else if (key == QLatin1String("comp-out"))
        createInternalOutput(position);
    else if (key == QLatin1String("const"))
        createConstant(position);
    else if (key == QLatin1String("element"))
        createElement(position, roles.value(sceneDropNumberRole));
    else if (key == QLatin1String("composite"))
        createComposite(position);
    else if (key.startsWith(QLatin1String("composite-"))) {
        Settings* settings = owner->settings();
        QStringList paths;
        if (key == QLatin1String("composite-recent"))
            paths = settings->BlockBox.RecentKfbFilePaths.get();
        else if (key == QLatin1String("composite-favorite"))
            paths = settings->BlockBox.FavoriteKfbFilePaths.get();
        if (paths.isEmpty())
            return;
        int const index = roles.value(sceneDropNumberRole).toInt();
        if (index >= 0 && index < paths.size()) {
            // Reading and pasting a large block takes a moment.
            AsynchronousCursor::setWaitCursor();
            insertKfbFile(paths.at(index), position);
        }
    }
}

void GraphicsScene::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!canDropFromElementBox(event)) {
        event->setAccepted(false);
        return;
    }
    // A copy, so that the element box keeps its item.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void GraphicsScene::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (canDropFromElementBox(event)) {
        // Accepted again on every move: the view takes a move that nobody accepts as a refusal.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        QGraphicsScene::dragMoveEvent(event);
    }
}

void GraphicsScene::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    try {
        if (canDropFromElementBox(event))
            dropPaletteItem(event);
        else
            QGraphicsScene::dropEvent(event);
    } catch (...) {
        handleCurrentException(event, QString());
    }
}
