#pragma once

#include <QDialog>

#include <memory>

class MainData;

// The modal "Настройки" window of the program options: update check frequency, the colour of the
// selected wire, the ".kfd" file association, the size and zoom of a new diagram, fitting the zoom
// when a file is opened, the serial port of the device commands, the start-up device type, diagram
// optimization and the four confirmation questions of the device commands. It shows the values as
// they are when it is built and writes nothing until `apply`, which the caller runs after OK:
//
//     SettingsDialog dialog(MainData::instance(), window);
//     if (dialog.exec())
//         dialog.apply();
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    // Reads the target database for the device types; its failures pass out unchanged.
    explicit SettingsDialog(MainData* mainData, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Writes every value of the dialog; a setting that already holds its value is left untouched,
    // so it is not saved only because the dialog was confirmed. The file association is changed
    // last; a file of it that fails throws `GlobalResources::ExceptionFileAssociation`.
    void apply();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
