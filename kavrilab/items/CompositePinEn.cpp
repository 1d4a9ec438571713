/*
 * Answers name queries with a translated constant instead of stored text.
 */
#include "CompositePinEn.h"

#include "editor/GraphicsScene.h"

QString CompositePinEn::name() const
{
    return GraphicsScene::tr("EN");
}
