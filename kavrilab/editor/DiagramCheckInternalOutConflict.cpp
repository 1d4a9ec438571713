/*
 * Finds the first scene in which an internal output's name repeats, and keeps that name as text so
 * that the message needs no item.
 */
#include "DiagramCheckInternalOutConflict.h"

#include "GraphicsScene.h"

#include "items/InternalOutput.h"

#include <QCoreApplication>
#include <QSet>

QString DiagramCheckInternalOutConflict::message() const
{
    return QCoreApplication::translate("MainWindow", "На диаграмме обнаружено множественное использование "
                                                     "одного и того же внешнего выхода составного блока:") +
           QString("\n\"%1\"").arg(conflictText);
}

void DiagramCheckInternalOutConflict::findComponents()
{
    conflictText.clear();
    for (GraphicsScene const* s : scene->sceneTree()) {
        QVector<InternalOutput*> const outputs = s->internalOutputItems();
        QSet<QString> names;
        for (InternalOutput* output : outputs) {
            QString const name = output->name();
            if (!names.contains(name)) {
                names.insert(name);
                continue;
            }
            conflictText = name;
            // A second pass from the start, because the first output of the name was passed over
            // before the repeat was known: for names A, B, A it lists the first and the third.
            for (InternalOutput* other : outputs) {
                if (other->name() == name)
                    offendingComponents.append(other);
            }
            return;
        }
    }
}
