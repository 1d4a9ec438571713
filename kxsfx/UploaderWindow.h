#pragma once

#include "DeviceSearch.h"
#include "ParameterRows.h"
#include "ParameterTable.h"
#include "ProgressDisplay.h"
#include "SerialPorts.h"
#include "StubOptions.h"
#include "StubPayload.h"
#include "UploadSequence.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace kxsfx {

// The uploader's window: the description, the parameter rows, the connection (USB, or a chosen
// serial port), the status line with its progress bar, and the Upload and Quit buttons.
//
// An upload runs inside the Upload button's click and lets the event loop run at every progress
// report, so the window stays alive meanwhile; the device being written must outlive it. Closing
// the window during an upload therefore cancels the upload and closes once it has stopped, and a
// device search asked for meanwhile (a device change) runs after the upload.
class UploaderWindow : public QWidget {
    Q_OBJECT

public:
    struct Setup {
        StubOptions options;
        std::string selfPath;
        std::string description;
        ParameterTable table;
        // The serial ports offered, for serial targets.
        std::vector<SerialPort> ports;
    };

    UploaderWindow(Setup setup, StubPayload& payload, QWidget* parent = nullptr);
    ~UploaderWindow() override;

    bool busy() const { return uploading; }

    QPushButton* uploadButton() const { return uploadPush; }
    QPushButton* quitButton() const { return quitPush; }
    QPushButton* okButton() const { return okPush; }
    QComboBox* portList() const { return ports; }
    QLineEdit* connectionField() const { return connection; }
    QLineEdit* noPortsField() const { return noPorts; }
    QPlainTextEdit* descriptionField() const { return description; }
    QLabel* statusLine() const { return status; }
    QProgressBar* progressBar() const { return progress; }
    QScrollBar* rowScrollBar() const { return scrollBar; }
    ParameterRows& parameterRows() { return *rows; }

Q_SIGNALS:
    // Every text the status line takes, in order.
    void statusShown(QString const& text);

public Q_SLOTS:
    // A device search with the chosen port, unless an upload runs (then it follows the upload).
    void search();
    void upload();
    void choosePort();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildConnection();
    void showStatus(QString const& text);
    bool pump(int percent);
    void devicesChanged();
    void showOutcome(UploadSequence::Outcome outcome);

    Setup setup;
    StubPayload& payload;
    QFont font;
    DeviceSearch deviceSearch;
    ProgressDisplay display;
    UploadSequence sequence;

    QGroupBox* descriptionGroup = nullptr;
    QPlainTextEdit* description = nullptr;
    QLineEdit* connection = nullptr;
    QLineEdit* noPorts = nullptr;
    QComboBox* ports = nullptr;
    QPushButton* okPush = nullptr;
    QGroupBox* parametersGroup = nullptr;
    QScrollBar* scrollBar = nullptr;
    std::unique_ptr<ParameterRows> rows;
    QGroupBox* statusGroup = nullptr;
    QPushButton* uploadPush = nullptr;
    QPushButton* quitPush = nullptr;
    QLabel* status = nullptr;
    QProgressBar* progress = nullptr;
    QFileSystemWatcher* deviceWatcher = nullptr;
    // Device nodes come and go in bursts: one search after the burst.
    QTimer deviceSettle;

    unsigned chosenPort = 0;
    bool uploading = false;
    bool cancelRequested = false;
    bool searchPending = false;
    bool closePending = false;
    int lastPercent = -1;
};

} // namespace kxsfx
