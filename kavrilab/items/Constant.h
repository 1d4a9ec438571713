#pragma once

#include "AbstractDbItem.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include "settings/NumeralSystem.h"

#include <QColor>
#include <QLine>
#include <QLineF>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QMenu;

// The numeral system a typed-in constant was entered in, by its reserved id; every other id,
// record ids included, gives DEC.
NumeralSystem numeralSystemOfConstantId(unsigned int id);
// The reserved id of a constant typed in in the numeral system.
unsigned int constantIdOfNumeralSystem(NumeralSystem system);

// A terminal that feeds a net with a fixed 16-bit value: a named constant of the target database,
// or a number typed in. A typed-in constant carries one of four reserved ids, which tells the
// numeral system it was typed in; any other id names a database record. A database constant keeps
// the record's English short name, so that it can be checked against the database and still shows
// a name when the record is gone. The box is a rounded rectangle left of the connection point.
class Constant : public AbstractDbItem {
public:
    explicit Constant(GraphicsScene* scene);
    ~Constant() override;

    enum { Type = QGraphicsItem::UserType + 4 };
    int type() const override;

    void addToSceneAt(int place) override;
    int removeFromScene() override;
    // Searches the displayed text.
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // The wire is not part of it.
    QByteArray hash() const override;

    void setDbId(unsigned int id) override;
    void setValue(unsigned short value) override;
    unsigned int dbId() const override;
    unsigned short value() const override;
    void setName(QString const& name);
    // The stored name: the record's English short name when it was chosen, empty when typed in.
    QString name() const;

    // Leaves the wire given, if any, as a block pin does.
    void disconnect(HorWire* wire) override;
    bool isSource() const override;
    // The simulator gives constants no value label.
    bool hasSimulatorLabel() const override;
    bool simulatorLabelOnRight() const override;
    QPointF pinPos() const override;

    // The id is no reserved one.
    bool isFromDb() const;
    // The record of `dbId` in the target's constants table, if there is one.
    std::optional<DbConstant> dbRecord() const;
    // No record, another value, or a stored name that differs from the record's English short
    // name. Meaningful for database constants only: callers ask `isFromDb` first.
    bool isInvalidForTarget() const;
    bool isValidDbConstant() const;
    // The stored name is not empty and differs from `other`.
    bool nameDiffersFrom(QString const& other) const;
    // The box shows a name rather than a number.
    bool showsName() const;
    // What the diagram file stores: the stored name, else the record's English short name for a
    // valid database constant.
    QString effectiveName() const;
    // Red for a database constant that is invalid or inside a composite.
    QColor fillColor() const override;

    // One undoable step giving the constant the id, value and name.
    void undoableSetConstant(unsigned int id, unsigned short value, QString const& name);
    // The value input dialog; the result is a typed-in constant.
    void dialogEnterValue(QGraphicsSceneEvent const* event);
    // The constant list of the event's window; the result is a database constant.
    void dialogChooseConstant(QGraphicsSceneEvent const* event);
    // The context menu of an idle diagram.
    void fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event) override;

    // In item coordinates, the connection point at the origin.
    QRect bodyRect() const;
    QLine stubLine() const override;
    double cornerRadius() const;

protected:
    QString displayText() const override;
    int boxLeft() const override;

    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    // While simulating, the menu event goes on.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    Cells::ValueCell<unsigned short> constantValue{0};
    Cells::ValueCell<unsigned int> recordId{0xFFFFFFFF};
    Cells::ValueCell<QString> storedName;
    Cells::FormulaCell<QRect> body;
    Cells::FormulaCell<double> radius;
};
