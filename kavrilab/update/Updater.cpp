/*
 * Drives a separate updater program that lies beside the application, and turns its exit and the
 * numbers it prints into a state the observers are told of. A check is a -check run that prints an
 * answer; for answers 1 and 2 a -get-list run follows and prints a size, and both numbers together
 * choose the next state. One QProcess serves these runs in turn, so a new run ends one still
 * going. Applying is left to a detached run, started by the destructor when _installOnExit is set.
 */
#include "Updater.h"

#include "UpdateFrequency.h"
#include "UpdaterObserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QTextStream>
#include <QUrl>

namespace {

Updater* sharedUpdater = nullptr;

} // namespace

QString const Updater::sourceUrl = QStringLiteral("https://obnovleniya.vazir.ru/updater/irelease");

// Makes neither the program path nor the process; startRun makes both when the first run needs
// them.
Updater::Updater(Settings* settings)
    : _settings(settings)
{
}

Updater::Updater(QObject* parent)
    : QObject(parent)
    , _state(Idle)
{
    setUpProgram();
    createProcess();
}

Updater::~Updater()
{
    // Each observer loses its pointer before it is told, so its last update already finds no
    // updater.
    while (!_observers.isEmpty()) {
        UpdaterObserver* observer = _observers.takeFirst();
        observer->setUpdater(nullptr);
        observer->updaterStateChanged();
    }
    destroyProcess();
    // Comes after destroyProcess, so that no run of this object is still at work in the folder;
    // detached, the new run outlives the program.
    if (_installOnExit) {
        if (_program.isEmpty())
            setUpProgram();
        QProcess::startDetached(_program,
            {QStringLiteral("-apply"), QStringLiteral("-working-dir"), folderArgument(_workingFolder),
                QStringLiteral("-t"), QStringLiteral("1000"), QStringLiteral("-c"), QStringLiteral("30")});
    }
    if (sharedUpdater == this)
        sharedUpdater = nullptr;
}

QString Updater::folderArgument(QString const& folder)
{
    // Only ASCII letters, digits and - . _ ~ stay as they are, so Latin-1 loses nothing: "/opt/lab
    // kit" becomes "%2Fopt%2Flab%20kit".
    return QString::fromLatin1(QUrl::toPercentEncoding(folder));
}

Updater* Updater::instance()
{
    // The cast picks the constructor that takes a parent; a bare nullptr would fit both
    // constructors.
    if (!sharedUpdater)
        sharedUpdater = new Updater(static_cast<QObject*>(nullptr));
    return sharedUpdater;
}

void Updater::check()
{
    // Zero also means that no answer was read yet: processFinished then takes the next output for
    // an answer and not for a size.
    _checkAnswer = 0;
    startRun(QStringLiteral("-check"));
    setState(Checking);
}

void Updater::download()
{
    startDownloadRun();
}

void Updater::addObserver(UpdaterObserver* observer)
{
    _observers.append(observer);
    observer->setUpdater(this);
    observer->updaterStateChanged();
}

void Updater::removeObserver(UpdaterObserver* observer)
{
    _observers.removeOne(observer);
    observer->setUpdater(nullptr);
    observer->updaterStateChanged();
}

void Updater::createProcess()
{
    _process = new QProcess(this);
    connect(_process, SIGNAL(finished(int, QProcess::ExitStatus)), this, SLOT(processFinished()));
    connect(_process, SIGNAL(readyReadStandardOutput()), this, SLOT(readProcessOutput()));
}

void Updater::destroyProcess()
{
    if (!_process)
        return;
    // Disconnected before the kill, whose finished signal would otherwise reach processFinished as
    // a crash and turn a download into Error.
    disconnect(_process, SIGNAL(finished(int, QProcess::ExitStatus)), this, SLOT(processFinished()));
    disconnect(_process, SIGNAL(readyReadStandardOutput()), this, SLOT(readProcessOutput()));
    _process->kill();
    _process->waitForFinished(-1);
    delete _process;
    _process = nullptr;
}

void Updater::restartProcess()
{
    destroyProcess();
    createProcess();
}

void Updater::processFinished()
{
    if (!_process)
        return;
    if (_process->exitStatus() != QProcess::NormalExit || _process->exitCode() != 0) {
        // A failed check or list run leaves the check showing; only a failed download is reported.
        if (_state == Downloading)
            setState(Error);
        return;
    }
    if (_state == Checking) {
        QTextStream output(_process);
        output.setIntegerBase(10);
        if (_checkAnswer == 0) {
            int answer = 0;
            output >> answer;
            if (output.status() == QTextStream::Ok) {
                _checkAnswer = answer;
                continueWithCheckAnswer();
            }
        } else {
            quint64 size = 0;
            output >> size;
            if (output.status() == QTextStream::Ok) {
                _totalSize = size;
                continueWithListResult();
            }
        }
        // Output without a readable number ends here, whichever run printed it; after a good read
        // the state was already chosen above.
        if (output.status() != QTextStream::Ok)
            setState(Error);
    } else if (_state == Downloading) {
        setState(Downloaded);
    }
}

void Updater::readProcessOutput()
{
    // The check and list runs are read when they end; a download reports its progress line by line.
    if (_state != Downloading || !_process)
        return;
    QList<QByteArray> lines;
    // A line still without its line feed stays in the process's buffer until more output comes.
    while (_process->canReadLine())
        lines.append(_process->readLine());
    // The warnings come after every line was taken: while one shows, the run may end and more
    // output arrive, which must neither be lost nor be read before the lines taken here.
    int unreadable = 0;
    for (QByteArray const& line : lines) {
        QTextStream progress(line);
        progress.setIntegerBase(10);
        quint64 size = 0;
        progress >> size;
        if (progress.status() == QTextStream::Ok) {
            _downloadedSize = size;
            notifyObservers();
        } else {
            ++unreadable;
        }
    }
    for (int i = 0; i < unreadable; ++i)
        QMessageBox::warning(nullptr, QStringLiteral("downloadingOutput"), QStringLiteral("Error while stream reading."),
            QMessageBox::Ok);
}

void Updater::showAvailable()
{
    setState(Idle);
}

void Updater::setUpProgram()
{
    _workingFolder = QCoreApplication::applicationDirPath();
    _program = _workingFolder + QDir::separator() + QStringLiteral("updater");
}

void Updater::startRun(QString const& option)
{
    if (_program.isEmpty())
        setUpProgram();
    // After a finished run the same process is used again, as when the list run follows the check.
    if (!_process)
        createProcess();
    else if (_process->state() != QProcess::NotRunning)
        restartProcess();
    _process->start(_program, runArguments(option), QIODevice::ReadWrite);
}

void Updater::startDownloadRun()
{
    _downloadedSize = 0;
    startRun(QStringLiteral("-download"));
    setState(Downloading);
}

void Updater::setState(int state)
{
    _state = state;
    notifyObservers();
}

void Updater::notifyObservers()
{
    for (UpdaterObserver* observer : _observers)
        observer->updaterStateChanged();
}

void Updater::continueWithCheckAnswer()
{
    switch (_checkAnswer) {
    case 0:
        // Set directly and not through setState, so that the date is stored before the observers
        // hear of the end.
        _state = Idle;
        if (_settings)
            UpdateCheck::storeCheckDate(*_settings);
        notifyObservers();
        break;
    case 1:
    case 2:
        // The list run tells the size; the state stays Checking and nobody is told.
        startRun(QStringLiteral("-get-list"));
        break;
    default:
        setState(Error);
    }
}

void Updater::continueWithListResult()
{
    bool const nothingToLoad = _totalSize == 0;
    // With a size of 5000, answer 1 stops at Available until download() is called, while answer 2
    // starts the download at once. With size 0, answer 1 starts the download run and answer 2 goes
    // straight to Downloaded.
    if (_checkAnswer == 1) {
        if (nothingToLoad)
            startDownloadRun();
        else
            setState(Available);
    } else if (_checkAnswer == 2) {
        if (nothingToLoad)
            setState(Downloaded);
        else
            startDownloadRun();
    } else {
        setState(Error);
    }
}

QStringList Updater::runArguments(QString const& option) const
{
    return {option, QStringLiteral("-working-dir"), folderArgument(_workingFolder), QStringLiteral("-source-url"),
        sourceUrl};
}
