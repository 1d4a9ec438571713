#include "Thread.h"

#include "FrameRecordDecoder.h"
#include "ProcessClock.h"

#include "diagnostics/DiagnosticLines.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace {

constexpr long kRateIntervalMs = 999;
constexpr quint32 kPresetCanMode = 1;
constexpr quint32 kPresetLinMode = 0x1460;

} // namespace

struct Thread::D {
    QMutex mutex;
    std::unique_ptr<Device> device;
    int mode = 0;
    bool option = false;
    bool lin = false;
    bool pause = false;
    // Set by an abort or a mode change and kept until the next start, so that a request that
    // arrives while the worker still connects is not lost.
    bool stopRequested = false;
    Record runRecord{true, 0, {}};
    std::vector<quint32> filters;
    bool sendReady = false;
    bool toggleExpected = false;
    Status status;
    std::vector<Record> records;

    void work();
    void read();
    void send();
    void setMode(bool enable);
    void setFilters(std::vector<quint32> const& list);

    std::unique_ptr<Device> connect();
    bool stopAsked();
    void letGuiIn();

    class GuiLock;
    // GUI calls waiting for the mutex.
    std::atomic<int> guiWaiting{0};
};

// The GUI thread's hold of the mutex. The worker takes the mutex again as soon as it has let it go
// at the end of a cycle, before a waiting thread has woken up, so a GUI call could wait for many
// cycles (seconds on a loaded machine, with the window frozen); it says that it waits, and the
// worker lets it in first.
class Thread::D::GuiLock {
public:
    explicit GuiLock(D& d)
        : d(d)
    {
        ++d.guiWaiting;
        d.mutex.lock();
        --d.guiWaiting;
    }
    ~GuiLock() { d.mutex.unlock(); }
    GuiLock(GuiLock const&) = delete;
    GuiLock& operator=(GuiLock const&) = delete;

private:
    D& d;
};

void Thread::D::letGuiIn()
{
    while (guiWaiting.load() > 0)
        QThread::yieldCurrentThread();
}

Thread::Thread(QObject* parent)
    : QThread(parent)
    , d(std::make_unique<D>())
{
}

Thread::~Thread() = default;

qint32 Thread::readRate(quint64 reads)
{
    return static_cast<qint32>(reads * 1024 / 1000);
}

void Thread::setMode(int mode, bool option, bool lin)
{
    qCDebug(diagnosticLines) << "Thread::setMode()" << mode << option << lin;
    D::GuiLock lock(*d);
    d->status.running = false;
    d->stopRequested = isRunning();
    d->mode = mode;
    d->option = option;
    d->lin = lin;
}

void Thread::setPause(bool pause)
{
    qCDebug(diagnosticLines) << "Thread::setPause()" << pause;
    D::GuiLock lock(*d);
    d->pause = pause;
}

void Thread::abort()
{
    qCDebug(diagnosticLines) << "Thread::abort()";
    D::GuiLock lock(*d);
    d->status.running = false;
    d->stopRequested = true;
}

void Thread::setRunFrame(Device::Frame const& frame, quint64 count)
{
    qCDebug(diagnosticLines) << "Thread::setRunFrame()" << frame.id << count;
    D::GuiLock lock(*d);
    d->runRecord.frame = frame;
    d->status.remaining = count;
}

void Thread::stopRunFrame()
{
    D::GuiLock lock(*d);
    d->status.remaining = 0;
}

bool Thread::setFilters(std::vector<quint32> const& filters)
{
    qCDebug(diagnosticLines) << "Thread::setFilters()" << filters.size();
    D::GuiLock lock(*d);
    // Filters apply to CAN only: a list chosen over LIN rows would select the next CAN capture.
    if (!d->lin)
        d->filters = filters;
    try {
        d->setFilters(filters);
        return true;
    } catch (std::exception const& e) {
        qCDebug(diagnosticLines) << e.what();
    } catch (...) {
    }
    d->status.running = false;
    d->stopRequested = true;
    // The window reports the failure once the run has ended.
    errorText = QStringLiteral("Error");
    return false;
}

void Thread::fetch(Status& status, std::vector<Record>& records)
{
    D::GuiLock lock(*d);
    status = d->status;
    records.swap(d->records);
}

Thread::Status Thread::status()
{
    D::GuiLock lock(*d);
    return d->status;
}

void Thread::run()
{
    {
        QMutexLocker lock(&d->mutex);
        qCDebug(diagnosticLines) << "Thread::run()" << d->mode << d->option;
    }
    QString failure;
    try {
        d->work();
    } catch (std::exception const& e) {
        failure = QStringLiteral("Error");
        qCDebug(diagnosticLines) << e.what();
    } catch (...) {
    }
    std::unique_ptr<Device> released;
    {
        QMutexLocker lock(&d->mutex);
        if (!failure.isEmpty())
            errorText = failure;
        released = std::move(d->device);
        d->status.hardwareFilter = false;
    }
    // Disconnecting enters the device library without the mutex: the device is no longer
    // published, so nothing of the GUI thread reaches the library meanwhile.
    released.reset();
}

bool Thread::D::stopAsked()
{
    QMutexLocker lock(&mutex);
    return stopRequested;
}

// Opens and configures the controller before it is published: the GUI thread cannot see it yet,
// so these library calls need no lock. Null when a stop was asked meanwhile.
std::unique_ptr<Device> Thread::D::connect()
{
    std::unique_ptr<Device> opened = Device::openInterface();
    if (!opened)
        throw std::runtime_error("failed to connect");
    qCDebug(diagnosticLines) << "device connected";
    if (stopAsked())
        return nullptr;
    opened->setBusMode(kPresetCanMode, false, 0, false);
    opened->setBusMode(kPresetLinMode, false, 0, true);
    if (stopAsked())
        return nullptr;
    // The mode is read under the mutex, since the GUI may store the next one meanwhile; the
    // request is made without it, so that an abort never waits for the controller's answer.
    std::unique_lock<QMutex> lock(mutex);
    quint32 chosenMode = static_cast<quint32>(mode);
    bool chosenOption = option;
    bool chosenLin = lin;
    lock.unlock();
    bool modeSet = opened->setBusMode(chosenMode, chosenOption, 1, chosenLin);
    lock.lock();
    sendReady = modeSet;
    if (!modeSet)
        throw std::runtime_error("set mode: communication error!");
    return opened;
}

void Thread::D::work()
{
    {
        QMutexLocker lock(&mutex);
        pause = false;
        sendReady = false;
        toggleExpected = false;
        status = Status{};
        records.clear();
    }
    std::unique_ptr<Device> opened = connect();
    if (!opened)
        return;
    long intervalStart = ProcessClock::milliseconds();
    quint64 reads = 0;
    {
        QMutexLocker lock(&mutex);
        if (stopRequested)
            return;
        device = std::move(opened);
        // Filters chosen before this start, or while it connected, hold for this run too.
        if (!filters.empty())
            setFilters(filters);
        status.running = true;
    }
    for (;;) {
        letGuiIn();
        QMutexLocker lock(&mutex);
        long now = ProcessClock::milliseconds();
        if (now - intervalStart > kRateIntervalMs) {
            status.rate = Thread::readRate(reads);
            intervalStart = now;
            reads = 0;
        }
        read();
        ++reads;
        if (status.remaining != 0 && sendReady)
            send();
        if (!status.running || stopRequested)
            return;
    }
}

void Thread::D::read()
{
    quint8 buffer[FrameRecordDecoder::kBufferSize] = {};
    quint32 length = FrameRecordDecoder::kBufferSize;
    if (!device->getTerminal(buffer, &length))
        throw std::runtime_error("read: communication error!");
    FrameRecordDecoder::Result decoded = FrameRecordDecoder::decode(buffer, length);
    status.received += decoded.records;
    for (FrameRecordDecoder::FrameRecord const& record : decoded.frames) {
        status.busError = record.busError;
        status.busOverflow = record.busOverflow;
        status.usbOverflow = record.usbOverflow;
        if (record.transmitToggle == toggleExpected) {
            toggleExpected = !record.transmitToggle;
            sendReady = record.transmitToggle;
        }
        if (!record.statusOnly)
            records.push_back(Record{false, ProcessClock::milliseconds(), record.frame});
    }
}

void Thread::D::send()
{
    if (!device->sendFrame(runRecord.frame))
        throw std::runtime_error("send: communication error!");
    --status.remaining;
    records.push_back(runRecord);
    sendReady = false;
}

void Thread::D::setMode(bool enable)
{
    sendReady = device->setBusMode(static_cast<quint32>(mode), option, enable ? 1 : 0, lin);
    if (!sendReady)
        throw std::runtime_error("set mode: communication error!");
}

void Thread::D::setFilters(std::vector<quint32> const& list)
{
    qCDebug(diagnosticLines) << "Thread::D::setFilters()" << list.size();
    if (lin || !device)
        return;
    // What the controller holds is known again only once both requests went through.
    status.hardwareFilter = false;
    sendReady = device->setBusFilters(list);
    if (!sendReady)
        throw std::runtime_error("set filters: communication error!");
    setMode(true);
    status.hardwareFilter = !list.empty();
}
