#pragma once

#include "device/Database.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>

class QListWidgetItem;
class Settings;

namespace Ui {
class DialogDeviceType;
}

// The choice of the controller target of a new diagram: the targets of the target database in the
// current language, in display order, with a preview image of the highlighted one.
class DialogDeviceType : public QDialog {
public:
    explicit DialogDeviceType(QWidget* parent = nullptr);
    ~DialogDeviceType() override;

    // Fills the list in `recNum` order and makes the row of `current` current; no row is current
    // when no target has that id.
    void setTargets(QHash<unsigned short, Database::Target> const& targets, unsigned short current);
    // The id of the current row; none when no row is current.
    std::optional<unsigned short> selectedDeviceType() const;
    // Shows the image of the row's target, or hides the preview when there is none.
    void updatePreview(QListWidgetItem* current);

    // Decides whether to ask at all and asks when needed: a single target is taken at once, and on
    // the start-up path (`useStartupChoice`) a remembered target too. None when cancelled.
    // Database errors pass out unchanged, before anything is shown.
    static std::optional<unsigned short> chooseDeviceType(bool useStartupChoice, Settings* settings,
                                                          Database* database, QWidget* parent = nullptr);

private:
    std::unique_ptr<Ui::DialogDeviceType> _ui;
    QHash<QListWidgetItem const*, Database::Target> _targets;
};
