#include "PastingCommand.h"

#include "EditingQuestions.h"

#include "editor/GraphicsScene.h"
#include "editor/UniqueName.h"
#include "items/AbstractBlock.h"
#include "items/AbstractWireLabel.h"
#include "items/GridHelpers.h"
#include "items/HorWire.h"
#include "items/ItemRects.h"
#include "kfd/KfdReader.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

unsigned short pastingGrownSide(unsigned short current, qint64 needed)
{
    return std::max<unsigned short>(current,
                                    static_cast<unsigned short>(std::clamp<qint64>(needed, 0, 0xFFFF)));
}

} // namespace

PastingCommand::PastingCommand(GraphicsScene* scene, QByteArray const& body, int x, int y,
                               EditingQuestions* questions)
    : targetScene(scene)
    , pasted(KfdReader::read(body, scene).items)
{
    try {
        frameWidth = scene->frameWidth();
        frameHeight = scene->frameHeight();
        numberBlocks();
        renameNets(questions);
        placeAt(x, y);
    } catch (...) {
        deletePasted();
        throw;
    }
}

PastingCommand::~PastingCommand()
{
    if (ownsItems)
        deletePasted();
}

void PastingCommand::redo()
{
    exchangeFrame();
    for (AbstractComponent* c : pasted)
        c->addToScene();
    ownsItems = false;
}

void PastingCommand::undo()
{
    for (AbstractComponent* c : pasted)
        c->removeFromScene();
    exchangeFrame();
    ownsItems = true;
}

GraphicsScene* PastingCommand::scene() const
{
    return targetScene;
}

QVector<AbstractComponent*> PastingCommand::components() const
{
    return pasted;
}

void PastingCommand::numberBlocks()
{
    // Always new numbers, whether the old ones collide or not: a block's number must be unique in
    // its scene, and the scene cannot tell a pasted block from one that was there.
    QVector<AbstractBlock*> blocks;
    for (AbstractComponent* c : pasted) {
        if (auto* block = dynamic_cast<AbstractBlock*>(c))
            blocks.append(block);
    }
    QVector<BlockIdNumber> const ids = targetScene->unusedBlockIds(blocks.size());
    for (int i = 0; i < std::min(blocks.size(), ids.size()); ++i)
        blocks[i]->setIdNumber(ids[i]);
}

void PastingCommand::renameNets(EditingQuestions* questions)
{
    QSet<QString> taken = targetScene->wireLabelTexts();
    QVector<AbstractWireLabel*> const labels = pastedLabels();
    QVector<AbstractWireLabel*> clashing;
    for (AbstractWireLabel* label : labels) {
        if (taken.contains(label->text()))
            clashing.append(label);
    }
    if (clashing.isEmpty() || !questions || !questions->askRenamePastedNets())
        return;
    // A new name must not be one the fragment uses itself, nor one given to another of its names,
    // or two nets of the fragment would become one. Labels that shared a name still share one.
    for (AbstractWireLabel* label : labels)
        taken.insert(label->text());
    QHash<QString, QString> newNames;
    for (AbstractWireLabel* label : clashing) {
        QString const old = label->text();
        auto found = newNames.constFind(old);
        if (found == newNames.constEnd()) {
            QString const name =
                makeUniqueName(old, [&taken](QString const& n) { return taken.contains(n); });
            taken.insert(name);
            found = newNames.insert(old, name);
        }
        label->setText(*found);
    }
}

QVector<AbstractWireLabel*> PastingCommand::pastedLabels() const
{
    QVector<AbstractWireLabel*> labels;
    for (AbstractComponent* c : pasted) {
        if (auto* label = dynamic_cast<AbstractWireLabel*>(c))
            labels.append(label);
    }
    return labels;
}

void PastingCommand::placeAt(int x, int y)
{
    QRect const r = itemsAlignedRect(pasted);
    // The fragment comes from the clipboard of any program, so its coordinates may lie anywhere in
    // int's range: the shift to the paste point is worked out in 64 bits.
    qint64 const left = floorToStep(r.left(), gridStep());
    qint64 const top = floorToStep(r.top(), gridStep());
    // No scene can hold a wider or higher fragment; refused before anything is moved.
    if (r.right() - left >= GraphicsScene::largestLevelSize
        || r.bottom() - top >= GraphicsScene::largestLevelSize)
        throw GraphicsScene::ExceptionGeometriesOutOfLimits();
    int const targetX = x > 0 ? ceilToStep(x, gridStep()) : 0;
    int const targetY = y > 0 ? ceilToStep(y, gridStep()) : 0;
    qint64 const dx = targetX - left;
    qint64 const dy = targetY - top;
    for (AbstractComponent* c : pasted)
        c->setPosition(static_cast<int>(c->positionX() + dx), static_cast<int>(c->positionY() + dy));
    frameWidth = pastingGrownSide(frameWidth, targetX + (r.right() - left) + 1);
    frameHeight = pastingGrownSide(frameHeight, targetY + (r.bottom() - top) + 1);
}

void PastingCommand::exchangeFrame()
{
    unsigned short const previousWidth = targetScene->frameWidth();
    unsigned short const previousHeight = targetScene->frameHeight();
    targetScene->setFrameWidth(frameWidth);
    targetScene->setFrameHeight(frameHeight);
    frameWidth = previousWidth;
    frameHeight = previousHeight;
}

void PastingCommand::deletePasted()
{
    // As a scene deletes its items: every link among them is taken off first, so that no item
    // points at a deleted one at any moment.
    for (AbstractWireLabel* label : pastedLabels())
        label->detach();
    for (AbstractComponent* c : pasted) {
        if (auto* wire = dynamic_cast<HorWire*>(c))
            wire->unlinkIf([](AbstractComponent*) { return true; });
    }
    qDeleteAll(pasted);
    pasted.clear();
}
