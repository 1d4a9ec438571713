#pragma once

#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class Settings;
class UpdaterObserver;

// The front of the external program "updater" in the program's folder, which checks a second
// update server for update packages, downloads and installs them. Each run is one start of that
// program with command-line options; its standard output gives decimal numbers. Only one run goes
// at a time, on the updater's own process. The installation runs only when an observer asked for
// it on the user's behalf (`setInstallOnExit`), detached, when the updater is destroyed. GUI thread
// only.
class Updater : public QObject {
    Q_OBJECT

public:
    enum State {
        NotStarted = 0,
        Idle = 1,
        Checking = 2,
        Available = 3,
        Downloading = 4,
        Downloaded = 5,
        Error = 6,
    };

    // The address of the second update server the program checks and downloads from.
    static QString const sourceUrl;

    // Records the date of a check that found nothing in `settings` (may be null). Starts in state
    // NotStarted; the program, its folder and the process are set up by the first run.
    explicit Updater(Settings* settings);
    // Holds no settings; starts Idle with the process ready.
    explicit Updater(QObject* parent);
    // Detaches the observers, ends a running run (waiting for it), and starts the installation
    // when it was asked for.
    ~Updater() override;

    // The working folder as the program takes it: UTF-8, every byte but a letter, digit, "-", ".",
    // "_" and "~" percent-encoded.
    static QString folderArgument(QString const& folder);

    // The shared instance, made on first use. Not thread-safe.
    static Updater* instance();

    void check();
    void download();

    int state() const { return _state; }
    quint64 totalSize() const { return _totalSize; }
    quint64 downloadedSize() const { return _downloadedSize; }

    void setInstallOnExit(bool install) { _installOnExit = install; }
    bool installOnExit() const { return _installOnExit; }

    void addObserver(UpdaterObserver* observer);
    void removeObserver(UpdaterObserver* observer);

    void createProcess();
    void destroyProcess();
    void restartProcess();

public slots:
    void processFinished();
    void readProcessOutput();
    void showAvailable();

private:
    void setUpProgram();
    // Starts one run of the program on the updater's process, ending a run still going.
    void startRun(QString const& option);
    void startDownloadRun();
    void setState(int state);
    void notifyObservers();
    void continueWithCheckAnswer();
    void continueWithListResult();
    QStringList runArguments(QString const& option) const;

    Settings* _settings = nullptr;
    QList<UpdaterObserver*> _observers;
    int _state = NotStarted;
    quint64 _totalSize = 0;
    quint64 _downloadedSize = 0;
    QProcess* _process = nullptr;
    QString _program;
    QString _workingFolder;
    int _checkAnswer = 0;
    bool _installOnExit = false;
};
