/*
 * Reports the first register terminal in the scene tree that breaks the rule; the search ends
 * there, so one run lists at most one.
 */
#include "DiagramCheckInvalidAddress.h"

#include "GraphicsScene.h"

#include "items/AddressItem.h"

#include <QCoreApplication>

QString DiagramCheckInvalidAddress::message() const
{
    return QCoreApplication::translate("MainWindow", "Недопустимый регистр.");
}

void DiagramCheckInvalidAddress::findComponents()
{
    for (GraphicsScene const* s : scene->sceneTree()) {
        bool const nested = s->ownerComposite() != nullptr;
        for (AddressItem* terminal : s->addressItems()) {
            // In a nested scene the terminal fails without the target being asked.
            if (nested || terminal->isInvalidForTarget()) {
                offendingComponents.append(terminal);
                return;
            }
        }
    }
}
