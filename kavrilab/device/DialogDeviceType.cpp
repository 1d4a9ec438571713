/*
 * Asks for the controller target of a diagram and hands back its id, or answers from the database
 * and settings without showing a dialog. `chooseDeviceType` runs the whole course: it reads the
 * targets, returns early where it can, and otherwise fills the dialog, runs it and stores the
 * answer. The list rows and `_targets` are filled together, so the preview and the selection both
 * find a target by its row item.
 */
#include "device/DialogDeviceType.h"

#include "settings/Language.h"
#include "settings/Settings.h"

#include "ui_DialogDeviceType.h"

#include <algorithm>
#include <vector>

DialogDeviceType::DialogDeviceType(QWidget* parent)
    : QDialog(parent)
    , _ui(new Ui::DialogDeviceType)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    _ui->setupUi(this);
    // A double-clicked row is the current one, so it is the choice.
    connect(_ui->listWidget, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(_ui->listWidget, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* current) { updatePreview(current); });
}

DialogDeviceType::~DialogDeviceType() = default;

void DialogDeviceType::setTargets(QHash<unsigned short, Database::Target> const& targets,
                                  unsigned short current)
{
    // A hash has no useful order, so the targets are copied out to be sorted.
    std::vector<Database::Target> ordered(targets.begin(), targets.end());
    std::sort(ordered.begin(), ordered.end(),
              [](Database::Target const& a, Database::Target const& b) { return a.recNum < b.recNum; });
    QListWidgetItem* currentRow = nullptr;
    for (Database::Target const& target : ordered) {
        auto* row = new QListWidgetItem(target.name, _ui->listWidget);
        // The target is entered before its row is made current: that change calls `updatePreview`,
        // which looks the row up here.
        _targets.insert(row, target);
        if (target.id == current)
            currentRow = row;
    }
    if (currentRow)
        _ui->listWidget->setCurrentItem(currentRow);
    else
        // Set through the view, so that the list does not make its first row current when it
        // gets the focus.
        _ui->listWidget->setCurrentIndex(QModelIndex());
}

std::optional<unsigned short> DialogDeviceType::selectedDeviceType() const
{
    auto const found = _targets.constFind(_ui->listWidget->currentItem());
    if (found == _targets.constEnd())
        return std::nullopt;
    return found->id;
}

void DialogDeviceType::updatePreview(QListWidgetItem* current)
{
    auto const found = _targets.constFind(current);
    // Hiding the label keeps the image of the previous row from standing beside a target that has
    // none.
    if (found == _targets.constEnd() || found->image.isNull()) {
        _ui->labelPreviewImage->hide();
        return;
    }
    _ui->labelPreviewImage->setPixmap(found->image);
    _ui->labelPreviewImage->show();
}

std::optional<unsigned short> DialogDeviceType::chooseDeviceType(bool useStartupChoice, Settings* settings,
                                                                 Database* database, QWidget* parent)
{
    QLocale::Language const language = chooseLanguage(settings, database->languages());
    QHash<unsigned short, Database::Target> const targets = database->targets(language);
    // A single target is returned without being stored as the last or the start-up one.
    if (targets.size() == 1)
        return targets.begin().key();
    if (useStartupChoice) {
        std::optional<unsigned short> const remembered = settings->Diagram.StartupDeviceType.get();
        // A remembered id counts only while the database still has it; otherwise the dialog is
        // shown.
        if (remembered && targets.contains(*remembered))
            return remembered;
    }

    DialogDeviceType dialog(parent);
    dialog.restoreGeometry(settings->NewFile.Geometry.get());
    dialog._ui->checkBoxRemember->setVisible(useStartupChoice);
    dialog.setTargets(targets, settings->NewFile.LastDeviceType.get());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    // The geometry is kept on acceptance even when no row is current; a cancelled dialog leaves
    // the settings as they were.
    settings->NewFile.Geometry.set(dialog.saveGeometry());
    std::optional<unsigned short> const chosen = dialog.selectedDeviceType();
    if (!chosen)
        return std::nullopt;
    settings->NewFile.LastDeviceType.set(*chosen);
    if (useStartupChoice) {
        // The dialog comes up here with a remembered target only when the database no longer has
        // it, so a box left unticked drops that id.
        if (dialog._ui->checkBoxRemember->isChecked())
            settings->Diagram.StartupDeviceType.set(chosen);
        else if (settings->Diagram.StartupDeviceType.get())
            settings->Diagram.StartupDeviceType.set(std::nullopt);
    }
    return chosen;
}
