/*
 * Makes a composite pin act as a source: it belongs to the output side, offers the output variants
 * of the creation actions, and finds its counterparts among the inner scene's internal outputs.
 * The block's context menu reads the source flag to tell which side a clicked pin belongs to.
 */
#include "CompositeOut.h"

#include "Composite.h"
#include "CompositeSideTexts.h"
#include "InternalOutput.h"

#include "editor/GraphicsScene.h"

CompositeOut::CompositeOut(Composite* composite)
    : AbstractCompositePin(composite)
{
}

CompositeSideInfo const& CompositeOut::sideStaticInfo()
{
    // A function-local static, so the texts are set up once, on first use; they are stored
    // untranslated.
    static CompositeSideTexts const info({
        QT_TRANSLATE_NOOP("GraphicsScene", "Переименовать выход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Выход с таким именем уже существует."),
        1,
        QT_TRANSLATE_NOOP("GraphicsScene", "Переименовать выход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить один выход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить несколько выходов ниже..."),
        QT_TRANSLATE_NOOP("GraphicsScene", "Удалить несколько выходов ниже"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить один выход"),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить несколько выходов..."),
        QT_TRANSLATE_NOOP("GraphicsScene", "Добавить несколько выходов"),
    });
    return info;
}

bool CompositeOut::isSource() const
{
    return true;
}

void CompositeOut::appendActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    if (!isSceneEditable())
        return;
    appendActionsCreateItemOut(menu, event);
    appendActionToggleInversion(menu, event);
}

CompositeSide* CompositeOut::side() const
{
    return composite()->outputSide();
}

QString CompositeOut::defaultName() const
{
    return GraphicsScene::tr("Выход %1");
}

QVector<InternalPinItem*> CompositeOut::internalPins() const
{
    QVector<InternalPinItem*> result;
    // Copied one by one because a vector of derived pointers does not convert to a vector of base
    // pointers.
    for (InternalOutput* item : composite()->innerScene()->internalOutputItems())
        result.append(item);
    return result;
}
