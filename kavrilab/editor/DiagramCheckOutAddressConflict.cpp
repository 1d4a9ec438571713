/*
 * Looks for an output register whose address was already met in the scene tree, and keeps what is
 * needed to name it later without its terminals. The search stores the displayed text and, if the
 * register fits the target, also its table id and device type, from which `message` looks the name
 * up afresh.
 */
#include "DiagramCheckOutAddressConflict.h"

#include "Diagram.h"
#include "GraphicsScene.h"

#include "items/OutputAddress.h"

#include <QCoreApplication>
#include <QSet>

QString DiagramCheckOutAddressConflict::message() const
{
    return QCoreApplication::translate("MainWindow", "На диаграмме обнаружено множественное использование "
                                                     "одного и того же регистра записи:") +
           QString("\n\"%1\"").arg(conflictName());
}

QString DiagramCheckOutAddressConflict::conflictName() const
{
    Diagram const* const diagram = scene->diagram();
    // An id counts only in the table of the device type it was taken from; after a change of
    // target, or when the table lacks the id, the stored text serves.
    if (conflictRegister && diagram->deviceType() == conflictTarget) {
        QHash<unsigned int, DbRegister> const registers = AbstractDbItem::targetRegisters(diagram);
        auto const found = registers.constFind(*conflictRegister);
        if (found != registers.constEnd())
            return found->shortName;
    }
    return conflictText;
}

void DiagramCheckOutAddressConflict::findComponents()
{
    conflictText.clear();
    conflictRegister.reset();
    // One set for all scenes: address 5 used once in each of two scenes is a repeat, and only the
    // terminal in the scene visited later is listed.
    QSet<unsigned short> written;
    for (GraphicsScene const* s : scene->sceneTree()) {
        // The scene lists output registers only after its input registers.
        QVector<OutputAddress*> outputs;
        for (AddressItem* terminal : s->addressItems()) {
            if (auto* output = qgraphicsitem_cast<OutputAddress*>(terminal))
                outputs.append(output);
        }
        for (OutputAddress* output : outputs) {
            unsigned short const address = output->value();
            if (!written.contains(address)) {
                written.insert(address);
                continue;
            }
            conflictText = output->displayedName();
            if (!output->isInvalidForTarget()) {
                conflictRegister = output->dbId();
                conflictTarget = scene->diagram()->deviceType();
            }
            for (OutputAddress* other : outputs) {
                if (other->value() == address)
                    offendingComponents.append(other);
            }
            return;
        }
    }
}
