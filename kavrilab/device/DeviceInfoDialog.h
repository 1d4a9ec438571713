#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DeviceInfoDialog;
}

// The information text of the connected controller. Its keys are padded to one width, so the text
// is shown in the system's fixed-width family, where the values stand in one column.
class DeviceInfoDialog : public QDialog {
public:
    explicit DeviceInfoDialog(QString const& text, QWidget* parent = nullptr);
    ~DeviceInfoDialog() override;

private:
    std::unique_ptr<Ui::DeviceInfoDialog> _ui;
};
