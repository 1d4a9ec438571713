/*
 * Builds and runs the modal dialog that edits the five bus settings. The controls are filled from
 * the setting cells, the user changes them, and the cells are written back after OK; Cancel leaves
 * them as they were. Each combo box entry carries its mode number as item data, so modes are found
 * and read back by number, never by position or shown name. The dialog lives on the stack and owns
 * its controls, which go with it on return.
 */
#include "MainWindowImpl.h"

#include "BitRateModes.h"
#include "MainWindowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// By rising bit rate.
constexpr int kCanModes[] = {8, 10, 2, 6, 138, 4, 135, 3, 1, 7, 5, 137, 136, 9};
// The list order is the order shown, and a mode left out here cannot be picked in the dialog.
constexpr int kLinModes[] = {1120, 1032, 1128, 5216, 5128, 5224};

void addModeItem(QComboBox* box, int mode)
{
    box->addItem(modeName(mode, false), mode);
}

// A mode that is not in the list gives index -1 and leaves the box on the entry it has.
void selectMode(QComboBox* box, int mode)
{
    int index = box->findData(mode);
    if (index >= 0)
        box->setCurrentIndex(index);
}

template <class T>
void acceptSetting(MainWindow::Impl::Settings::Cell<T>& cell, T const& value)
{
    cell.set(value);
    // Set even when the value is the same as before: OK marks the setting for saving, whether or
    // not it was edited.
    cell.changed = true;
}

} // namespace

void MainWindow::Impl::showOptions(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("options"));
    dialog.setWindowTitle(MainWindow::tr("Options"));
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* canModes = new QComboBox(&dialog);
    canModes->setObjectName(QStringLiteral("can-modes"));
    for (int mode : kCanModes)
        addModeItem(canModes, mode);
    auto* linModes = new QComboBox(&dialog);
    linModes->setObjectName(QStringLiteral("lin-modes"));
    for (int mode : kLinModes)
        addModeItem(linModes, mode);
    auto* listenOnly = new QCheckBox(MainWindow::tr("Listen only"), &dialog);
    listenOnly->setObjectName(QStringLiteral("listen-only"));
    auto* autoBaud = new QCheckBox(MainWindow::tr("Auto-Baud"), &dialog);
    autoBaud->setObjectName(QStringLiteral("auto-baud"));
    auto* can = new QRadioButton(MainWindow::tr("CAN:"), &dialog);
    can->setObjectName(QStringLiteral("can"));
    auto* lin = new QRadioButton(MainWindow::tr("LIN:"), &dialog);
    lin->setObjectName(QStringLiteral("lin"));
    // The pointers are captured by copy, and both bus buttons are read afresh, so the result does
    // not depend on which button called.
    auto enableBus = [=] {
        canModes->setEnabled(can->isChecked());
        listenOnly->setEnabled(can->isChecked());
        linModes->setEnabled(lin->isChecked());
        autoBaud->setEnabled(lin->isChecked());
    };
    QObject::connect(can, &QRadioButton::toggled, &dialog, enableBus);
    QObject::connect(lin, &QRadioButton::toggled, &dialog, enableBus);

    auto* form = new QFormLayout;
    form->addRow(can, canModes);
    // The null label leaves the first column empty, so the check box stands under the combo box of
    // its bus.
    form->addRow(nullptr, listenOnly);
    form->addRow(lin, linModes);
    form->addRow(nullptr, autoBaud);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(buttons);

    // Any mode text other than "LIN" selects the CAN button, and OK then stores "CAN".
    bool isLin = settings->isLin();
    can->setChecked(!isLin);
    lin->setChecked(isLin);
    enableBus();
    selectMode(canModes, settings->rateCan.get());
    selectMode(linModes, settings->rateLin.get());
    listenOnly->setChecked(settings->listenOnly.get());
    autoBaud->setChecked(settings->autoBaud.get());

    if (dialog.exec() != QDialog::Accepted)
        return;
    // Both buses are stored, not just the chosen one: disabled controls keep their values, so the
    // other bus has its settings when the user switches back.
    acceptSetting(settings->mode, can->isChecked() ? QStringLiteral("CAN") : QStringLiteral("LIN"));
    // The stored value is the item data, not the index: the third CAN entry gives 2.
    acceptSetting(settings->rateCan, canModes->currentData().toInt());
    acceptSetting(settings->rateLin, linModes->currentData().toInt());
    acceptSetting(settings->listenOnly, listenOnly->isChecked());
    acceptSetting(settings->autoBaud, autoBaud->isChecked());
}
