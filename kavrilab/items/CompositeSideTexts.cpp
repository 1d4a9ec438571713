/*
 * Translates a side's texts through GraphicsScene::tr on each call and keeps no translated string,
 * so a change of translator shows at the next call. The minimum pin count is handed out as it was
 * given.
 */
#include "CompositeSideTexts.h"

#include "editor/GraphicsScene.h"

CompositeSideTexts::CompositeSideTexts(Sources const& sources)
    : sources(sources)
{
}

QString CompositeSideTexts::renameDialogTitle() const
{
    // The argument is a variable, so lupdate cannot collect the text from this call; the literal
    // has to be marked for translation where it is written.
    return GraphicsScene::tr(sources.renameDialogTitle);
}

QString CompositeSideTexts::nameExistsMessage() const
{
    return GraphicsScene::tr(sources.nameExistsMessage);
}

int CompositeSideTexts::minPinCount() const
{
    return sources.minPinCount;
}

QString CompositeSideTexts::renameActionText() const
{
    return GraphicsScene::tr(sources.renameAction);
}

QString CompositeSideTexts::removeOneActionText() const
{
    return GraphicsScene::tr(sources.removeOneAction);
}

QString CompositeSideTexts::removeSeveralActionText() const
{
    return GraphicsScene::tr(sources.removeSeveralAction);
}

QString CompositeSideTexts::removeSeveralDialogTitle() const
{
    return GraphicsScene::tr(sources.removeSeveralDialogTitle);
}

QString CompositeSideTexts::addOneActionText() const
{
    return GraphicsScene::tr(sources.addOneAction);
}

QString CompositeSideTexts::addSeveralActionText() const
{
    return GraphicsScene::tr(sources.addSeveralAction);
}

QString CompositeSideTexts::addSeveralDialogTitle() const
{
    return GraphicsScene::tr(sources.addSeveralDialogTitle);
}
