#pragma once

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class AbstractComponent;
class AbstractCompositePin;
class AbstractSceneCommand;
class QGraphicsSceneEvent;

// The input or the output side of a composite block, with the block's own pins in side order.
class CompositeSide {
public:
    // Makes the caller's command from the name of the pin chosen in the pins dialog.
    using CommandFactory = std::function<std::unique_ptr<AbstractSceneCommand>(QString const&)>;

    virtual ~CompositeSide() = default;

    // A copy of the side's pins in side order; a tracked read.
    virtual QVector<AbstractCompositePin*> compositePins() const = 0;

    // The composite pins dialog of the side, titled `title`, with the pin named `currentName`
    // selected. When it is accepted, the pin edits made in it and the command that `makeCommand`
    // returns for the name of the chosen pin are pushed as one undoable step through
    // `changedComponent`; when it is rejected nothing changes.
    virtual void dialogSelectPin(CommandFactory const& makeCommand, AbstractComponent* changedComponent,
                                 QGraphicsSceneEvent const* event, QString const& title,
                                 QString const& currentName) = 0;
};
