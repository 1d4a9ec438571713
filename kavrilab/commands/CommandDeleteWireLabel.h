#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

class AbstractWireLabel;

// Takes a net-name label off its wire and out of the scene. The label keeps its wire, so that
// undo puts it back on the same wire; the command owns it while it is removed.
class CommandDeleteWireLabel : public AbstractSceneCommand {
public:
    explicit CommandDeleteWireLabel(AbstractWireLabel* label);
    ~CommandDeleteWireLabel() override;

    void redo() override;
    void undo() override;
    QVector<QRectF> changedRects() const override;
    // The label's wire.
    QVector<AbstractComponent*> components() const override;

private:
    AbstractWireLabel* label;
    std::unique_ptr<AbstractWireLabel> owned;
};
