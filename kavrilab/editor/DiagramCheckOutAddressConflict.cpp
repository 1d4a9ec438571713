#include "DiagramCheckOutAddressConflict.h"

#include "GraphicsScene.h"

#include "items/OutputAddress.h"

#include <QCoreApplication>
#include <QSet>

QString DiagramCheckOutAddressConflict::message() const
{
    return QCoreApplication::translate("MainWindow", "На диаграмме обнаружено множественное использование "
                                                     "одного и того же регистра записи:") +
           QString("\n\"%1\"").arg(conflictText);
}

void DiagramCheckOutAddressConflict::findComponents()
{
    conflictText.clear();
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
            for (OutputAddress* other : outputs) {
                if (other->value() == address)
                    offendingComponents.append(other);
            }
            return;
        }
    }
}
