#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// One controller connection, as the main window holds it: connecting over a serial port or from a
// `DeviceList`, erasing, writing system software and diagrams, running, and the connection check
// that the main window polls. The controller's state is published in cells, so formulas that call
// the getters follow connection, disconnection and every change of the controller's contents.
//
// GUI thread only. Every call into the device library is made under `DeviceLibraryLock`, so it
// never overlaps a call of the simulator's worker thread.
class Device {
public:
    // A failure the device library reported, with its code: what the user is told of it is
    // `reason`, in the language in use; empty where the code tells nothing more than a failure.
    class ExceptionDeviceError : public std::exception {
    public:
        ExceptionDeviceError() = default;
        explicit ExceptionDeviceError(int libraryCode);
        char const* what() const noexcept override;
        virtual QString reason() const;
        // Whether the library could not read the file it was given.
        bool isFileRead() const;

    private:
        std::optional<int> code;
    };
    class ExceptionMemory : public ExceptionDeviceError {
    public:
        using ExceptionDeviceError::ExceptionDeviceError;
        char const* what() const noexcept override;
    };
    class ExceptionWrongDeviceType : public ExceptionDeviceError {
    public:
        char const* what() const noexcept override;
    };
    class ExceptionIncompatibleFirmware : public ExceptionDeviceError {
    public:
        char const* what() const noexcept override;
    };
    // The controller behind the connection is gone, or another one answers in its place (another
    // listing reused the library's slot, or the controller was swapped); nothing was sent to it.
    class ExceptionDeviceChanged : public ExceptionDeviceError {
    public:
        char const* what() const noexcept override;
        QString reason() const override;
    };

    // Called with the percentage done; answering false stops the write. Must not throw.
    using Progress = std::function<bool(int)>;

    class Impl;

    Device();
    ~Device();
    Device(Device const&) = delete;
    Device& operator=(Device const&) = delete;

    static void checkError(int code);
    static bool isCom(unsigned short targetId);
    static bool isComAvailable(int port, unsigned short targetId);
    static std::unique_ptr<Device> connectCom(int port);
    // The numbers of the serial ports the library opens that the machine has now, in number
    // order: the same ports the uploader stub offers.
    static QList<int> comPorts();

    bool isConnected() const;
    // The serial port number the controller was connected on; none for one on USB.
    std::optional<int> serialPort() const;
    void disconnect();
    void disconnectIfConnected();

    // Before an erase, a write or the run command the controller is asked whether it is still the
    // connected one (same model and serial number, same enumeration); when it is not, the
    // connection is dropped and `ExceptionDeviceChanged` thrown, and nothing is sent to it.
    // Both erases return true when the erase ran, false when it was not started (not connected,
    // for instance because the poll dropped the connection meanwhile, or another write or erase
    // is running); a failed erase throws.
    bool eraseFirmware();
    bool eraseDiagram();
    // Both return true when the write ran to its end, false when it was not started (not
    // connected, or another write or erase is running) or the progress callable stopped it before
    // the final report of 100. A failed write throws. The controller's state is read again after
    // every write that was started, also a failed or stopped one.
    bool writeFirmware(QString const& kvxPath, Progress const& progress);
    bool writeDiagram(QString const& kfdPath, Progress const& progress, bool optimize);
    // Asks nothing while a write or erase runs; drops the connection when the controller is gone
    // or another one answers in its place.
    bool checkConnection();
    // After a successful run command the device counts as not connected.
    void run();

    bool hasFirmware() const;
    bool isFirmwareRegular() const;
    std::optional<bool> hasDiagram() const;
    unsigned short firmwareVersion() const;
    QString firmwareVersionText() const;
    QString infoText() const;
    bool canRun() const;
    bool canEraseDiagram() const;

    static bool progressTrampoline(std::intptr_t userValue, std::int32_t percent);

private:
    friend class DeviceList;
    explicit Device(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};
