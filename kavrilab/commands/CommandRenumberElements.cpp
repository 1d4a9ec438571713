/*
 * Works out the blocks' order once, in the constructor, and stores it per editable scene along
 * with each block's old number; execute, redo and undo then just write numbers from those lists.
 * The order starts from the id paths of the compiled program, each walked from the top scene down,
 * and blocks that no path reached are appended after it. The ids in the paths are looked up by the
 * blocks' current numbers, so the lists must be complete before a number changes.
 */
#include "CommandRenumberElements.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractBlock.h"
#include "simulator/LowLevelSimulator.h"

#include <QTemporaryFile>

#include <memory>

CommandRenumberElements::CommandRenumberElements(Diagram* diagram)
{
    GraphicsScene* top = diagram->scene();
    QVector<GraphicsScene*> const scenes = top->mutableSceneTree();
    RenumberContext context;
    collectBlocks(context, scenes);

    QList<LowLevelSimulator::IdPath> paths;
    {
        // The simulator gets the file by name, so the file object must live until the paths are
        // read.
        std::unique_ptr<QTemporaryFile> file = diagram->writeTemporary();
        paths = LowLevelSimulator(file->fileName(), diagram->simulatorOptions()).elementIdPaths();
    }
    for (LowLevelSimulator::IdPath const& path : paths)
        followPath(context, top, path);
    appendRemaining(context, scenes);
    buildLists(context, scenes);
}

bool CommandRenumberElements::execute()
{
    bool changed = false;
    for (QList<NumberedBlock> const& list : lists) {
        // Counting restarts in each scene: blocks that had 3, 1, 2 in evaluation order become 1,
        // 2, 3.
        quint16 next = 1;
        for (NumberedBlock const& entry : list) {
            BlockIdNumber const number(next++);
            changed = changed || number != entry.second;
            entry.first->setIdNumber(number);
        }
    }
    return changed;
}

void CommandRenumberElements::redo()
{
    execute();
}

void CommandRenumberElements::undo()
{
    for (QList<NumberedBlock> const& list : lists) {
        for (NumberedBlock const& entry : list)
            entry.first->setIdNumber(entry.second);
    }
}

QVector<AbstractComponent*> CommandRenumberElements::components() const
{
    return {};
}

void CommandRenumberElements::collectBlocks(RenumberContext& context, QVector<GraphicsScene*> const& scenes)
{
    for (GraphicsScene* scene : scenes) {
        QSet<AbstractBlock*>& remaining = context.remaining[scene];
        for (AbstractBlock* block : scene->blocks())
            remaining.insert(block);
    }
}

void CommandRenumberElements::followPath(RenumberContext& context, GraphicsScene* top,
                                         QList<unsigned short> const& path)
{
    GraphicsScene* scene = top;
    // For the path 2, 5 this records block 2 of the top scene, enters that block's child scene and
    // records block 5 there.
    for (unsigned short id : path) {
        BlockIdNumber const number(id);
        recordBlock(context, scene->blockById(number));
        scene = scene->childScene(number);
        if (!scene)
            return;
    }
}

void CommandRenumberElements::recordBlock(RenumberContext& context, AbstractBlock* block)
{
    if (!block)
        return;
    // Only the first occurrence counts: a composite goes where its first evaluated block is.
    GraphicsScene* scene = block->graphicsScene();
    // The removal both tests and marks: it succeeds once per block, so later paths through the
    // same composite add nothing.
    if (context.remaining[scene].remove(block))
        context.ordered[scene].append(block);
}

void CommandRenumberElements::appendRemaining(RenumberContext& context, QVector<GraphicsScene*> const& scenes)
{
    // In the scene's own order rather than the set's, so that the same diagram always gets the
    // same numbers.
    for (GraphicsScene* scene : scenes) {
        QSet<AbstractBlock*> const& remaining = context.remaining[scene];
        QList<AbstractBlock*>& ordered = context.ordered[scene];
        for (AbstractBlock* block : scene->blocks()) {
            if (remaining.contains(block))
                ordered.append(block);
        }
    }
}

void CommandRenumberElements::buildLists(RenumberContext const& context, QVector<GraphicsScene*> const& scenes)
{
    for (GraphicsScene* scene : scenes) {
        // Blocks of a scene that is not editable were ordered too, but without a list here their
        // numbers are never written.
        if (!scene->isEditable())
            continue;
        QList<NumberedBlock> list;
        for (AbstractBlock* block : context.ordered.value(scene))
            list.append({block, block->idNumber()});
        lists.push_back(list);
    }
}
