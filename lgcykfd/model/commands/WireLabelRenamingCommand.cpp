/*
 * Renames wire labels by trading each label's text with a stored one; building the command changes
 * no label, the first redo does.
 */
#include "lgcykfd/model/commands/WireLabelRenamingCommand.h"

#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWireLabel.h"

namespace LegacyKfd {

WireLabelRenamingCommand::WireLabelRenamingCommand(
    List<HorWireLabel*> const& horLabels, List<VerWireLabel*> const& verLabels, QString const& name)
{
    // Each label may come only once: undo would let a second pair put the new name back.
    for (HorWireLabel* label : horLabels)
        _horPairs.emplace_back(label, name);
    for (VerWireLabel* label : verLabels)
        _verPairs.emplace_back(label, name);
}

template <class Label>
void WireLabelRenamingCommand::swapTexts(std::vector<std::pair<Label*, QString>>& pairs)
{
    for (auto& pair : pairs) {
        // Read before setText overwrites it: with A shown and B stored, one run shows B and stores
        // A.
        QString const shown = pair.first->text();
        pair.first->setText(pair.second);
        pair.second = shown;
    }
}

void WireLabelRenamingCommand::redo()
{
    swapTexts(_horPairs);
    swapTexts(_verPairs);
}

// Correct only in turn with redo, since a second undo running would show the new name again.
void WireLabelRenamingCommand::undo()
{
    swapTexts(_horPairs);
    swapTexts(_verPairs);
}

} // namespace LegacyKfd
