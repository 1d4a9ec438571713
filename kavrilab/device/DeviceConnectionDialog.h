#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class DeviceConnectionDialog;
}

// The choice of one of the controllers a `DeviceList` found: one row per description, in list
// order, so that a row's index is the list index. A double click on a row accepts it.
class DeviceConnectionDialog : public QDialog {
public:
    explicit DeviceConnectionDialog(QWidget* parent = nullptr);
    ~DeviceConnectionDialog() override;

    void addDevice(QString const& description);
    // The index of the current row; -1 when there is none.
    int currentIndex() const;
    QByteArray saveHeaderState() const;
    // False when the state is not accepted.
    bool restoreHeaderState(QByteArray const& state);

private:
    std::unique_ptr<Ui::DeviceConnectionDialog> _ui;
};
