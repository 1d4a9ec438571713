#include "ProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <vector>

namespace {

// Generous for a sanitizer build on a loaded machine; a program that waits for a dialog never ends.
constexpr int programTimeoutMs = 90000;

using Clock = std::chrono::steady_clock;

// NUL-terminated strings and the vector of their pointers that execve takes.
class CStrings {
public:
    explicit CStrings(QList<QByteArray> strings)
        : _strings(std::move(strings))
    {
        for (QByteArray& string : _strings)
            _pointers.push_back(string.data());
        _pointers.push_back(nullptr);
    }
    char* const* data() const { return _pointers.data(); }

private:
    QList<QByteArray> _strings;
    std::vector<char*> _pointers;
};

// The child's part between fork and exec, where only async-signal-safe calls are made.
[[noreturn]] void becomeProgram(char const* path, CStrings const& argv, CStrings const& environment,
                                int input, int output, int error, long fileSizeLimit,
                                char const* workingFolder, pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(127);
    if (*workingFolder && chdir(workingFolder) != 0)
        _exit(126);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    // The dispositions and the mask a shell gives a program, whatever the test program changed.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int signal : {SIGXFSZ, SIGPIPE, SIGINT, SIGTERM})
        std::signal(signal, SIG_DFL);
    if (fileSizeLimit > 0) {
        rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    execve(path, argv.data(), environment.data());
    _exit(127);
}

// Reads what is there; false at the end of the stream.
bool readInto(int fd, QByteArray& into)
{
    char buffer[4096];
    for (;;) {
        ssize_t const got = read(fd, buffer, sizeof(buffer));
        if (got > 0) {
            into.append(buffer, static_cast<int>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && errno == EAGAIN;
    }
}

} // namespace

QString ProgramProcess::programPath()
{
    return QFileInfo(QStringLiteral(KAVR_PROGRAM_PATH)).canonicalFilePath();
}

QString ProgramProcess::copyProgramTo(QString const& folder)
{
    return QDir().mkpath(folder) ? placeFile(programPath(), folder) : QString();
}

QString ProgramProcess::placeFile(QString const& file, QString const& folder)
{
    QString const placed = folder + QLatin1Char('/') + QFileInfo(file).fileName();
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(placed).constData()) == 0 ||
        QFile::copy(file, placed))
        return placed;
    return QString();
}

ProgramResult ProgramProcess::run(QStringList const& arguments) const
{
    QList<QByteArray> bytes;
    for (QString const& argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return run(bytes);
}

ProgramResult ProgramProcess::run(QList<QByteArray> const& arguments) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the caller's own choice of language or of Qt's message format and filters: what
    // the program writes is compared byte for byte. Nor of a session type, which would make Qt
    // look for a Wayland platform first.
    for (char const* variable :
         {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_MESSAGE_PATTERN", "QT_LOGGING_RULES", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(variable));
    // A test program run as the program runs all the cases it is given, whatever share of its own
    // cases the caller runs.
    for (char const* variable : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    if (platform.isEmpty()) {
        // Whatever display the caller has: the run sees none. Qt's own runtime folder then goes
        // below the caller's temporary folder, which the run inherits.
        for (char const* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
            environment.remove(QString::fromLatin1(variable));
    } else {
        // A runtime folder of the run's own, as a session has one.
        QString const runtime = home + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    // The program has no built-in leak suppressions of its own: the test's list covers the leaks
    // of the libraries below it (the offscreen platform's screen, fontconfig's reason for a missing
    // include). The list's use is not reported, as that would be written on the program's error
    // stream. The path is quoted, since the sanitizers take a space in the options for the end of a
    // value, and a checkout's path may hold one. The list matches modules, which need no symbols, and
    // symbolizing the suppressed leaks' stacks took more than half of every run's time (0.4 of
    // 0.7 s): a sanitizer's report of a run then names module and offset, and running the program
    // again by hand gives the names.
    QString const leakOptions = environment.value(QStringLiteral("LSAN_OPTIONS"));
    environment.insert(
        QStringLiteral("LSAN_OPTIONS"),
        leakOptions + (leakOptions.isEmpty() ? "" : ":") +
            QStringLiteral("print_suppressions=0:symbolize=0:suppressions=\"" KAVR_LEAK_SUPPRESSIONS "\""));
    // On an X display the xcb platform's GLX integration has the machine's OpenGL vendor library
    // load its driver (Mesa's software rasterizer, swrast_dri.so, where no hardware serves the
    // display, as on the tests' Xvfb): Mesa 22 leaves 128 bytes of it unfreed and unloads it before
    // the leak report, so no suppression can name its module, and another vendor's driver leaks
    // its own. The programs draw without OpenGL; without the integration Qt loads no vendor
    // library and no driver, so the verdict is the same on every machine, whatever its driver.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    // A frame buffer or EGL platform a run names looks for the machine's devices: its frame
    // buffer, its input devices, its graphics card through the EGL vendor library. The run's are
    // names in its home that are not there, so that it opens none of the machine's.
    environment.insert(QStringLiteral("QT_QPA_EGLFS_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("QT_QPA_EGLFS_FB"), home + QStringLiteral("/no-frame-buffer"));
    environment.insert(QStringLiteral("__EGL_VENDOR_LIBRARY_FILENAMES"), home + QStringLiteral("/no-egl-vendor.json"));
    environment.insert(QStringLiteral("QT_QPA_FB_DISABLE_INPUT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_EGLFS_DISABLE_INPUT"), QStringLiteral("1"));
    for (auto const& [name, value] : variables) {
        if (value.isNull())
            environment.remove(name);
        else
            environment.insert(name, value);
    }

    QByteArray const path = programBytes.isEmpty() ? QFile::encodeName(program) : programBytes;
    QList<QByteArray> argv{path};
    argv.append(arguments);
    QList<QByteArray> variablesOfTheRun;
    for (QString const& entry : environment.toStringList())
        variablesOfTheRun.append(entry.toLocal8Bit());
    for (auto const& [name, value] : variableBytes) {
        variablesOfTheRun.erase(
            std::remove_if(variablesOfTheRun.begin(), variablesOfTheRun.end(),
                           [&name](QByteArray const& entry) { return entry.startsWith(name + '='); }),
            variablesOfTheRun.end());
        if (!value.isNull())
            variablesOfTheRun.append(name + '=' + value);
    }
    CStrings const argvStrings(argv);
    CStrings const environmentStrings(variablesOfTheRun);

    ProgramResult result;
    int output[2];
    int error[2];
    int const input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0)
        return result;
    pid_t const parent = getpid();
    pid_t const child = fork();
    if (child == 0)
        becomeProgram(path.constData(), argvStrings, environmentStrings, input, output[1], error[1],
                      fileSizeLimit, workingFolder.constData(), parent);
    close(input);
    close(output[1]);
    close(error[1]);
    if (child < 0) {
        close(output[0]);
        close(error[0]);
        return result;
    }
    fcntl(output[0], F_SETFL, O_NONBLOCK);
    fcntl(error[0], F_SETFL, O_NONBLOCK);

    // Reads both streams until the program has ended (a process it left behind may keep them
    // open) or the bound has passed.
    Clock::time_point const started = Clock::now();
    Clock::time_point const deadline = started + std::chrono::milliseconds(programTimeoutMs);
    bool stopped = stopAfterMs <= 0;
    bool outputOpen = true;
    bool errorOpen = true;
    int status = 0;
    bool ended = false;
    while (!ended && Clock::now() < deadline) {
        if (!stopped && Clock::now() >= started + std::chrono::milliseconds(stopAfterMs)) {
            kill(child, SIGTERM);
            stopped = true;
        }
        pollfd streams[2] = {{outputOpen ? output[0] : -1, POLLIN, 0}, {errorOpen ? error[0] : -1, POLLIN, 0}};
        poll(streams, 2, 20);
        if (outputOpen)
            outputOpen = readInto(output[0], result.standardOutput);
        if (errorOpen)
            errorOpen = readInto(error[0], result.standardError);
        ended = waitpid(child, &status, WNOHANG) == child;
    }
    if (!ended) {
        kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    readInto(output[0], result.standardOutput);
    readInto(error[0], result.standardError);
    close(output[0]);
    close(error[0]);
    result.finished = ended;
    if (ended && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    if (ended && WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}
