#pragma once

#include "AbstractComponentWithPins.h"
#include "AbstractPin.h"
#include "CloningMap.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QLine>
#include <QLineF>
#include <QRectF>

#include <functional>
#include <memory>

class ConstantGeometry;
class QCryptographicHash;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QGraphicsSceneMouseEvent;
class QMenu;
class QPainter;

// A component that is its own pin: a terminal. A horizontal wire attaches to the item itself, as
// it would to a block pin; the connection point is the item position.
class AbstractPinComponent : public AbstractComponentWithPins, public AbstractPin {
public:
    AbstractPinComponent();

    void setPosition(int x, int y) override;
    int positionX() const override;
    int positionY() const override;
    // The copy points at this terminal's wire, without being in its pin list, until `mapPointers`
    // runs.
    void mapPointers(CloningMap const& map) override;

    // Takes the pin out of its wire, or puts it back, when the predicate accepts that wire; the
    // pin keeps its pointer to the wire either way.
    LinkPlaces unlinkIf(std::function<bool(AbstractComponent*)> const& pred) override;
    void relinkIf(std::function<bool(AbstractComponent*)> const& pred, LinkPlaces const& places) override;
    // The one pin, the item's own.
    QVector<AbstractPin*> pins() const override;

    void setWire(HorWire* wire) override;
    HorWire* wire() const override;
    // Leaves whatever wire the terminal holds; the argument is not consulted.
    void disconnect(HorWire* wire) override;
    // A terminal with a wire has a value label.
    bool hasSimulatorLabel() const override;
    AbstractPin* counterpart(CloningMap const& map) const override;
    int pinX() const override;
    int pinY() const override;
    AbstractComponent* component() const override;
    bool isPinComponent() const override;
    // The item's state digest.
    QByteArray pinKey() const override;

    // A double click that edits the terminal: in an editable scene, the left button alone, no
    // modifier or Ctrl alone.
    bool isEditDoubleClick(QGraphicsSceneMouseEvent const* event) const;
    // The scene is the diagram's top level, the inside of no composite.
    bool isInTopLevelScene() const;

    // The context menu of an idle diagram.
    virtual void fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event) = 0;

    // In item coordinates, the connection point at the origin.
    virtual QLine stubLine() const = 0;
    // The stub half a pixel up: the line a hairline draws it on below half scale.
    QLineF thinStubLine() const;
    // The fill of the box.
    virtual QColor fillColor() const = 0;

protected:
    // Feeds the position to the digest, x then y, four bytes each.
    void addPosition(QCryptographicHash& digest) const;

    // A new terminal of class T for the scene, recorded in the map as the copy of this one.
    template <class T>
    std::unique_ptr<T> recordedCopy(CloningMap& map, GraphicsScene* scene) const
    {
        auto copy = std::make_unique<T>(scene);
        map.record<AbstractComponent>(this, copy.get());
        return copy;
    }
    // "Добавить константу", in an editable scene while the terminal has no wire: a constant to
    // drive an output without wire.
    void appendAddConstantAction(QMenu* menu, QGraphicsSceneEvent const* event);
    // Gives the copy this terminal's position and wire.
    void copyPlaceAndWireTo(AbstractPinComponent& copy) const;

    // The stub in the item colour, a hairline on `thinStubLine` below half scale. Above a third of
    // the scale the outline drawn by `drawOutline` with the pen and the fill set, and the text of
    // `box` in `textColor` from `textLeft`; below that just `body` filled. Last the unconnected mark.
    void paintTerminal(QPainter* painter, ConstantGeometry const& box, QRectF const& body, int textLeft,
                       QColor const& textColor, std::function<void()> const& drawOutline);

    // A press on the pin's mark may start or end a wire; otherwise the component's own selection
    // and drag while the diagram is idle. Exceptions go to the window of the event.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    // While simulating, the simulation menu of the terminal's wire (none without a wire);
    // otherwise `showEditingMenu`.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    // The menu of `fillEditingMenu` while the diagram is idle; otherwise the event goes on.
    void showEditingMenu(QGraphicsSceneContextMenuEvent* event);
    // A double click first ends a wire being drawn here; else, in an idle diagram, an edit double
    // click runs `edit` when `mayEdit` allows it. Exceptions go to the window of the event.
    void handleEditDoubleClick(QGraphicsSceneMouseEvent* event, std::function<bool()> const& mayEdit,
                               std::function<void()> const& edit);
    // The same for a register or composite terminal, whose wire takes the double click while
    // simulating (watch point, forcing); without a wire, or when the wire does not take it, the
    // event goes on.
    void handleTerminalDoubleClick(QGraphicsSceneMouseEvent* event, std::function<bool()> const& mayEdit,
                                   std::function<void()> const& edit);

private:
    void handleDoubleClick(QGraphicsSceneMouseEvent* event, bool simulationOnWire,
                           std::function<bool()> const& mayEdit, std::function<void()> const& edit);

    Cells::ValueCell<int> x{0};
    Cells::ValueCell<int> y{0};
    Cells::ValueCell<HorWire*> attachedWire{nullptr};
    Cells::FormulaCell<QLineF> thinStub;
};
