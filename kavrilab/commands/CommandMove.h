#pragma once

#include "AbstractCommandMove.h"
#include "UndoCommands.h"

#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class AbstractPin;
class AbstractWire;
class HorWire;
class VerWire;
class WireLabel;

// The drag of the selection, of one wire or of one wire label. It changes the diagram live while
// the pointer moves: dragged items keep their start position plus the grid-rounded offset; wires
// on dragged pins, their labels and terminals joined straight to those pins follow; pins that
// stay behind on a wire that moves are cut from it and joined back through a new stub and a new
// vertical joint. The first execution repairs every wire group the drag touched; undo and redo
// replay the recorded steps. Destroying a drag that was never executed puts everything back.
class CommandMove : public AbstractCommandMove {
public:
    // A position of a component as `positionX` and `positionY` report it.
    struct Item {
        AbstractComponent* component;
        int x;
        int y;
    };

    using RigidMove = std::function<void(Item const&, int dx, int dy)>;
    using FollowerMove = std::function<void(Item const&)>;

    // Exchanges every component's position with the recorded one.
    class Subcommand : public AbstractUndoableCommand {
    public:
        void redo() override;
        void undo() override;
        virtual void swap();

        QVector<Item> items;
    };

    // What the constructors gather for `init`, and what `init` hands back. The lists hold each
    // entry once; their order is the order in which items are recorded.
    struct InitData {
        QVector<AbstractComponent*> moved;
        // Their pins that stay behind are cut off and the joints move with the drag.
        QVector<HorWire*> horizontalWires;
        // Their groups are repaired in any case.
        QVector<AbstractWire*> repairWires;
        QVector<AbstractPin*> movedPins;
        // Empty means the offset of both coordinates.
        RigidMove moveFunction;

        std::unique_ptr<Subcommand> subcommand;
        QVector<AbstractWire*> affectedWires;
        std::vector<RigidMove> rigidFunctions;
        std::vector<FollowerMove> followerFunctions;
        int rigidCount = -1;
    };

    // The selection of the scene.
    CommandMove(int x, int y, GraphicsScene* scene);
    // The wire and its labels, only vertically.
    CommandMove(int x, int y, HorWire* wire);
    // The wire and its labels, only horizontally.
    CommandMove(int x, int y, VerWire* wire);
    CommandMove(int x, int y, WireLabel* label);
    ~CommandMove() override;

    // Records the positions and the followers and cuts off the pins that stay behind, each cut
    // recorded in `commands`.
    static void init(UndoCommands& commands, InitData& data);

    void redo() override;
    void undo() override;
    // The dragged items, without followers and new joints.
    QVector<AbstractComponent*> components() const override;
    void moveTo(int x, int y) override;
    bool hasChanged() const override;

private:
    // Present from construction until the first execution.
    struct DragState {
        int startX;
        int startY;
        QVector<AbstractWire*> affectedWires;
        std::vector<RigidMove> rigidFunctions;
        std::vector<FollowerMove> followerFunctions;
    };

    CommandMove(int x, int y, InitData&& data);
    void repairAffectedWires();

    std::unique_ptr<DragState> drag;
    UndoCommands commands;
    Subcommand* subcommand = nullptr;
    int rigidCount = -1;
};
