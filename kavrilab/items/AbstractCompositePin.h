#pragma once

#include "AbstractBlockPin.h"

#include "cells/ValueCell.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class AbstractSceneCommand;
class Composite;
class CompositeSide;
class InternalPinItem;

// An input or output of a composite block: a block pin with a stored name, which the user sets,
// and by which the internal terminals inside the block stand for it. Renaming a pin renames the
// internal terminals of its old name in the same undo step.
class AbstractCompositePin : public AbstractBlockPin {
public:
    using Push = std::function<void(std::unique_ptr<AbstractSceneCommand>&&)>;

    explicit AbstractCompositePin(Composite* composite);
    ~AbstractCompositePin() override;

    AbstractBlock* block() const override;
    // The stored name; a tracked read. Every reader of the stored name calls it without virtual
    // dispatch: the EN pin shows another text but keeps a stored name too.
    QString name() const override;
    // The place in the side's composite pins, -1 when the side does not list the pin (EN).
    int index() const override;
    bool isBeingMoved() const override;
    // MD5 of the block pin's own hash followed by the stored name.
    QByteArray pinHash() const override;
    AbstractPin* counterpart(CloningMap const& map) const override;

    virtual CompositeSide* side() const = 0;
    // The default name with "%1" for the number.
    virtual QString defaultName() const = 0;
    // The internal terminals of the matching kind in the composite's inside, in their collection's
    // order.
    virtual QVector<InternalPinItem*> internalPins() const = 0;

    Composite* composite() const;
    void setName(QString const& name);
    void setBeingMoved(bool on);

    // Renames the pin and the internal terminals of its old name as one step; false, and nothing
    // pushed, for an empty or unchanged name.
    bool undoableSetText(QString text);
    bool undoableSetText(Push const& push, QString text);
    void undoableRemove();
    void undoableRemove(Push const& push);
    void dialogText(QGraphicsSceneEvent const* event);
    void dialogRemovePins(QGraphicsSceneEvent const* event, QString const& title, int maxCount);
    // Rename, remove one and remove several; nothing while the block is locked, for the EN pin, or
    // while the scene holding the block cannot be edited.
    void appendCompositeEditingActions(QMenu* menu, QGraphicsSceneEvent const* event);
    // The default name for number n, or that name with "_" and the first free number appended
    // when `taken` holds it.
    void assignDefaultName(int n, QSet<QString> const& taken);

private:
    std::unique_ptr<AbstractSceneCommand> renameCommand(QString const& text);

    Composite* const owner;
    Cells::ValueCell<QString> nameCell;
    Cells::ValueCell<bool> moving{false};
};
