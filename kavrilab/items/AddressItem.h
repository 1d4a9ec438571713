#pragma once

#include "AbstractDbItem.h"

#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QColor>
#include <QLine>
#include <QLineF>
#include <QPolygon>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneEvent;
class QMenu;
class RegisterConstantChooser;

// A terminal for a controller register: read by an `InputAddress`, written by an `OutputAddress`.
// It names the register by the id of its record in the target's register table and keeps copies
// of the record's address, PERM and BIT flags and English short name, so that a diagram read from
// a file or moved to another target can be checked against the database and still shows a name
// when the record is gone. Valid only at the diagram's top level; inside a composite it is red.
// The box is an arrow pointing right, centred on the pin line.
class AddressItem : public AbstractDbItem {
public:
    explicit AddressItem(GraphicsScene* scene);
    ~AddressItem() override;

    // Searches the displayed text.
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;
    // The copy keeps the stored copies as they are and points at this terminal's wire until
    // `mapPointers` runs.
    std::unique_ptr<AbstractComponent> clone(CloningMap& map, GraphicsScene* scene) const override;
    // Over the stored values, not the effective ones; the wire is not part of it.
    QByteArray hash() const override;

    void setDbId(unsigned int id) override;
    void setValue(unsigned short value) override;
    unsigned int dbId() const override;
    unsigned short value() const override;
    // Empty flags and an empty name are "not stored".
    void setPermFlag(std::optional<bool> const& flag);
    void setBitFlag(std::optional<bool> const& flag);
    void setShortNameEn(QString const& name);
    std::optional<bool> permFlag() const;
    std::optional<bool> bitFlag() const;
    QString shortNameEn() const;

    // The record of `dbId` in the target's register table, if there is one.
    std::optional<DbRegister> registerRecord() const;
    // The stored identity does not match the target's record: no record, another address, or a
    // stored flag or name that differs from the record's. Flags and names not stored are not
    // compared.
    bool isInvalidForTarget() const;
    // The stored English short name is not empty and differs from `other`.
    bool shortNameEnDiffers(QString const& other) const;
    // What the diagram file stores: the stored value, else the record's while the terminal is
    // valid, else nothing (the stored empty name).
    std::optional<bool> effectivePermFlag() const;
    std::optional<bool> effectiveBitFlag() const;
    QString effectiveShortNameEn() const;

    // Copies the record of `id` into the terminal, without undo; a missing id gives id 0.
    void fillFromDb(unsigned int id);
    // The same as one undoable step; a missing id is kept, with address 0, false flags and no name.
    void fillFromDbUndoable(unsigned int id);
    // The register chooser of the event's window, then `fillFromDbUndoable` of the choice.
    void dialogChooseRegister(QGraphicsSceneEvent const* event);

    // The terminal's own entries of its context menu.
    virtual void appendAddressEditingActions(QMenu* menu, QGraphicsSceneEvent const* event);
    // The context menu of an idle diagram: the terminal's own entries, then the edit actions.
    void fillEditingMenu(QMenu* menu, QGraphicsSceneContextMenuEvent const* event) override;

    QPolygon outline() const;
    QRectF bodyRect() const;
    // Green while valid at the top level, else translucent red.
    QColor fillColor() const override;
    // The width of the box without its point, and the depth of the point.
    int textPartWidth() const;
    int pointDepth() const;

protected:
    // A new terminal of the same kind for the scene, recorded in the map as the copy of this one.
    virtual std::unique_ptr<AddressItem> createClone(CloningMap& map, GraphicsScene* scene) const = 0;
    // The kind's register choice, `id` preselected; true with the chosen id in `id` when accepted.
    virtual bool chooseRegister(unsigned int& id, RegisterConstantChooser* chooser) = 0;

    // The effective PERM flag: a fixed-value register is written in italics.
    bool isItalic() const override;
    QString displayText() const override;

    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // The stored flag, else the record's while the terminal is valid, else nothing.
    std::optional<bool> effectiveFlag(std::optional<bool> const& stored, bool DbRegister::*flag) const;

    Cells::ValueCell<unsigned int> recordId{0};
    Cells::ValueCell<unsigned short> address{0};
    Cells::ValueCell<std::optional<bool>> storedPerm;
    Cells::ValueCell<std::optional<bool>> storedBit;
    Cells::ValueCell<QString> storedShortNameEn;
};
