#pragma once

#include "AbstractBlock.h"
#include "AbstractPinSide.h"
#include "ElementIn.h"
#include "ElementOut.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QGraphicsItem>
#include <QVector>

class QGraphicsSceneContextMenuEvent;

// The place of an element in the simulator's evaluation order.
using ElementSimOrderNumber = quint16;

// A block of the library of element types. Its pins are fixed when it is made: the type table
// gives the counts and the width of a new element, a file may give others, which the element keeps.
class Element : public AbstractBlock {
public:
    // A side of fixed pins, which it owns.
    template <class T>
    class Side : public AbstractPinSide {
    public:
        Side(Element* element, int count)
            : element(element)
        {
            for (int i = 0; i < count; ++i)
                list.append(new T(element));
        }
        ~Side() override { qDeleteAll(list); }

        AbstractBlock* block() const override { return element; }
        QVector<AbstractBlockPin*> pins() const override
        {
            QVector<AbstractBlockPin*> result;
            result.reserve(list.size());
            for (T* pin : list)
                result.append(pin);
            return result;
        }
        QVector<T*> const& typedPins() const { return list; }

    private:
        Element* element;
        QVector<T*> list;
    };

    Element(unsigned short type, int inputs, int outputs, int width, GraphicsScene* scene);
    // With the type table's width and pin counts.
    Element(unsigned short type, GraphicsScene* scene);
    ~Element() override;

    enum { Type = QGraphicsItem::UserType + 1 };
    int type() const override;

    // Tracked reads.
    unsigned short elementType() const;
    ElementSimOrderNumber simOrderNumber() const;
    void setSimOrderNumber(ElementSimOrderNumber n);

    void appendEditingActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);
    void appendSimulationActions(QMenu* menu, QGraphicsSceneContextMenuEvent const* event);

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    void mapPointers(CloningMap const& map) override;
    // Leaves out the title, the order number and the breakpoint.
    QByteArray hash() const override;

    AbstractPinSide* inputSide() override;
    AbstractPinSide* outputSide() override;
    AbstractPinSide const* inputSide() const override;
    AbstractPinSide const* outputSide() const override;
    int firstPinOffsetY() const override;
    int headerHeight() const override;
    int titleCellHeight() const override;
    int maxSidePinCount() const override;
    QString titleText() const override;
    QString simOrderText() const override;

    Side<ElementIn> const& inputs() const { return *inputPins; }
    Side<ElementOut> const& outputs() const { return *outputPins; }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void toggleBreakpoint();

    std::unique_ptr<Side<ElementIn>> inputPins;
    std::unique_ptr<Side<ElementOut>> outputPins;
    Cells::ValueCell<unsigned short> typeCell;
    Cells::ValueCell<ElementSimOrderNumber> orderNumber{0};
    Cells::FormulaCell<QString> title;
};
