#pragma once

#include <QDialog>

#include <memory>

class Settings;

namespace Ui {
class DialogNewVersionAvailable;
}

// Tells the user that the update server offers a newer version, shows the download address as a
// link that opens in the web browser, and lets the user change how often the start-up check runs.
// Made for one announcement and run modally; only OK stores the frequency.
class DialogNewVersionAvailable : public QDialog {
    Q_OBJECT

public:
    explicit DialogNewVersionAvailable(QWidget* parent = nullptr);
    ~DialogNewVersionAvailable() override;

    // Both texts come from the update server: they are shown escaped, and the address link opens
    // only when it is an http or https address.
    void setVersion(QString const& version, QString const& url);
    void loadFrequency(Settings const& settings);
    void storeFrequency(Settings& settings);

private:
    std::unique_ptr<Ui::DialogNewVersionAvailable> ui;
};
