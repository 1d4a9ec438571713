/*
 * Gives the pins of a composite their names and places and lets the user rename or remove them.
 * Menu entries lead to dialogs, and an accepted result becomes a command that goes to the item's
 * scene; the overloads with a `Push` hand it to the caller's function instead. A rename also
 * reaches the internal terminals that bear the pin's name, so both change in one command.
 */
#include "AbstractCompositePin.h"

#include "CloningMap.h"
#include "Composite.h"
#include "CompositeSide.h"
#include "CompositeSideInfo.h"
#include "InternalPinItem.h"

#include "commands/CommandMove.h"
#include "commands/CommandSwapC.h"
#include "dialogs/DialogPinText.h"
#include "editor/EditorWindow.h"
#include "editor/GraphicsScene.h"

#include <QCryptographicHash>
#include <QInputDialog>
#include <QWidget>

#include <algorithm>

namespace {

QWidget* dialogParentOf(QGraphicsSceneEvent const* event)
{
    return dynamic_cast<QWidget*>(GraphicsScene::mainWindowOf(event));
}

} // namespace

// The composite is kept as a plain pointer that the pin does not delete; block() and composite()
// return this same object.
AbstractCompositePin::AbstractCompositePin(Composite* composite)
    : owner(composite)
{
}

AbstractCompositePin::~AbstractCompositePin() = default;

AbstractBlock* AbstractCompositePin::block() const
{
    return owner;
}

Composite* AbstractCompositePin::composite() const
{
    return owner;
}

QString AbstractCompositePin::name() const
{
    return nameCell.get();
}

void AbstractCompositePin::setName(QString const& name)
{
    nameCell.set(name);
}

int AbstractCompositePin::index() const
{
    // The list holds non-const pointers, so the cast only makes the search possible and changes
    // nothing. As the place is looked up on each call, it follows the side's present order.
    return side()->compositePins().indexOf(const_cast<AbstractCompositePin*>(this));
}

bool AbstractCompositePin::isBeingMoved() const
{
    return moving.get();
}

void AbstractCompositePin::setBeingMoved(bool on)
{
    moving.set(on);
}

QByteArray AbstractCompositePin::pinHash() const
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(AbstractBlockPin::pinHash());
    // The qualified call hashes the stored name even if a derived class overrides name(). The
    // inversion byte goes in first and has a fixed length, so the name cannot run into it.
    md5.addData(AbstractCompositePin::name().toUtf8());
    return md5.result();
}

AbstractPin* AbstractCompositePin::counterpart(CloningMap const& map) const
{
    return map.lookup<AbstractPin>(this);
}

bool AbstractCompositePin::undoableSetText(QString text)
{
    std::unique_ptr<AbstractSceneCommand> command = renameCommand(text);
    if (!command)
        return false;
    component()->pushUndoCommand(std::move(command));
    return true;
}

bool AbstractCompositePin::undoableSetText(Push const& push, QString text)
{
    std::unique_ptr<AbstractSceneCommand> command = renameCommand(text);
    if (!command)
        return false;
    push(std::move(command));
    return true;
}

// Returns null for an empty or unchanged name, which both undoableSetText overloads report as
// false without pushing anything.
std::unique_ptr<AbstractSceneCommand> AbstractCompositePin::renameCommand(QString const& text)
{
    QString const current = AbstractCompositePin::name();
    if (text.isEmpty() || text == current)
        return nullptr;
    // The terminals that stand for the pin now; undo and redo rename these same ones.
    QVector<InternalPinItem*> terminals;
    // Only terminals that still carry the pin's current name are taken; one with another name
    // keeps it.
    for (InternalPinItem* item : internalPins()) {
        if (item->name() == current)
            terminals.append(item);
    }
    // Each run swaps the held name with the pin's. Renaming A to B, the first run sets B and holds
    // A, and the next sets A and holds B. The closure is mutable because `held` changes between
    // runs, and the old name must be read before setName replaces it.
    auto exchange = [this, terminals, held = text]() mutable {
        for (InternalPinItem* item : terminals)
            item->setName(held);
        QString const previous = AbstractCompositePin::name();
        setName(held);
        held = previous;
    };
    return std::make_unique<CommandSwapC>(component(), exchange);
}

void AbstractCompositePin::undoableRemove()
{
    component()->pushUndoCommand(createRemovePinCommand(side(), index()));
}

void AbstractCompositePin::undoableRemove(Push const& push)
{
    push(createRemovePinCommand(side(), index()));
}

void AbstractCompositePin::dialogText(QGraphicsSceneEvent const* event)
{
    DialogPinText dialog(AbstractCompositePin::name(), side(), dialogParentOf(event));
    if (dialog.exec() == QDialog::Accepted)
        undoableSetText(dialog.text());
}

void AbstractCompositePin::dialogRemovePins(QGraphicsSceneEvent const* event, QString const& title, int maxCount)
{
    bool accepted = false;
    // Proposes 2, or 1 if only one pin may go, and accepts 1 to maxCount.
    int const count = QInputDialog::getInt(dialogParentOf(event), title, QString(), std::min(2, maxCount), 1,
                                           maxCount, 1, &accepted, Qt::WindowCloseButtonHint);
    if (!accepted)
        return;
    component()->pushUndoCommand(createRemovePinsCommand(side(), index(), count));
}

void AbstractCompositePin::appendCompositeEditingActions(QMenu* menu, QGraphicsSceneEvent const* event)
{
    // A composite inside a locked one keeps its own lock clear, but its pins belong to the locked
    // area all the same.
    if (owner->isLocked() || !isSceneEditable())
        return;
    int const i = index();
    // A pin that its side does not list has no place from which to remove, so it gets no entries.
    if (i < 0)
        return;
    CompositeSideInfo const& info = side()->staticInfo();
    AbstractComponent::addMenuAction(event, menu, info.renameActionText(), [this, event] { dialogText(event); });
    // Counts the pins from this one to the end, less those the side must keep. With 8 pins and a
    // minimum of 2, pin 5 gives 3, while pin 0 gives 6 because two have to stay. The entry for
    // several pins needs at least 2.
    int const removable = side()->compositePinCount() - std::max(i, info.minPinCount());
    if (removable < 1)
        return;
    AbstractComponent::addMenuAction(event, menu, info.removeOneActionText(), [this] { undoableRemove(); });
    if (removable == 1)
        return;
    QString const title = info.removeSeveralDialogTitle();
    AbstractComponent::addMenuAction(event, menu, info.removeSeveralActionText(),
                                     [this, event, title, removable] { dialogRemovePins(event, title, removable); });
}

// If the default name for `n` is X3 and is taken, X3_1, X3_2 and so on are tried until one is
// free. `taken` is not extended here, so a caller naming several pins has to add each new name
// before the next call. The name is set directly, without an undo command.
void AbstractCompositePin::assignDefaultName(int n, QSet<QString> const& taken)
{
    QString name = defaultName().arg(n);
    if (taken.contains(name)) {
        QString const base = name + QLatin1Char('_');
        for (int k = 1;; ++k) {
            name = base + QString::number(k);
            if (!taken.contains(name))
                break;
        }
    }
    setName(name);
}
