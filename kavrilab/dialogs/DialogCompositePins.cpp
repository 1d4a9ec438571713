/*
 * Runs a list of pin names and a log of edits side by side: each edit that goes through changes
 * the list widget and appends one record. The row in a record is valid only after all the earlier
 * records have been applied, so the log has to be replayed in order from its start. The side is
 * still used while the dialog is open, for its minimum pin count and by the name dialog.
 */
#include "DialogCompositePins.h"

#include "DialogPinText.h"

#include "items/AbstractCompositePin.h"
#include "items/CompositeSide.h"
#include "items/CompositeSideInfo.h"

#include "ui_DialogCompositePins.h"

struct DialogCompositePins::Impl {
    Ui::DialogCompositePins ui;
    QList<Edit> edits;
    QString initialName;
    CompositeSide* side;
};

DialogCompositePins::DialogCompositePins(QString const& initialName, CompositeSide* side, QWidget* parent)
    : QDialog(parent)
    , impl(std::make_unique<Impl>())
{
    impl->initialName = initialName;
    impl->side = side;
    Ui::DialogCompositePins& ui = impl->ui;
    ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The qualified call below takes the name from the base class, even where a pin class
    // overrides it.
    for (AbstractCompositePin* pin : side->compositePins())
        ui.listWidget->addItem(pin->AbstractCompositePin::name());
    // The fallback comes first; a pin with the wanted name then replaces it as the current row.
    if (ui.listWidget->count() > 0)
        ui.listWidget->setCurrentRow(0);
    QList<QListWidgetItem*> const named = ui.listWidget->findItems(initialName, Qt::MatchExactly);
    if (!named.isEmpty())
        ui.listWidget->setCurrentItem(named.first());
    connect(ui.listWidget, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The rows above were chosen before any signal was connected, so the buttons need this first
    // update by hand.
    updateButtons();
    connect(ui.listWidget, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    connect(ui.buttonAppend, &QPushButton::clicked, this, [this] { appendPin(); });
    connect(ui.buttonEdit, &QPushButton::clicked, this, [this] { editPin(); });
    connect(ui.buttonRemove, &QPushButton::clicked, this, [this] { removePin(); });
    connect(ui.buttonUp, &QPushButton::clicked, this, [this] { movePin(-1); });
    connect(ui.buttonDown, &QPushButton::clicked, this, [this] { movePin(1); });
}

DialogCompositePins::~DialogCompositePins() = default;

QList<DialogCompositePins::Edit> DialogCompositePins::edits() const
{
    return impl->edits;
}

QString DialogCompositePins::currentPinName() const
{
    QListWidgetItem const* item = impl->ui.listWidget->currentItem();
    return item ? item->text() : QString();
}

void DialogCompositePins::updateButtons()
{
    Ui::DialogCompositePins& ui = impl->ui;
    int const row = ui.listWidget->currentRow();
    int const count = ui.listWidget->count();
    ui.buttonEdit->setEnabled(row >= 0);
    // The count is that of the edited list, not of the side: with a minimum of 2 and three rows,
    // one pin can be removed, then the button goes grey.
    ui.buttonRemove->setEnabled(row >= 0 && count > impl->side->staticInfo().minPinCount());
    ui.buttonUp->setEnabled(row > 0);
    ui.buttonDown->setEnabled(row >= 0 && row + 1 < count);
}

bool DialogCompositePins::askName(QString const& text, QString& name)
{
    DialogPinText dialog(text, impl->side, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.text();
    return true;
}

void DialogCompositePins::appendPin()
{
    QString name;
    // An accepted but empty name is treated like a cancelled dialog: nothing is recorded.
    if (askName(impl->initialName, name) && !name.isEmpty()) {
        impl->edits.append({Append, -1, name});
        impl->ui.listWidget->addItem(name);
        impl->ui.listWidget->setCurrentRow(impl->ui.listWidget->count() - 1);
    }
    updateButtons();
}

void DialogCompositePins::editPin()
{
    QListWidgetItem* item = impl->ui.listWidget->currentItem();
    if (!item)
        return;
    QString name;
    if (askName(item->text(), name) && !name.isEmpty() && name != item->text()) {
        impl->edits.append({Rename, impl->ui.listWidget->row(item), name});
        item->setText(name);
    }
    updateButtons();
}

void DialogCompositePins::removePin()
{
    int const row = impl->ui.listWidget->currentRow();
    if (row >= 0) {
        impl->edits.append({Remove, row, QString()});
        // takeItem hands the item over to the caller, who has to delete it.
        delete impl->ui.listWidget->takeItem(row);
    }
    // Needed after the removal is complete, since the check against the minimum depends on the new
    // count.
    updateButtons();
}

void DialogCompositePins::movePin(int by)
{
    QListWidget* list = impl->ui.listWidget;
    int const row = list->currentRow();
    int const to = row + by;
    if (row < 0 || to < 0 || to >= list->count())
        return;
    impl->edits.append({by < 0 ? MoveUp : MoveDown, row, QString()});
    // The item is taken out before the insertion, so the target counts in the shortened list:
    // moving A down in A B C leaves B C, and inserting at 1 gives B A C.
    list->insertItem(to, list->takeItem(row));
    // Taking the item out moved the current row elsewhere; this lets it follow the pin, so
    // repeated clicks keep moving the same one.
    list->setCurrentRow(to);
    updateButtons();
}
