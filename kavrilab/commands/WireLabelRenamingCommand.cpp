/*
 * Renames by exchange: each swap trades a label's text with the stored one, so the same code
 * serves both directions. Labels A and B renamed to N leave A and B stored, ready for the next
 * swap.
 */
#include "WireLabelRenamingCommand.h"

#include "items/AbstractWireLabel.h"

WireLabelRenamingCommand::WireLabelRenamingCommand(QVector<AbstractWireLabel*> const& labels,
                                                   QString const& name)
{
    texts.reserve(labels.size());
    for (AbstractWireLabel* label : labels)
        texts.append({label, name});
}

void WireLabelRenamingCommand::swap()
{
    for (auto& entry : texts) {
        QString const previous = entry.first->text();
        entry.first->setText(entry.second);
        entry.second = previous;
    }
}

QVector<AbstractComponent*> WireLabelRenamingCommand::components() const
{
    QVector<AbstractComponent*> result;
    result.reserve(texts.size());
    for (auto const& entry : texts)
        result.append(entry.first);
    return result;
}
