#pragma once

#include "AbstractSceneCommand.h"

#include "items/BlockIdNumber.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <utility>
#include <vector>

class AbstractBlock;
class Diagram;
class GraphicsScene;

// Numbers the blocks of every editable scene 1, 2, 3, ... in the order in which the compiled
// program evaluates them, so that reading a scene by its numbers follows its evaluation. The order
// comes from compiling the diagram in the simulator; a composite takes the place of the first
// block evaluated inside it, and blocks that are never evaluated come last. Numbers inside a
// locked composite stay as they are. The command names no components: pushing it moves neither
// the view nor the selection.
class CommandRenumberElements : public AbstractSceneCommand {
public:
    // Compiles the diagram; throws the exceptions of writing its temporary file and of the
    // simulator, and then the diagram is unchanged.
    explicit CommandRenumberElements(Diagram* diagram);

    // False when every block already had its number: then the history keeps no entry.
    bool execute() override;
    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    // The scenes' blocks while their order is found.
    struct RenumberContext {
        QHash<GraphicsScene*, QSet<AbstractBlock*>> remaining;
        QHash<GraphicsScene*, QList<AbstractBlock*>> ordered;
    };
    // A block and the number it had before the command.
    using NumberedBlock = std::pair<AbstractBlock*, BlockIdNumber>;

    static void collectBlocks(RenumberContext& context, QVector<GraphicsScene*> const& scenes);
    static void followPath(RenumberContext& context, GraphicsScene* top, QList<unsigned short> const& path);
    static void recordBlock(RenumberContext& context, AbstractBlock* block);
    static void appendRemaining(RenumberContext& context, QVector<GraphicsScene*> const& scenes);
    void buildLists(RenumberContext const& context, QVector<GraphicsScene*> const& scenes);

    // One list per editable scene, in the new order: a block's new number is its position plus one.
    std::vector<QList<NumberedBlock>> lists;
};
