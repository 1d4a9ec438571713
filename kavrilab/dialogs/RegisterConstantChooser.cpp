/*
 * Runs one modal choice for each call: the public methods pick a kind, choose finds or builds the
 * dialog for it, loads the stored window state, runs it and hands back the id. Dialogs are cached
 * by kind, device type and language, so the database table is read only when a dialog is built.
 * Ownership is shared between the window, as Qt parent, and this object's destructor, with
 * QPointer telling each cache entry whether its dialog still exists.
 */
#include "RegisterConstantChooser.h"

#include "ChooserRows.h"
#include "ConstSelectingDialog.h"

#include "device/Database.h"
#include "editor/Diagram.h"
#include "settings/Language.h"
#include "settings/Settings.h"

#include <QFileIconProvider>
#include <QIcon>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// The rows in the order the target database means them to be shown; rows of equal RecNum in the
// order of their ids, so the list never changes between runs.
template <class Row>
QList<Row> inDisplayOrder(QHash<unsigned int, Row> const& rows)
{
    // A QHash yields its values in no defined order, hence the sort. Records with RecNum and id
    // (2, 7), (1, 9) and (2, 3) come out as (1, 9), (2, 3), (2, 7).
    QList<Row> sorted = rows.values();
    std::sort(sorted.begin(), sorted.end(), [](Row const& a, Row const& b) {
        return std::tie(a.recNum, a.id) < std::tie(b.recNum, b.id);
    });
    return sorted;
}

// Reads the same four settings that storeState writes; a field added to one must be added to the
// other, or it will not survive a reopening.
ConstSelectingDialog::State storedState(Settings::DialogSelectRegGroup const& settings)
{
    ConstSelectingDialog::State state;
    state.geometry = settings.Geometry.get();
    state.maximized = settings.Maximized.get();
    state.splitterState = settings.SplitterState.get();
    state.headerState = settings.TableHeaderState.get();
    return state;
}

void storeState(Settings::DialogSelectRegGroup& settings, ConstSelectingDialog::State const& state)
{
    settings.Geometry.set(state.geometry);
    settings.Maximized.set(state.maximized);
    settings.SplitterState.set(state.splitterState);
    settings.TableHeaderState.set(state.headerState);
}

} // namespace

RegisterConstantChooser::RegisterConstantChooser(Diagram* diagram, QWidget* window, Database const* database)
    : window(window)
    , diagram(diagram)
    , database(database ? database : Database::instance())
{
}

// Dialogs already deleted with the window read as null here, and deleting null does nothing. One
// deleted here removes itself from its parent's children, so the window does not delete it a
// second time.
RegisterConstantChooser::~RegisterConstantChooser()
{
    for (Cache const* cache : {&constants, &inputRegisters, &outputRegisters}) {
        for (QPointer<ConstSelectingDialog> const& dialog : *cache)
            delete dialog.data();
    }
}

bool RegisterConstantChooser::chooseConstant(unsigned int& id)
{
    return choose(Kind::Constant, id);
}

bool RegisterConstantChooser::chooseInputRegister(unsigned int& id)
{
    return choose(Kind::InputRegister, id);
}

bool RegisterConstantChooser::chooseOutputRegister(unsigned int& id)
{
    return choose(Kind::OutputRegister, id);
}

bool RegisterConstantChooser::chooseInputRegister(unsigned int* id)
{
    return chooseInputRegister(*id);
}

bool RegisterConstantChooser::chooseOutputRegister(unsigned int* id)
{
    return chooseOutputRegister(*id);
}

// The dialog is reused, so the state, filter and selection left by its last use are replaced
// before it is shown. The layout comes from the settings and not from the dialog, because a dialog
// of another kind may have stored a newer one.
bool RegisterConstantChooser::choose(Kind kind, unsigned int& id)
{
    ConstSelectingDialog* dialog = dialogOf(kind);
    Settings::DialogSelectRegGroup& settings = Settings::instance()->DialogSelectReg;
    dialog->restoreState(storedState(settings));
    dialog->clearFilter();
    dialog->selectValue(id);
    // Cancelling leaves the id and the stored layout alone, so a resize made in a cancelled dialog
    // is overwritten by the settings at the next opening.
    if (dialog->exec() != QDialog::Accepted)
        return false;
    id = dialog->currentValue();
    storeState(settings, dialog->saveState());
    return true;
}

ConstSelectingDialog* RegisterConstantChooser::dialogOf(Kind kind)
{
    // Device type and language are read at each call, so a change of either leads to another
    // dialog. Switching the diagram from device type 3 to 5 and back finds the first dialog again,
    // if it still exists.
    unsigned short const deviceType = diagram->deviceType();
    int const language = currentLanguage(Settings::instance());
    Cache& cache = cacheOf(kind);
    // The key does not hold the kind; the separate caches do that, so a constant dialog and a
    // register dialog can share a key.
    Key const key(deviceType, language);
    auto found = cache.find(key);
    // A dialog the window has deleted meanwhile is made again.
    if (found == cache.end() || found->isNull())
        found = cache.insert(key, createDialog(kind, deviceType, language));
    return found->data();
}

ConstSelectingDialog* RegisterConstantChooser::createDialog(Kind kind, unsigned short deviceType,
                                                           int language) const
{
    // Deleted again when reading the database throws.
    auto dialog = std::make_unique<ConstSelectingDialog>(window.data());
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowMaximizeButtonHint);
    dialog->setGroupIcon(QFileIconProvider().icon(QFileIconProvider::Folder));

    // The language travels as an int so that it can be part of the hash key, and becomes the enum
    // again only here.
    Database::Table const& table = database->table(deviceType, static_cast<QLocale::Language>(language));
    QList<ConstSelectingDialog::Entry> entries;
    if (kind == Kind::Constant) {
        dialog->setItemIcon(QIcon(QStringLiteral(":/images/dialogs/const.ico")));
        dialog->setWindowTitle(ConstSelectingDialog::tr("Выбор константы"));
        dialog->setHeaderLabels(ChooserRows::constantHeaders());
        for (DbConstant const& row : inDisplayOrder(table.constants()))
            entries.append(ChooserRows::constantEntry(row));
        dialog->setContents(table.constantGroups(), entries);
    } else {
        // Input and output registers come from the same table with the same groups; only this
        // flag, passed for each row, tells the two dialogs apart.
        bool const forInput = kind == Kind::InputRegister;
        dialog->setItemIcon(QIcon(QStringLiteral(":/images/dialogs/reg.ico")));
        dialog->setWindowTitle(ConstSelectingDialog::tr("Выбор регистра"));
        dialog->setHeaderLabels(ChooserRows::registerHeaders());
        for (DbRegister const& row : inDisplayOrder(table.registers()))
            entries.append(ChooserRows::registerEntry(row, forInput));
        dialog->setContents(table.registerGroups(), entries);
    }
    // From here the window owns the dialog as its parent. If the window is gone, the dialog has no
    // parent and only the chooser's destructor deletes it.
    return dialog.release();
}

// Returns a reference, so that an insertion by dialogOf lands in the member and not in a copy.
RegisterConstantChooser::Cache& RegisterConstantChooser::cacheOf(Kind kind)
{
    switch (kind) {
    case Kind::Constant:
        return constants;
    case Kind::InputRegister:
        return inputRegisters;
    case Kind::OutputRegister:
        break;
    }
    return outputRegisters;
}
