// The window starts of the three window programs where no display answers and nobody chose a Qt
// platform: no display named (a build job), a DISPLAY where nothing listens (an ssh session whose
// forwarding is gone, a container that inherited the variable), one that takes the connection and
// never answers, a WAYLAND_DISPLAY with no compositor behind it, a compositor this Qt has no
// platform for. Each program says in one line which display did not answer and ends with 1, in
// place of Qt's abort; it writes nothing else and leaves no settings behind. Where a display
// answers, the window starts, which a test cannot close: the display question's own test shows
// that a real X server answers.

#include "ProgramProcess.h"
#include "TestDisplays.h"

#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace DisplayVariables;

struct WindowCase {
    char const* name;
    char const* program;
    // "<file>" stands for an existing file; the displays by their placeholders (NamedDisplays).
    QStringList arguments;
    // The variables of the run beside XDG_RUNTIME_DIR (DISPLAY, WAYLAND_DISPLAY); none are set
    // otherwise.
    QList<QPair<QString, QString>> variables;
    // The line after "<program>: ", the displays by their placeholders.
    QString line;
};

void PrintTo(WindowCase const& row, std::ostream* out)
{
    *out << row.name;
}

QString const instead = QStringLiteral("; a command runs without one (kavrilab --help lists them)");
QString const environment = QStringLiteral("the window needs a display: ");
QString const monitor = QStringLiteral("the bus monitor's window needs a display: ");
QString const uploader = QStringLiteral("the uploader's window needs a display: ");
QString const noneSet = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
QString const xSilent = QStringLiteral("the X display <free-x> does not answer");
QString const xNeverAnswers = QStringLiteral("the X display <silent-x> does not answer");
QString const xOfTheOption = QStringLiteral("the X display <free-x> (given with -display) does not answer");
QString const waylandSilent =
    QStringLiteral("DISPLAY is not set, and the Wayland display wayland-kavr-none does not answer");
QString const neither =
    QStringLiteral("neither the X display <free-x> nor the Wayland display wayland-kavr-none answers");
QString const waylandCannot =
    QStringLiteral("DISPLAY is not set, and this Qt cannot show windows on the Wayland display <compositor>");

QStringList const freeXOption{QStringLiteral("-display"), QStringLiteral("<free-x>")};

class WindowProgramWithoutAnsweringDisplay : public ::testing::TestWithParam<WindowCase> {
protected:
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kd-XXXXXX")};
};

TEST_P(WindowProgramWithoutAnsweringDisplay, SaysWhichDisplayDidNotAnswerAndEndsWithOne)
{
    WindowCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    // An existing file, for the environment's road of a diagram to open.
    QFile diagram(_home.filePath(QStringLiteral("a.kfd")));
    ASSERT_TRUE(diagram.open(QIODevice::WriteOnly));
    diagram.close();
    // A runtime folder as a session has one, where a compositor would put its socket, reached by a
    // short path: a socket's path holds at most 107 bytes.
    QString const runtime = _home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    NamedDisplays displays(QFile::encodeName(runtime).toStdString());
    ASSERT_NE(displays.runtimeFolder(), "");
    auto const resolved = [&displays](QString const& value) {
        return QString::fromStdString(displays.resolve(value.toStdString()));
    };

    ProgramProcess process{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    process.program = QString::fromUtf8(row.program);
    process.variables.append({QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(displays.runtimeFolder())});
    for (auto const& [name, value] : row.variables)
        process.variables.append({name, resolved(value)});
    QStringList arguments;
    for (QString const& argument : row.arguments)
        arguments.append(argument == QLatin1String("<file>") ? diagram.fileName() : resolved(argument));
    QString const line = resolved(row.line);
    ASSERT_EQ(displays.missing(), "");

    ProgramResult const result = process.run(arguments);

    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.signal, 0) << "the program ended by a signal";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    QString const name = QFileInfo(process.program).fileName();
    EXPECT_EQ(QString::fromUtf8(result.standardError).toStdString(),
              (name + QStringLiteral(": ") + line + QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(QDir(_home.filePath(QStringLiteral("config"))).exists());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowProgramWithoutAnsweringDisplay,
    ::testing::Values(
        WindowCase{"Environment", KAVR_PROGRAM_PATH, {}, {}, environment + noneSet + instead},
        WindowCase{"EnvironmentOnAnXDisplayWhereNothingListens", KAVR_PROGRAM_PATH, {}, {freeX},
                   environment + xSilent + instead},
        WindowCase{"EnvironmentOnTheXDisplayOfItsOption", KAVR_PROGRAM_PATH, freeXOption, {},
                   environment + xOfTheOption + instead},
        WindowCase{"EnvironmentOnAnXDisplayThatNeverAnswers", KAVR_PROGRAM_PATH, {}, {silentX},
                   environment + xNeverAnswers + instead},
        WindowCase{"EnvironmentOnAWaylandDisplayWithNothingBehind", KAVR_PROGRAM_PATH, {}, {noWayland},
                   environment + waylandSilent + instead},
        WindowCase{"EnvironmentWhereNeitherDisplayAnswers", KAVR_PROGRAM_PATH, {}, {freeX, noWayland},
                   environment + neither + instead},
        WindowCase{"EnvironmentOnAWaylandThisQtCannotShow", KAVR_PROGRAM_PATH, {}, {compositor},
                   environment + waylandCannot + instead},
        WindowCase{"EnvironmentOpeningADiagram", KAVR_PROGRAM_PATH, {"<file>"}, {}, environment + noneSet + instead},
        WindowCase{"EnvironmentOpeningADiagramOnAnXDisplayWhereNothingListens", KAVR_PROGRAM_PATH, {"<file>"},
                   {freeX}, environment + xSilent + instead},
        WindowCase{"EnvironmentOpeningADiagramOnAWaylandDisplayWithNothingBehind", KAVR_PROGRAM_PATH, {"<file>"},
                   {noWayland}, environment + waylandSilent + instead},
        WindowCase{"BusMonitor", KAVR_KCM_PATH, {}, {}, monitor + noneSet},
        WindowCase{"BusMonitorOnAnXDisplayWhereNothingListens", KAVR_KCM_PATH, {}, {freeX}, monitor + xSilent},
        WindowCase{"BusMonitorOnTheXDisplayOfItsOption", KAVR_KCM_PATH, freeXOption, {}, monitor + xOfTheOption},
        WindowCase{"BusMonitorOnAnXDisplayThatNeverAnswers", KAVR_KCM_PATH, {}, {silentX}, monitor + xNeverAnswers},
        WindowCase{"BusMonitorOnAWaylandDisplayWithNothingBehind", KAVR_KCM_PATH, {}, {noWayland},
                   monitor + waylandSilent},
        WindowCase{"BusMonitorOnAWaylandThisQtCannotShow", KAVR_KCM_PATH, {}, {compositor}, monitor + waylandCannot},
        WindowCase{"UploaderStub", KAVR_KXSFX_PATH, {}, {}, uploader + noneSet},
        WindowCase{"UploaderStubInEnglishFastMode", KAVR_KXSFX_PATH, {"en", "-f"}, {}, uploader + noneSet},
        WindowCase{"UploaderStubOnAnXDisplayWhereNothingListens", KAVR_KXSFX_PATH, {"en"}, {freeX},
                   uploader + xSilent},
        WindowCase{"UploaderStubOnAnXDisplayThatNeverAnswers", KAVR_KXSFX_PATH, {"ru", "-f"}, {silentX},
                   uploader + xNeverAnswers},
        WindowCase{"UploaderStubOnAWaylandDisplayWithNothingBehind", KAVR_KXSFX_PATH, {}, {noWayland},
                   uploader + waylandSilent},
        WindowCase{"UploaderStubWhereNeitherDisplayAnswers", KAVR_KXSFX_PATH, {"-f"}, {freeX, noWayland},
                   uploader + neither},
        WindowCase{"UploaderStubOnAWaylandThisQtCannotShow", KAVR_KXSFX_PATH, {}, {compositor},
                   uploader + waylandCannot}),
    ByCaseName());

} // namespace
