/*
 * Holds what the sides of a composite have in common, whatever kind of pin they carry: the pin
 * dialog, default names for new pins and a hash of the names. The dialog returns a log of edits,
 * which is replayed as commands on a private undo stack and followed by the caller's own command.
 * That stack then lands on the diagram's stack as one step, so a single undo reverts the edits
 * together with the caller's change.
 */
#include "CompositeSide.h"

#include "AbstractCompositePin.h"
#include "AbstractPinHolder.h"
#include "Composite.h"
#include "CompositeSideInfo.h"

#include "commands/CommandMove.h"
#include "commands/CommandSwapC.h"
#include "commands/UndoStack.h"
#include "commands/UndoableCommandC.h"
#include "dialogs/DialogCompositePins.h"
#include "editor/Diagram.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"
#include "settings/Settings.h"

#include <QCryptographicHash>
#include <QSet>
#include <QWidget>

namespace {

using Push = std::function<void(std::unique_ptr<AbstractSceneCommand>&&)>;

// Appends the held pin under the name typed in the dialog; undo takes it out again under its
// default name. The same function runs for execute, undo and redo.
std::function<void()> addExchange(CompositeSide* side, std::shared_ptr<AbstractPinHolder> holder, QString name)
{
    // Fixed at creation and valid for later runs, because undo and redo go through the steps in
    // order and so meet the list at the same length.
    int const index = side->compositePinCount();
    return [side, holder, index, name, inSide = false, pin = static_cast<AbstractCompositePin*>(nullptr)]() mutable {
        if (inSide)
            holder->remove(index);
        else
            holder->insert(index);
        inSide = !inSide;
        // Looked up on the first run, when the new pin has just become the last one. After an undo
        // the last pin would be another, so the pointer is kept.
        if (!pin)
            pin = side->compositePins().last();
        QString const previous = pin->name();
        pin->setName(name);
        name = previous;
    };
}

// Carries out the dialog's edit log through `push`; false when a rename was refused, which ends
// the log there.
bool applyEdits(CompositeSide* side, QList<DialogCompositePins::Edit> const& edits, Push const& push)
{
    // Rows are looked up in the list as the preceding edits left it, so the log has to be carried
    // out in order, each command taking effect before the next edit.
    for (DialogCompositePins::Edit const& edit : edits) {
        switch (edit.operation) {
        case DialogCompositePins::Append:
            // The holder is shared because a std::function needs a copyable callable, which a
            // captured unique_ptr would prevent.
            push(std::make_unique<CommandSwapC>(
                side->composite(), addExchange(side, std::shared_ptr<AbstractPinHolder>(side->createPins(1)),
                                               edit.text)));
            break;
        case DialogCompositePins::Rename:
            if (!side->compositePins().at(edit.row)->undoableSetText(push, edit.text))
                return false;
            break;
        case DialogCompositePins::Remove:
            side->compositePins().at(edit.row)->undoableRemove(push);
            break;
        case DialogCompositePins::MoveUp:
        case DialogCompositePins::MoveDown: {
            auto move = std::make_unique<CommandMove>(0, 0, side->compositePins().at(edit.row));
            move->moveTo(0, edit.operation == DialogCompositePins::MoveUp ? -26 : 26);
            push(std::move(move));
            break;
        }
        default:
            break;
        }
    }
    return true;
}

} // namespace

AbstractBlock* CompositeSide::block() const
{
    return composite();
}

QVector<AbstractBlockPin*> CompositeSide::pins() const
{
    QVector<AbstractBlockPin*> result;
    for (AbstractCompositePin* pin : compositePins())
        result.append(pin);
    return result;
}

int CompositeSide::compositePinCount() const
{
    return compositePins().size();
}

void CompositeSide::dialogSelectPin(CommandFactory const& makeCommand, AbstractComponent* changedComponent,
                                    QGraphicsSceneEvent const* event, QString const& title,
                                    QString const& currentName)
{
    Settings::DialogBlockPinsGroup& stored = composite()->diagram()->settings()->DialogBlockPins;
    DialogCompositePins dialog(currentName, this, dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event)));
    dialog.setWindowTitle(title);
    dialog.restoreGeometry(stored.Geometry.get());
    // Cancelling drops the edit log, and the new window geometry with it.
    if (dialog.exec() != QDialog::Accepted)
        return;
    stored.Geometry.set(dialog.saveGeometry());

    // The edits are carried out on a stack of their own first, so that the whole step, edits
    // included, meets the scene's geometry check when it lands on the diagram's stack.
    auto privateStack = std::make_shared<UndoStack>();
    Push const push = [privateStack](std::unique_ptr<AbstractSceneCommand>&& command) {
        privateStack->push(std::move(command));
    };
    // The caller's command is made after the edits, so it can refer to a pin the dialog has just
    // added or renamed. A refused rename skips it but keeps the edits made before.
    try {
        if (applyEdits(this, dialog.edits(), push))
            push(makeCommand(dialog.currentPinName()));
    } catch (...) {
        // Takes back the steps already done, newest first, before the error goes on to the caller;
        // nothing has reached the diagram's stack yet.
        while (privateStack->canUndo())
            privateStack->undo();
        throw;
    }
    // Executing the group redoes nothing: its steps are done already.
    composite()->pushUndoCommand(std::make_unique<UndoableCommandC>(
        changedComponent,
        [privateStack] {
            while (privateStack->canRedo())
                privateStack->redo();
        },
        [privateStack] {
            while (privateStack->canUndo())
                privateStack->undo();
        }));
}

void CompositeSide::nameNewPins(QVector<AbstractCompositePin*> const& newPins)
{
    QSet<QString> taken;
    for (AbstractCompositePin* pin : compositePins())
        taken.insert(pin->name());
    // Numbering goes on from the current count: with three pins on the side, the new ones are
    // offered 3, 4 and so on, along with the names already in use.
    int n = compositePinCount();
    for (AbstractCompositePin* pin : newPins)
        pin->assignDefaultName(n++, taken);
}

QByteArray CompositeSide::namesHash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (AbstractCompositePin* pin : compositePins()) {
        md5.addData(pin->name().toUtf8());
        // The zero byte marks where a name ends; without it the names "ab", "c" and "a", "bc"
        // would give the same hash.
        md5.addData("\0", 1);
    }
    return md5.result();
}
