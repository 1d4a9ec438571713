// The three window programs started where there is no display and nobody chose a Qt platform (a
// shell over ssh, a build job): each writes one line that says why it cannot show its window and
// ends with 1, in place of Qt's abort; it writes nothing else and leaves no settings behind.

#include "ProgramProcess.h"

#include "CaseName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QString const noDisplay = QStringLiteral("needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set");

struct WindowCase {
    char const* name;
    char const* program;
    QStringList arguments;
    // The line after the program's name.
    QString line;
};

void PrintTo(WindowCase const& row, std::ostream* out)
{
    *out << row.name;
}

QString const environmentLine = QStringLiteral("the window ") + noDisplay +
                                QStringLiteral("; a command runs without one (kavrilab --help lists them)");

class WindowProgramWithoutDisplay : public ::testing::TestWithParam<WindowCase> {
protected:
    QTemporaryDir _home{QDir::tempPath() + QStringLiteral("/kavr-display-XXXXXX")};
};

TEST_P(WindowProgramWithoutDisplay, SaysItNeedsADisplayAndEndsWithOne)
{
    WindowCase const& row = GetParam();
    ASSERT_TRUE(_home.isValid());
    // An existing file, for the environment's road of a diagram to open.
    QFile diagram(_home.filePath(QStringLiteral("a.kfd")));
    ASSERT_TRUE(diagram.open(QIODevice::WriteOnly));
    diagram.close();
    QStringList arguments;
    for (QString const& argument : row.arguments)
        arguments.append(argument == QLatin1String("<file>") ? diagram.fileName() : argument);

    ProgramProcess process{_home.path(), QStringLiteral("en_US.UTF-8"), QString()};
    process.program = QString::fromUtf8(row.program);
    ProgramResult const result = process.run(arguments);

    ASSERT_TRUE(result.finished) << row.name << " did not end; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    QString const name = QFileInfo(process.program).fileName();
    EXPECT_EQ(QString::fromUtf8(result.standardError).toStdString(),
              (name + QStringLiteral(": ") + row.line + QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(QDir(_home.filePath(QStringLiteral("config"))).exists());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, WindowProgramWithoutDisplay,
    ::testing::Values(
        WindowCase{"Environment", KAVR_PROGRAM_PATH, {}, environmentLine},
        WindowCase{"EnvironmentOpeningADiagram", KAVR_PROGRAM_PATH, {"<file>"}, environmentLine},
        WindowCase{"BusMonitor", KAVR_KCM_PATH, {}, QStringLiteral("the bus monitor's window ") + noDisplay},
        WindowCase{"UploaderStub", KAVR_KXSFX_PATH, {}, QStringLiteral("the uploader's window ") + noDisplay},
        WindowCase{"UploaderStubInEnglishFastMode",
                   KAVR_KXSFX_PATH,
                   {"en", "-f"},
                   QStringLiteral("the uploader's window ") + noDisplay}),
    ByCaseName());

} // namespace
