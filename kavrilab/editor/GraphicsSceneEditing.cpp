// The editing entry points of a scene: each builds one command and pushes it.
#include "GraphicsScene.h"

#include "Diagram.h"

#include "commands/CommandAdjustSceneFrame.h"
#include "commands/CommandCreateComponent.h"
#include "commands/CommandDelete.h"
#include "commands/PastingCommand.h"
#include "filefailure/FileFailureCarrier.h"
#include "items/AbstractPinHolder.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "kfd/KfdFileIO.h"
#include "kfd/KfdReader.h"
#include "settings/Settings.h"

#include <QVariant>

#include <cmath>

namespace {

template <class T>
void createSceneItem(GraphicsScene* scene, QPointF const& position)
{
    scene->pushCommand(std::make_unique<CommandCreateComponent>(std::make_unique<T>(scene), position));
}

// Halves go up: 12.5 gives 13 and -12.5 gives -12.
int roundHalfUp(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

} // namespace

void GraphicsScene::setFrameSize(unsigned short width, unsigned short height)
{
    // An unchanged size would still be stored and would leave an empty step in the history.
    if (width == frameWidth() && height == frameHeight())
        return;
    pushCommand(std::make_unique<CommandAdjustSceneFrame>(this, QRect(0, 0, width, height)));
}

void GraphicsScene::adjustFrame()
{
    QRect const fitted = fittedFrameRect();
    if (fitted == frameRect())
        return;
    pushCommand(std::make_unique<CommandAdjustSceneFrame>(this, fitted));
}

void GraphicsScene::createConstant(QPointF const& position)
{
    createSceneItem<Constant>(this, position);
}

void GraphicsScene::createInputAddress(QPointF const& position)
{
    createSceneItem<InputAddress>(this, position);
}

void GraphicsScene::createOutputAddress(QPointF const& position)
{
    createSceneItem<OutputAddress>(this, position);
}

void GraphicsScene::createInternalInput(QPointF const& position)
{
    createSceneItem<InternalInput>(this, position);
}

void GraphicsScene::createInternalOutput(QPointF const& position)
{
    createSceneItem<InternalOutput>(this, position);
}

void GraphicsScene::createCommentLabel(QPointF const& position)
{
    createSceneItem<CommentLabel>(this, position);
}

void GraphicsScene::createComposite(QPointF const& position)
{
    requireNestingRoom(1);
    auto composite = std::make_unique<Composite>(this);
    composite->setIdNumber(unusedBlockIds(1).value(0));
    composite->setName(generateUniqueCompositeName());
    // Part of the new block, made before any command exists, so not a step of its own.
    composite->inputSide()->createPins(1)->insertAtEnd();
    composite->outputSide()->createPins(1)->insertAtEnd();
    pushCommand(std::make_unique<CommandCreateComponent>(std::move(composite), position));
}

void GraphicsScene::createElement(unsigned short type, QPointF const& position)
{
    auto element = std::make_unique<Element>(type, this);
    element->setIdNumber(unusedBlockIds(1).value(0));
    pushCommand(std::make_unique<CommandCreateComponent>(std::move(element), position));
}

void GraphicsScene::createElement(QPointF const& position, QVariant const& type)
{
    createElement(static_cast<unsigned short>(type.toUInt()), position);
}

void GraphicsScene::deleteSelection()
{
    pushCommand(std::make_unique<CommandDelete>(this));
}

void GraphicsScene::paste(QByteArray const& body, int x, int y, EditingQuestions* questions)
{
    // Asked before the body is read, which would refuse a fragment nested too deep for this level
    // as a damaged one.
    requireNestingRoom(KfdReader::readNestingDepth(body));
    pushCommand(std::make_unique<PastingCommand>(this, body, x, y, questions));
}

void GraphicsScene::insertKfbFile(QString const& path, QPointF const& position)
{
    QByteArray const body = KfdFileIO::read(path, nullptr);
    locatingFailuresAt(path, [&] { paste(body, roundHalfUp(position.x()), roundHalfUp(position.y()), nullptr); });
    owner->settings()->addRecentKfbFile(path);
}
