#pragma once

#include "AbstractPinSide.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class AbstractComponent;
class AbstractCompositePin;
class AbstractPinHolder;
class AbstractSceneCommand;
class Composite;
class CompositeSideInfo;
class QGraphicsSceneEvent;

// An editable side of a composite block: the composite's own pins in side order, which the side
// owns. Pins are made, taken out and put back through pin holders, so that undo commands keep the
// pins a side gave up.
class CompositeSide : public AbstractPinSide {
public:
    // Makes the caller's command from the name of the pin chosen in the pins dialog.
    using CommandFactory = std::function<std::unique_ptr<AbstractSceneCommand>(QString const&)>;

    AbstractBlock* block() const override;
    // The composite pins as block pins, in the same order.
    QVector<AbstractBlockPin*> pins() const override;

    virtual int compositePinCount() const;
    virtual Composite* composite() const = 0;
    // A copy of the pin list; a tracked read.
    virtual QVector<AbstractCompositePin*> compositePins() const = 0;
    // A full holder of `count` new pins of the side's kind with their default names; none of them
    // is in the side yet.
    virtual std::unique_ptr<AbstractPinHolder> createPins(int count) = 0;
    // An empty holder with `count` slots (none for 0 or less).
    virtual std::unique_ptr<AbstractPinHolder> createHolder(int count) = 0;
    virtual CompositeSideInfo const& staticInfo() const = 0;

    // The pins dialog of the side, titled `title`, with the pin named `currentName` preselected.
    // When it is accepted, the pin edits made in it and then the command that `makeCommand`
    // returns for the name of the chosen pin are pushed as one undo step, which reports
    // `changedComponent`; when it is rejected nothing changes.
    void dialogSelectPin(CommandFactory const& makeCommand, AbstractComponent* changedComponent,
                         QGraphicsSceneEvent const* event, QString const& title, QString const& currentName);
    // Gives each new pin its default name, numbered on from the side's pin count, never the name
    // of a pin already on the side.
    void nameNewPins(QVector<AbstractCompositePin*> const& newPins);
    // MD5 over the pins' stored names, each followed by a zero byte.
    QByteArray namesHash() const;
};
