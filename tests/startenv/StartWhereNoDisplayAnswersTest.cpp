// The window starts of the three window programs where nothing can show the window: no display
// named (a build job), a DISPLAY where nothing listens (an ssh session whose forwarding is gone, a
// container that inherited the variable), one that takes the connection and never answers, one
// that refuses us, a screen the server lacks, a WAYLAND_DISPLAY with no compositor behind it, a
// compositor this Qt has no platform for; and the platforms a profile names (QT_QPA_PLATFORM, or
// Qt's option -platform), of which this Qt lacks some and others cannot start here (a frame
// buffer or an EGL device that is not there, a vnc port another program holds). Each program says
// in one line what was tried and why it cannot show the window, and ends with 1, in place of Qt's
// abort or a window shown to nobody; it writes nothing else and leaves no settings behind. Where something can show it, the window starts
// (WindowOnANamedPlatformTest).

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

// One start of a program and the single line it must write. Placeholders in the arguments, the
// variables and the line all go through the same NamedDisplays object, so that the expected line
// can name the very display the program was given.
struct WindowCase {
    char const* name;
    // A path the build passes in as a macro. Its file name is also the beginning of the expected
    // line.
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

// The ending of the environment's lines only. The rows of the bus monitor and of the uploader stub
// stop after the reason.
QString const instead = QStringLiteral("; a command runs without one (kavrilab --help lists them)");
// The beginnings, one for each program. A full line is beginning, reason and, for the environment,
// the ending: "the window needs a display: " + "neither DISPLAY nor WAYLAND_DISPLAY is set" + "; a
// command runs without one (kavrilab --help lists them)".
QString const environment = QStringLiteral("the window needs a display: ");
QString const monitor = QStringLiteral("the bus monitor's window needs a display: ");
QString const uploader = QStringLiteral("the uploader's window needs a display: ");
// Expected although every run has XDG_RUNTIME_DIR set: a runtime folder by itself names no
// display.
QString const noneSet = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
QString const xSilent = QStringLiteral("the X display <free-x> does not answer");
// Worded as for a display where nothing listens. The program has to give up waiting by itself
// here, since the server takes the connection and sends nothing; if it waited on, the check that
// the run finished would fail.
QString const xNeverAnswers = QStringLiteral("the X display <silent-x> does not answer");
// Says where the display's name came from, as the user would otherwise look for it in DISPLAY,
// which these rows leave unset.
QString const xOfTheOption = QStringLiteral("the X display <free-x> (given with -display) does not answer");
// With a single display variable set, the line also says that the other is missing, so both roads
// to a display are accounted for.
QString const waylandSilent =
    QStringLiteral("DISPLAY is not set, and the Wayland display wayland-kavr-none does not answer");
// Both variables are set and both were tried, so one sentence names the two displays, X first.
QString const neither =
    QStringLiteral("neither the X display <free-x> nor the Wayland display wayland-kavr-none answers");
// Differs from the line above in its cause: a compositor is there, but Qt has no plugin to talk to
// it. The rows with this reason hold only for a Qt without the platform plugin wayland.
QString const waylandCannot =
    QStringLiteral("DISPLAY is not set, and this Qt cannot show windows on the Wayland display <compositor>");
// In an X display's name the part after the dot is the screen, counted from 0. With ":5" for the
// placeholder, DISPLAY is ":5.1" and asks for the second screen of a server that answers but has
// only the first.
QString const screenLacking = QStringLiteral("the X display <answering-x>.1 has no screen 1");
// The words in parentheses are the reason the X server sends with its refusal. The program passes
// them on as they are, so they stay in English in the Russian rows too.
QString const refusing = QStringLiteral(
    "the X display <refusing-x> refuses the connection (Authorization required, but no authorization protocol "
    "specified)");
// Stands between the beginning and the reason where the variable names xcb, so the user sees which
// setting led to X. The reasons after it are the same as without a named platform.
QString const namedX = QStringLiteral("QT_QPA_PLATFORM names xcb: ");
// Needs a Qt without this plugin, like waylandCannot above. On a Qt that has it the rows would
// meet a different reason and fail.
QString const noWaylandPlatform = QStringLiteral("this Qt has no platform plugin wayland");

// The server itself answers, so only the screen number can be the reason for the failure.
QPair<QString, QString> const lackedScreen{QStringLiteral("DISPLAY"), QStringLiteral("<answering-x>.1")};

// Option and value are two arguments, the form in which Qt takes an option with a value.
QStringList const freeXOption{QStringLiteral("-display"), QStringLiteral("<free-x>")};

// gtest makes a new fixture object for each row, so each run gets an empty home and no row sees
// files of another.
class WindowProgramWithoutAnsweringDisplay : public ::testing::TestWithParam<WindowCase> {
protected:
    // A short name directly in the temporary folder, because the runtime folder lies below it and
    // socket paths have little room. As a member it outlives the locals of the test body, so the
    // folder is removed only after the displays made in it are gone.
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kd-XXXXXX")};
};

// Builds the surroundings first, then resolves every placeholder, checks that all displays could
// be made, and only then starts the program. The checks after the run cover how it ended, both
// outputs and the files it left.
TEST_P(WindowProgramWithoutAnsweringDisplay, SaysWhichDisplayDidNotAnswerAndEndsWithOne)
{
    WindowCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    // An existing file, for the environment's road of a diagram to open.
    QFile diagram(_home.filePath(QStringLiteral("a.kfd")));
    // Opening for writing is enough to create the file, which stays empty. The rows that pass it
    // expect the line about the display and no complaint about its content.
    ASSERT_TRUE(diagram.open(QIODevice::WriteOnly));
    diagram.close();
    // A runtime folder as a session has one, where a compositor would put its socket, reached by a
    // short path: a socket's path holds at most 107 bytes.
    QString const runtime = _home.filePath(QStringLiteral("run"));
    // The folder must exist before NamedDisplays is given its path.
    ASSERT_TRUE(QDir().mkpath(runtime));
    NamedDisplays displays(QFile::encodeName(runtime).toStdString());
    // Without a folder the run would get an empty XDG_RUNTIME_DIR and the Wayland rows would test
    // something else, so the test stops here.
    ASSERT_NE(displays.runtimeFolder(), "");
    // Holds displays by reference: each call may set up what a placeholder names, and the check of
    // missing() below has to see the outcome of all of them.
    auto const resolved = [&displays](QString const& value) {
        return QString::fromStdString(displays.resolve(value.toStdString()));
    };

    // The first two groups of rows expect English. The Russian rows bring their own LANG among the
    // row's variables, which are appended below.
    ProgramProcess process{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    process.program = QString::fromUtf8(row.program);
    process.variables.append({QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(displays.runtimeFolder())});
    // The test's clients have no cookie of any server's.
    process.variables.append({QStringLiteral("XAUTHORITY"), _home.filePath(QStringLiteral("no-authority"))});
    for (auto const& [name, value] : row.variables)
        process.variables.append({name, resolved(value)});
    QStringList arguments;
    for (QString const& argument : row.arguments)
        arguments.append(argument == QLatin1String("<file>") ? diagram.fileName() : resolved(argument));
    QString const line = resolved(row.line);
    // Comes after the last placeholder is resolved and before the program starts. A display that
    // could not be made is then reported as the test's own trouble and not as a wrong line of the
    // program.
    ASSERT_EQ(displays.missing(), "");

    // displays is still alive here and until the test ends, so what it set up for the row is there
    // during the whole run.
    ProgramResult const result = process.run(arguments);

    // Stops the test, as the exit code and the outputs of a program that did not end say nothing.
    // What it had written so far is shown to help find where it hung.
    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    // Looked at apart from the exit code, since an abort inside Qt ends the process by SIGABRT and
    // not with a code of its own.
    EXPECT_EQ(result.signal, 0) << "the program ended by a signal";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    // From a path such as "/build/bin/kavrilab" this takes "kavrilab", and the line has to begin
    // with "kavrilab: ".
    QString const name = QFileInfo(process.program).fileName();
    // Compares everything on the error output, the newline included. One notice of Qt's beside the
    // line, or the line written twice, fails the test.
    EXPECT_EQ(QString::fromUtf8(result.standardError).toStdString(),
              (name + QStringLiteral(": ") + line + QLatin1Char('\n')).toStdString());
    // The test makes no such folder in the home, so one found here would come from the run.
    EXPECT_FALSE(QDir(_home.filePath(QStringLiteral("config"))).exists());
}

// No platform is named here, so the display variables and the option -display decide the reason.
// gtest evaluates the rows when it is initialised in main, after the constants above have been
// constructed.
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
        WindowCase{"BusMonitorOnAWaylandDisplayWithNothingBehind", KAVR_KCM_PATH, {}, {noWayland},
                   monitor + waylandSilent},
        WindowCase{"BusMonitorOnAWaylandThisQtCannotShow", KAVR_KCM_PATH, {}, {compositor}, monitor + waylandCannot},
        WindowCase{"UploaderStub", KAVR_KXSFX_PATH, {}, {}, uploader + noneSet},
        WindowCase{"UploaderStubInEnglishFastMode", KAVR_KXSFX_PATH, {"en", "-f"}, {}, uploader + noneSet},
        WindowCase{"UploaderStubOnAnXDisplayWhereNothingListens", KAVR_KXSFX_PATH, {"en"}, {freeX},
                   uploader + xSilent},
        WindowCase{"UploaderStubOnAWaylandDisplayWithNothingBehind", KAVR_KXSFX_PATH, {}, {noWayland},
                   uploader + waylandSilent},
        WindowCase{"UploaderStubWhereNeitherDisplayAnswers", KAVR_KXSFX_PATH, {"-f"}, {freeX, noWayland},
                   uploader + neither},
        WindowCase{"UploaderStubOnAWaylandThisQtCannotShow", KAVR_KXSFX_PATH, {}, {compositor},
                   uploader + waylandCannot},
        WindowCase{"EnvironmentOnAScreenTheServerLacks", KAVR_PROGRAM_PATH, {}, {lackedScreen},
                   environment + screenLacking + instead},
        WindowCase{"BusMonitorOnAnXThatRefusesUs", KAVR_KCM_PATH, {}, {refusingX}, monitor + refusing}),
    ByCaseName());

// A named platform binds the program: an X display that answers does not help where wayland or an
// unknown name is asked for. In a list each name gives its own reason, in the order of the list
// and joined by ", and ": "wayland;xcb" gives the missing plugin first and then the silent X
// display. The option -platform wins over the variable, as the row with offscreen in the variable
// and xcb in the option shows, and ";" counts as a list without a name.
INSTANTIATE_TEST_SUITE_P(
    NamedPlatforms, WindowProgramWithoutAnsweringDisplay,
    ::testing::Values(
        WindowCase{"EnvironmentOnANamedXWithoutDisplay", KAVR_PROGRAM_PATH, {}, {platform("xcb")},
                   environment + namedX + "DISPLAY is not set" + instead},
        WindowCase{"EnvironmentOnANamedXWhereNothingListens", KAVR_PROGRAM_PATH, {}, {platform("xcb"), freeX},
                   environment + namedX + xSilent + instead},
        WindowCase{"EnvironmentOnANamedXThatRefusesUs", KAVR_PROGRAM_PATH, {}, {platform("xcb"), refusingX},
                   environment + namedX + refusing + instead},
        WindowCase{"EnvironmentOnANamedXOnAScreenTheServerLacks", KAVR_PROGRAM_PATH, {},
                   {platform("xcb"), lackedScreen}, environment + namedX + screenLacking + instead},
        WindowCase{"EnvironmentOnANamedXOfTheDisplayOption", KAVR_PROGRAM_PATH, freeXOption, {platform("xcb")},
                   environment + namedX + xOfTheOption + instead},
        // Beside an X display that answers: this Qt has no Wayland platform.
        WindowCase{"EnvironmentOnANamedWaylandBesideAnAnsweringX", KAVR_PROGRAM_PATH, {},
                   {platform("wayland"), answeringX, compositor},
                   environment + "QT_QPA_PLATFORM names wayland: " + noWaylandPlatform + instead},
        WindowCase{"EnvironmentOnWaylandThenXWhereNothingListens", KAVR_PROGRAM_PATH, {},
                   {platform("wayland;xcb"), freeX, compositor},
                   environment + "QT_QPA_PLATFORM names wayland;xcb: " + noWaylandPlatform + ", and " + xSilent +
                       instead},
        WindowCase{"EnvironmentOnANameThisQtLacks", KAVR_PROGRAM_PATH, {}, {platform("kavr-nosuch"), answeringX},
                   environment + "QT_QPA_PLATFORM names kavr-nosuch: this Qt has no platform plugin kavr-nosuch" +
                       instead},
        WindowCase{"EnvironmentOnAFrameBufferThatIsNotThere", KAVR_PROGRAM_PATH, {},
                   {platform("linuxfb:fb=/dev/kavr-no-fb")},
                   environment +
                       "QT_QPA_PLATFORM names linuxfb:fb=/dev/kavr-no-fb: the platform linuxfb cannot show a window "
                       "here" +
                       instead},
        WindowCase{"EnvironmentOnAListThatNamesNothing", KAVR_PROGRAM_PATH, {}, {platform(";"), answeringX},
                   environment + "QT_QPA_PLATFORM names no platform" + instead},
        WindowCase{"EnvironmentOnThePlatformOfTheOption", KAVR_PROGRAM_PATH, {"-platform", "xcb"},
                   {platform("offscreen"), freeX}, environment + "the option -platform names xcb: " + xSilent + instead},
        WindowCase{"EnvironmentOnAnEmptyPlatformOption", KAVR_PROGRAM_PATH, {"-platform", ""}, {answeringX},
                   environment + "the option -platform names no platform" + instead},
        WindowCase{"EnvironmentOpeningADiagramOnAnEglDeviceThatIsNotThere", KAVR_PROGRAM_PATH, {"<file>"},
                   {platform("eglfs")},
                   environment + "QT_QPA_PLATFORM names eglfs: the platform eglfs cannot show a window here" + instead},
        // Vnc would show the window to nobody: another program holds its port.
        WindowCase{"EnvironmentOnVncWhosePortIsTaken", KAVR_PROGRAM_PATH, {}, {platform("vnc:port=<taken-port>")},
                   environment +
                       "QT_QPA_PLATFORM names vnc:port=<taken-port>: vnc cannot listen on port <taken-port> (Address "
                       "already in use)" +
                       instead},
        WindowCase{"BusMonitorOnVncWhosePortIsTaken", KAVR_KCM_PATH, {}, {platform("vnc:size=640x480:port=<taken-port>")},
                   monitor +
                       "QT_QPA_PLATFORM names vnc:size=640x480:port=<taken-port>: vnc cannot listen on port "
                       "<taken-port> (Address already in use)"},
        WindowCase{"BusMonitorOnANamedXWhereNothingListens", KAVR_KCM_PATH, {}, {platform("xcb"), freeX},
                   monitor + namedX + xSilent},
        WindowCase{"BusMonitorOnANamedWaylandBesideAnAnsweringX", KAVR_KCM_PATH, {}, {platform("wayland"), answeringX},
                   monitor + "QT_QPA_PLATFORM names wayland: " + noWaylandPlatform},
        WindowCase{"BusMonitorOnAnEglDisplayThatIsNotThere", KAVR_KCM_PATH, {}, {platform("minimalegl")},
                   monitor + "QT_QPA_PLATFORM names minimalegl: the platform minimalegl cannot show a window here"},
        WindowCase{"BusMonitorOnTheXOfTheOptionAfterANameThisQtLacks", KAVR_KCM_PATH, {"--platform", "nosuch;xcb"},
                   {freeX},
                   monitor + "the option -platform names nosuch;xcb: this Qt has no platform plugin nosuch, and " +
                       xSilent},
        WindowCase{"UploaderStubOnWaylandThenXWithoutDisplay", KAVR_KXSFX_PATH, {"en"}, {platform("wayland;xcb")},
                   uploader + "QT_QPA_PLATFORM names wayland;xcb: " + noWaylandPlatform + ", and DISPLAY is not set"},
        WindowCase{"UploaderStubOnANamedXThatRefusesUs", KAVR_KXSFX_PATH, {"ru"}, {platform("xcb"), refusingX},
                   uploader + namedX + refusing},
        WindowCase{"UploaderStubOnAFrameBufferThatIsNotThere", KAVR_KXSFX_PATH, {"-f"},
                   {platform("linuxfb:fb=/dev/kavr-no-fb")},
                   uploader +
                       "QT_QPA_PLATFORM names linuxfb:fb=/dev/kavr-no-fb: the platform linuxfb cannot show a window "
                       "here"}),
    ByCaseName());

// A session in Russian: the environment and the bus monitor tell why in Russian, what a server or
// the user named kept as given; the uploader stub, which takes its language from its arguments
// once its window is up, in English.
QPair<QString, QString> const inRussian{QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8")};
// Used like its English counterpart, for the environment's rows only.
QString const insteadInRussian = QStringLiteral("; команды работают и без него (их перечисляет kavrilab --help)");
QString const environmentInRussian = QStringLiteral("для окна программы нужен дисплей: ");
// There is no Russian beginning for the uploader, whose row below expects the English text
// although LANG is Russian.
QString const monitorInRussian = QStringLiteral("для окна монитора шины нужен дисплей: ");

// Row names such as "Environment" appear in the first group too; the group's own name in front
// keeps the full test names apart. The system's "Address already in use" and the X server's
// refusal stay in English inside the Russian sentences, as do the values the user gave, such as
// "linuxfb:fb=/dev/kavr-no-fb;xcb".
INSTANTIATE_TEST_SUITE_P(
    InRussian, WindowProgramWithoutAnsweringDisplay,
    ::testing::Values(
        WindowCase{"Environment", KAVR_PROGRAM_PATH, {}, {inRussian},
                   environmentInRussian + "не задана ни переменная DISPLAY, ни WAYLAND_DISPLAY" + insteadInRussian},
        WindowCase{"EnvironmentOnAScreenTheServerLacks", KAVR_PROGRAM_PATH, {}, {lackedScreen, inRussian},
                   environmentInRussian + "X-дисплей <answering-x>.1 не имеет экрана 1" + insteadInRussian},
        WindowCase{"EnvironmentOnAnXThatRefusesUs", KAVR_PROGRAM_PATH, {}, {refusingX, inRussian},
                   environmentInRussian +
                       "X-дисплей <refusing-x> отказывает в соединении (Authorization required, but no authorization "
                       "protocol specified)" +
                       insteadInRussian},
        WindowCase{"EnvironmentOnTheXDisplayOfItsOption", KAVR_PROGRAM_PATH, freeXOption, {inRussian},
                   environmentInRussian + "X-дисплей <free-x> (заданный параметром -display) не отвечает" +
                       insteadInRussian},
        WindowCase{"EnvironmentOnAWaylandThisQtCannotShow", KAVR_PROGRAM_PATH, {}, {compositor, inRussian},
                   environmentInRussian +
                       "переменная DISPLAY не задана, и эта сборка Qt не может показывать окна на Wayland-дисплее "
                       "<compositor>" +
                       insteadInRussian},
        WindowCase{"EnvironmentOnAFrameBufferThenXWhereNothingListens", KAVR_PROGRAM_PATH,
                   {"-platform", "linuxfb:fb=/dev/kavr-no-fb;xcb"}, {freeX, inRussian},
                   environmentInRussian +
                       "параметр -platform называет linuxfb:fb=/dev/kavr-no-fb;xcb: платформа linuxfb не может "
                       "показать здесь окно, и X-дисплей <free-x> не отвечает" +
                       insteadInRussian},
        WindowCase{"BusMonitorWhereNeitherDisplayAnswers", KAVR_KCM_PATH, {}, {freeX, noWayland, inRussian},
                   monitorInRussian + "не отвечает ни X-дисплей <free-x>, ни Wayland-дисплей wayland-kavr-none"},
        WindowCase{"BusMonitorOnANamedWaylandBesideAnAnsweringX", KAVR_KCM_PATH, {},
                   {platform("wayland"), answeringX, inRussian},
                   monitorInRussian + "переменная QT_QPA_PLATFORM называет wayland: в этой сборке Qt нет модуля "
                                      "платформы wayland"},
        WindowCase{"BusMonitorOnVncWhosePortIsTaken", KAVR_KCM_PATH, {}, {platform("vnc:port=<taken-port>"), inRussian},
                   monitorInRussian + "переменная QT_QPA_PLATFORM называет vnc:port=<taken-port>: vnc не может "
                                      "принимать соединения на порту <taken-port> (Address already in use)"},
        WindowCase{"UploaderStub", KAVR_KXSFX_PATH, {}, {freeX, inRussian}, uploader + xSilent}),
    ByCaseName());

} // namespace
