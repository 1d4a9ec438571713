/*
 * Supplies the input-specific answers behind the common composite pin interface: its side of the
 * block, its texts, its default name and its counterparts inside. The inner scene is read afresh
 * on each request for counterparts, so no list of them has to be kept in step here.
 */
#include "CompositeIn.h"

#include "Composite.h"
#include "CompositeSideTexts.h"
#include "InternalInput.h"

#include "editor/GraphicsScene.h"

CompositeIn::CompositeIn(Composite* composite)
    : AbstractCompositePin(composite)
{
}

CompositeSideInfo const& CompositeIn::sideStaticInfo()
{
    // Built on the first call and shared by all inputs. The macro marks the literals for
    // translation under the GraphicsScene context without translating them here.
    static CompositeSideTexts const info({
        QT_TRANSLATE_NOOP("GraphicsScene", "Переименовать вход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Вход с таким именем уже существует."),
        0,
        QT_TRANSLATE_NOOP("GraphicsScene", "Переименовать вход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить один вход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить несколько входов ниже..."),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить несколько входов ниже"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить один вход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить несколько входов..."),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить несколько входов"),
    });
    return info;
}

bool CompositeIn::isSource() const
{
    return false;
}

void CompositeIn::appendActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (!isSceneEditable())
        return;
    appendActionsCreateItemIn(menu, event);
    appendActionToggleInversion(menu, event);
}

CompositeSide* CompositeIn::side() const
{
    return composite()->inputSide();
}

QString CompositeIn::defaultName() const
{
    // The placeholder stays open for a number.
    return GraphicsScene::tr("Вход %1");
}

QVector<InternalPinItem*> CompositeIn::internalPins() const
{
    QVector<InternalPinItem*> result;
    for (InternalInput* item : composite()->innerScene()->internalInputItems())
        result.append(item);
    return result;
}
