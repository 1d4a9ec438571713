#pragma once

#include "lgcykfd/model/AbstractUndoableCommand.h"
#include "lgcykfd/model/List.h"

#include <QString>

#include <utility>
#include <vector>

namespace LegacyKfd {

class HorWireLabel;
class VerWireLabel;

// Gives every label of a net one name. Each pair keeps the text its label does not show, so redo
// and undo are the same exchange.
class WireLabelRenamingCommand : public AbstractUndoableCommand {
public:
    WireLabelRenamingCommand(List<HorWireLabel*> const& horLabels, List<VerWireLabel*> const& verLabels,
        QString const& name);

    void redo() override;
    void undo() override;

private:
    template <class Label>
    static void swapTexts(std::vector<std::pair<Label*, QString>>& pairs);

    std::vector<std::pair<HorWireLabel*, QString>> _horPairs;
    std::vector<std::pair<VerWireLabel*, QString>> _verPairs;
};

} // namespace LegacyKfd
