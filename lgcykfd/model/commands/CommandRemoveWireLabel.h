#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"

namespace LegacyKfd {

// Takes a label off its wire and out of the sheet; the label keeps naming its wire, and undo puts
// it back after the wire's other labels. The label belongs to the command while it is out.
template <class Label>
class CommandRemoveWireLabel : public AbstractUndoableCommand {
public:
    explicit CommandRemoveWireLabel(Label* label)
        : _label(label)
    {
    }
    ~CommandRemoveWireLabel() override
    {
        if (!_inDiagram)
            delete _label;
    }

    void redo() override
    {
        _label->removeFromComposite();
        _label->wire()->removeLabel(_label);
        _inDiagram = false;
    }
    void undo() override
    {
        _label->wire()->addLabel(_label);
        _label->addToComposite();
        _inDiagram = true;
    }

private:
    bool _inDiagram = true;
    Label* const _label;
};

} // namespace LegacyKfd
