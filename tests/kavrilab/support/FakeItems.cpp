/*
 * Builds blocks and pins for tests and answers the composite pins dialog. New items are set up
 * before they enter their scene or side. The dialog's answer is only registered here and runs once
 * the dialog opens.
 */
#include "FakeItems.h"

#include "EventLoop.h"

#include "commands/AbstractSceneCommand.h"
#include "dialogs/DialogCompositePins.h"
#include "items/AbstractCompositePin.h"
#include "items/AbstractPinHolder.h"
#include "items/CompositeSide.h"

#include <QListWidget>

#include <gtest/gtest.h>

FakeElement::FakeElement(GraphicsScene* scene, BlockIdNumber id)
    : FakeBlock(scene, static_cast<unsigned short>(3), 0, 0, 260, scene)
{
    // The cell that `idNumber()` reads, so a copy made through `makeCopy` keeps the number.
    number.set(id);
}

std::unique_ptr<FakeElement> FakeElement::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeElement>(scene, idNumber());
}

Composite* addComposite(GraphicsScene* scene, int x, int y, QString const& name, BlockIdNumber id)
{
    auto composite = std::make_unique<Composite>(scene);
    composite->setName(name);
    composite->setIdNumber(id);
    composite->setPosition(x, y);
    composite->addToScene();
    return composite.release();
}

void setPinNames(CompositeSide* side, QStringList const& names)
{
    // Takes the present pins out first, so the new ones are the side's only pins.
    side->createHolder(side->compositePinCount())->removeAtEnd();
    std::unique_ptr<AbstractPinHolder> added = side->createPins(names.size());
    for (int i = 0; i < names.size(); ++i)
        added->pins()[i]->setName(names[i]);
    added->insertAtEnd();
}

Answer<PinsDialogSeen> chooseInNextPinsDialog(QString const& name)
{
    // The name is captured by value, since the lambda runs after this function has returned.
    return answerNextModal([name](QWidget* modal) {
        auto* dialog = dynamic_cast<DialogCompositePins*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no composite pins dialog";
            modal->close();
            return PinsDialogSeen();
        }
        // Read before the selection below changes the current pin.
        PinsDialogSeen const seen{dialog->windowTitle(), dialog->currentPinName()};
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listWidget"));
        QList<QListWidgetItem*> const found = list->findItems(name, Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << "the pins dialog lists no pin " << name.toStdString();
            // Closes the dialog on failure too, or its modal loop would keep the test waiting.
            dialog->reject();
            return seen;
        }
        list->setCurrentItem(found.first());
        dialog->accept();
        return seen;
    });
}
