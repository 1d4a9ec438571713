#pragma once

#include "AbstractCommandMove.h"
#include "UndoCommands.h"

#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class AbstractCompositePin;
class AbstractPin;
class AbstractWire;
class CompositeSide;
class HorWire;
class VerWire;
class WireLabel;

// The drag of the selection, of one wire, of one wire label or of one composite pin along its side.
// It changes the diagram live while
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
    // The pin to another place on its side, one place for every pin pitch of pointer movement;
    // every wire on the side follows its pin.
    CommandMove(int x, int y, AbstractCompositePin* pin);
    ~CommandMove() override;

    // Inserting pins into a side or deleting pins from it: the pins below the change are moved
    // pins, so their wires follow them and the touched wire groups are repaired.
    class PinCommand;
    static std::unique_ptr<AbstractSceneCommand> insertPin(CompositeSide* side, int index);
    static std::unique_ptr<AbstractSceneCommand> insertPins(CompositeSide* side, int index, int count);

    // Records the positions and the followers and cuts off the pins that stay behind, each cut
    // recorded in `commands`.
    static void init(UndoCommands& commands, InitData& data);

    void redo() override;
    void undo() override;
    // The dragged items, without followers and new joints; for a pin drag, the pin's block.
    QVector<AbstractComponent*> components() const override;
    // Where every recorded item now is: the dragged items, their followers and the joints of the
    // pins left behind.
    std::optional<QVector<QRectF>> reachedRects() const override;
    void moveTo(int x, int y) override;
    bool hasChanged() const override;
    QCursor cursor() const override;

private:
    // Present from construction until the first execution.
    struct DragState {
        DragState() = default;
        DragState(DragState const&) = delete;
        DragState& operator=(DragState const&) = delete;
        // Clears the moving pin's flag.
        ~DragState();

        // The rigid items at their recorded positions plus the offset, then the followers.
        void follow(QVector<Item> const& items, int dx, int dy) const;
        // Each group of joined wires once, through the first of its wires met.
        void repairAffectedWires(UndoCommands& commands) const;

        int startX = 0;
        int startY = 0;
        QVector<AbstractWire*> affectedWires;
        std::vector<RigidMove> rigidFunctions;
        std::vector<FollowerMove> followerFunctions;
        AbstractCompositePin* movingPin = nullptr;
    };

    // A pin drag's pin and the place it had when the drag started (the index swap keeps it up).
    struct PinMove {
        AbstractCompositePin* pin;
        int index;
    };

    CommandMove(int x, int y, InitData&& data, std::unique_ptr<PinMove> pinMove = nullptr);
    void reorderPin(int y);

    std::unique_ptr<DragState> drag;
    std::unique_ptr<PinMove> pinMove;
    UndoCommands commands;
    Subcommand* subcommand = nullptr;
    int rigidCount = -1;
};

// Deleting one pin or `count` pins from place index of a composite side, with the pins below
// moving up.
std::unique_ptr<AbstractSceneCommand> createRemovePinCommand(CompositeSide* side, int index);
std::unique_ptr<AbstractSceneCommand> createRemovePinsCommand(CompositeSide* side, int index, int count);
