/*
 * Reports the first internal terminal in the scene tree whose `compositePin` is null; the search
 * ends there, so one run lists at most one, even if several are unbound.
 */
#include "DiagramCheckInvalidIntPin.h"

#include "GraphicsScene.h"

#include "items/InternalPinItem.h"

#include <QCoreApplication>

QString DiagramCheckInvalidIntPin::message() const
{
    return QCoreApplication::translate("MainWindow", "Недопустимый внешний вход или выход составного блока.");
}

void DiagramCheckInvalidIntPin::findComponents()
{
    for (GraphicsScene const* s : scene->sceneTree()) {
        for (InternalPinItem* terminal : s->internalPinItems()) {
            if (!terminal->compositePin()) {
                offendingComponents.append(terminal);
                return;
            }
        }
    }
}
