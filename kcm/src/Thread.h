#pragma once

#include "Device.h"

#include <QString>
#include <QThread>

#include <memory>
#include <vector>

// The monitor's one worker: while it runs it owns the bus interface, sets the bit-rate mode, then
// loops reading the controller's terminal data, decoding frames and status bits and sending the
// frame the user asked for. The GUI thread sets what it should do and takes its frames and status
// every 100 ms; one mutex guards everything the two share, and the device library is entered
// only under it once the device is published.
class Thread : public QThread {
public:
    struct Status {
        bool running = false;
        bool busError = false;
        bool busOverflow = false;
        bool usbOverflow = false;
        // Terminal reads of the last interval of at least 1000 ms, times 1024 / 1000.
        qint32 rate = 0;
        // Terminal records of every type since the worker started.
        quint64 received = 0;
        // How many more times the run frame is to be sent.
        quint64 remaining = 0;
        // The controller holds an identifier filter list sent during this run.
        bool hardwareFilter = false;
    };

    struct Record {
        bool tx = false;
        // Received frames: milliseconds since the program's start; sent frames: 0.
        long time = 0;
        Device::Frame frame;
    };

    explicit Thread(QObject* parent = nullptr);
    ~Thread() override;

    // Stores the mode for the next start; a run in progress ends after its current cycle.
    void setMode(int mode, bool option, bool lin);
    void setPause(bool pause);
    // Ends the run: during the connection it keeps the worker from starting its loop.
    void abort();
    void setRunFrame(Device::Frame const& frame, quint64 count);
    void stopRunFrame();
    // In a CAN mode, stores the list (it is sent again at every start) and sends it to a running
    // controller; in a LIN mode does nothing. False when a request failed: the run then ends with
    // the error text set.
    bool setFilters(std::vector<quint32> const& filters);
    void fetch(Status& status, std::vector<Record>& records);
    // The status now, without taking the records.
    Status status();

    // Empty, or "Error" after the worker ended by a failure; read only once the thread finished.
    QString errorText;

    // Reads counted over an interval, as the rate field shows them.
    static qint32 readRate(quint64 reads);

protected:
    void run() override;

private:
    struct D;
    std::unique_ptr<D> d;
};
