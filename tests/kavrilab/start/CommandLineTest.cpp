/*
 * Tests the command line from its parsing to the end of a run. One table compares the keys
 * parseCommandLine() gives; the tests after it run whole commands within the test process, in the
 * folders of AppFolders, and look at the exit code, the message boxes, the debug lines, the
 * settings and the files left behind. As the run is in-process, the answer to a box must be
 * arranged before the run that shows it, and a DebugCapture must be alive while the run writes its
 * lines. Settings::instance() is shared between the test and the command it runs.
 */
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ChosenCommandLine.h"
#include "EventLoop.h"

#include "start/CommandAnswers.h"
#include "start/CommandLine.h"
#include "start/CommandLineChoice.h"
#include "start/ProgramRun.h"
#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QFile>
#include <QJsonObject>

#include <docopt/docopt.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The road of a screen a person sees: the in-process runs answer its boxes.
CommandAnswers const onScreen(CommandAnswers::Road::Boxes);

// One command line, without the program path, and the complete map it must parse into.
struct ParseCase {
    char const* name;
    std::vector<std::string> arguments;
    // A command word or flag has an empty list, an option or a positional argument its values in
    // the order given. What was not given has no entry.
    std::map<std::string, std::vector<std::string>> keys;
};

// Needs no folders: the rows name files that nobody makes, and parsing accepts them.
class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, GivesExactlyTheKeysOfTheUsageLine)
{
    // Compares whole maps, so a key too many fails as well, for instance an entry for an option
    // that was not given, which docopt's own result would hold as false or empty.
    EXPECT_EQ(parseCommandLine(GetParam().arguments), GetParam().keys);
}

// Both spellings of help end under the one key "--help", so code that reads the keys need not know
// "-h".
INSTANTIATE_TEST_SUITE_P(
    UsageLines, CommandLineParse,
    ::testing::Values(
        ParseCase{"MergeKfd",
                  {"merge-kfd", "out.kfd", "a.kfd", "б.kfd"},
                  {{"merge-kfd", {}}, {"<result-file>", {"out.kfd"}}, {"<input-files>", {"a.kfd", "б.kfd"}}}},
        ParseCase{"CheckKfd", {"check-kfd", "схема.kfd"}, {{"check-kfd", {}}, {"<file>", {"схема.kfd"}}}},
        ParseCase{"MakeSfxWithoutDiagram",
                  {"make-sfx", "--kvx", "f.kvx", "--parameters", "p.txt", "--sfx", "out"},
                  {{"make-sfx", {}}, {"--kvx", {"f.kvx"}}, {"--parameters", {"p.txt"}}, {"--sfx", {"out"}}}},
        ParseCase{"MakeSfxFull",
                  {"make-sfx", "--kvx", "f.kvx", "--kfd", "d.kfd", "--parameters", "p.txt", "--sfx", "out",
                   "--no-optimization"},
                  {{"make-sfx", {}},
                   {"--kvx", {"f.kvx"}},
                   {"--kfd", {"d.kfd"}},
                   {"--parameters", {"p.txt"}},
                   {"--sfx", {"out"}},
                   {"--no-optimization", {}}}},
        // docopt would take an empty word for a missing value: the empty path stays a given one.
        ParseCase{"MakeSfxWithAnEmptyParametersPath",
                  {"make-sfx", "--kvx", "f.kvx", "--parameters", "", "--sfx", "out"},
                  {{"make-sfx", {}}, {"--kvx", {"f.kvx"}}, {"--parameters", {""}}, {"--sfx", {"out"}}}},
        // The parser passes bytes on as they are given.
        ParseCase{"MergeKfdOfNamesThatAreNoUtf8",
                  {"merge-kfd", "out\xff.kfd", "\xff\xfe-a.kfd"},
                  {{"merge-kfd", {}}, {"<result-file>", {"out\xff.kfd"}}, {"<input-files>", {"\xff\xfe-a.kfd"}}}},
        ParseCase{"ShortHelp", {"-h"}, {{"--help", {}}}}, ParseCase{"LongHelp", {"--help"}, {{"--help", {}}}},
        ParseCase{"Version", {"--version"}, {{"--version", {}}}}),
    [](::testing::TestParamInfo<ParseCase> const& info) { return std::string(info.param.name); });

TEST(CommandLineUsage, IsTheUsageTextOfTheProgram)
{
    // The length in bytes, so any edit of the usage text has to change this number too.
    EXPECT_EQ(std::string(commandLineUsage).size(), 534u);
    EXPECT_EQ(commandLineUsage[0], '\n');
    // The parser throws at once, whereas CommandLineChoice::of() holds the same error back until
    // it is asked for.
    EXPECT_THROW(parseCommandLine({"merge-kfd", "out.kfd"}), docopt::DocoptArgumentError);
}

// Collects what the program writes to the debug stream.
class DebugCapture {
public:
    DebugCapture()
    {
        // The list is static and outlives each capture, so lines of an earlier test would
        // otherwise be counted here.
        lines().clear();
        // Qt takes a plain function pointer, so the lambda can capture nothing and has to reach
        // the list through the static lines(). It collects messages of every type and passes none
        // on to the previous handler.
        previous = qInstallMessageHandler(
            [](QtMsgType, QMessageLogContext const&, QString const& text) { lines().append(text); });
    }
    // Puts back the handler found at construction, so nested captures must end in the reverse
    // order of their start.
    ~DebugCapture() { qInstallMessageHandler(previous); }

    static QStringList& lines()
    {
        // Made at the first call and kept to the end of the process: the lines can still be read
        // after the capture is gone.
        static QStringList captured;
        return captured;
    }

private:
    QtMessageHandler previous;
};

class CommandDispatch : public AppFolders {
protected:
    // Saves a diagram under `name` in the test's folder and gives its path. One copy makes a
    // correct diagram; two copies write the same register twice, which a check refuses.
    QString saveDiagram(QString const& name, int copies) { return AppDiagrams::saveAndGate(file(name), copies); }
};

TEST_F(CommandDispatch, HelpShowsTheUsageBoxAndWritesNoSettingsWhereThisVersionHasNone)
{
    // Arranged before the run, which cannot end while its box is open. The text can be read from
    // `text` only after the box was shown.
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"--help"}), false, onScreen), 0);
    EXPECT_EQ(text->value(), QString::fromUtf8(commandLineUsage));
    EXPECT_FALSE(SettingsStore().exists()) << "the next window start is still a first start";
}

TEST_F(CommandDispatch, HelpWritesTheSettingsOfThisVersionBack)
{
    Settings::instance()->save();
    ASSERT_TRUE(SettingsStore().exists());
    // Changed in memory only, after the save above, so the file gets this value only if the run
    // writes the settings back.
    Settings::instance()->Diagram.InitialZoom.set(150);
    answerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"--help"}), false, onScreen), 0);
    Settings::instance()->load(QJsonObject());
    SettingsStore().load(*Settings::instance());
    EXPECT_EQ(Settings::instance()->Diagram.InitialZoom.get(), 150);
    EXPECT_EQ(Settings::instance()->Application.Version.get(), SettingsStore().folder());
}

TEST_F(CommandDispatch, OnlyNoArgumentsOrExistingFilesAskForTheWindow)
{
    QString const path = saveDiagram(QStringLiteral("a.kfd"), 1);
    EXPECT_EQ(chosenCommandLine({}).road(), CommandLineChoice::Road::Window);
    EXPECT_EQ(chosenCommandLine({}).windowPaths(), QStringList());
    // One existing file is enough for the window: the missing one beside it is passed on in its
    // place. Alone, as below, a missing file is a usage error.
    CommandLineChoice const files = chosenCommandLine({path, file("missing.kfd")});
    EXPECT_EQ(files.road(), CommandLineChoice::Road::Window);
    EXPECT_EQ(files.windowPaths(), (QStringList{path, file("missing.kfd")}));
    // The command word decides, although the path behind it exists and could be opened.
    for (QStringList const& command : {QStringList{"check-kfd", path}, QStringList{"merge-kfd", path, path},
                                       QStringList{"--help"}, QStringList{"--version"}})
        EXPECT_EQ(chosenCommandLine(command).road(), CommandLineChoice::Road::Command) << command.join(' ').toStdString();
    // An existing file behind an incomplete command does not turn the line into a request for the
    // window.
    for (QStringList const& wrong : {QStringList{"merge-kfd", path}, QStringList{file("missing.kfd")}})
        EXPECT_EQ(chosenCommandLine(wrong).road(), CommandLineChoice::Road::UsageError) << wrong.join(' ').toStdString();
}

TEST_F(CommandDispatch, VersionShowsTheAboutBox)
{
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"--version"}), false, onScreen), 0);
    // Only the heading is compared, so the rest of the box may change without touching this test.
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("<h2>VazirLab</h2>"))) << text->value().toStdString();
}

TEST_F(CommandDispatch, ArgumentsMatchingNoUsageLineEndWithTheUsageBoxAndCodeOne)
{
    DebugCapture capture;
    // A usage error is shown in a box too; without an answer the run would wait. Its text is not
    // kept, as only the code and the debug line are checked.
    answerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"merge-kfd", file("out.kfd")}), false, onScreen), 1);
    // Must stop the test on an empty list, as first() may not be called on one.
    ASSERT_FALSE(DebugCapture::lines().isEmpty());
    EXPECT_TRUE(DebugCapture::lines().first().startsWith(QStringLiteral("main:")));
    EXPECT_FALSE(SettingsStore().exists()) << "a failed run writes no settings";
    EXPECT_FALSE(QFile::exists(file("out.kfd")));
}

TEST_F(CommandDispatch, AnExistingFileThatMatchesNoUsageLineIsOpened)
{
    QString const path = saveDiagram(QStringLiteral("a.kfd"), 1);
    QString const other = saveDiagram(QStringLiteral("b.kfd"), 1);
    // Calls the dispatch alone, which hands back the paths for the window instead of opening it.
    std::optional<QStringList> const paths = dispatchCommandLine(chosenCommandLine({path, other}), onScreen);
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, (QStringList{path, other}));
    // The result must hold an empty list, not be empty itself: an optional without a value equals
    // no list. No paths still means the window.
    EXPECT_EQ(dispatchCommandLine(chosenCommandLine({}), onScreen), QStringList());
}

TEST_F(CommandDispatch, CheckKfdOfACorrectDiagramIsSilent)
{
    QString const path = saveDiagram(QStringLiteral("good.kfd"), 1);
    DebugCapture capture;
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"check-kfd", path}), false, onScreen), 0);
    // Other debug lines are allowed; only those of the run itself, marked "main:", must be
    // missing.
    EXPECT_TRUE(DebugCapture::lines().filter(QStringLiteral("main:")).isEmpty())
        << DebugCapture::lines().join('\n').toStdString();
}

TEST_F(CommandDispatch, CheckKfdReportsTheFirstFailingCheck)
{
    QString const path = saveDiagram(QStringLiteral("twice.kfd"), 2);
    Diagram loaded;
    loaded.load(path);
    QString expected;
    // Finds the expected message by going through the same checks in their order up to the first
    // whose check() is false. A reworded message therefore needs no change here, but the order of
    // the checks counts.
    for (auto const& check : loaded.errorChecks()) {
        if (!check->check()) {
            expected = check->message();
            break;
        }
    }
    ASSERT_FALSE(expected.isEmpty()) << "the diagram writes one register twice";
    // Starts after the test's own load, so that lines written by it are not taken for the
    // command's.
    DebugCapture capture;
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"check-kfd", path}), false, onScreen), 1);
    // Looks for a whole line, not a part of one: the prefix and the message with nothing after it.
    EXPECT_TRUE(DebugCapture::lines().contains(QStringLiteral("main: ") + expected))
        << DebugCapture::lines().join('\n').toStdString();
}

TEST_F(CommandDispatch, CheckKfdOfAFileThatIsNoDiagramFails)
{
    QFile text(file("text.kfd"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a diagram");
    // Brings the buffered bytes to the disk before the command reads the file.
    text.close();
    DebugCapture capture;
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"check-kfd", text.fileName()}), false, onScreen), 1);
    EXPECT_FALSE(DebugCapture::lines().filter(QStringLiteral("main:")).isEmpty());
}

TEST_F(CommandDispatch, MergeKfdPlacesEachInputBelowEverythingBefore)
{
    QString const a = saveDiagram(QStringLiteral("a.kfd"), 1);
    QString const b = saveDiagram(QStringLiteral("b.kfd"), 1);
    QString const c = saveDiagram(QStringLiteral("c.kfd"), 1);
    QString const result = file("merged.kfd");
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"merge-kfd", result, a, b, c}), false, onScreen), 0);

    Diagram single;
    single.load(a);
    // The inputs have the same content, so this one count splits the merged components into three
    // equal groups.
    int const perInput = single.scene()->components().size();
    Diagram merged;
    merged.load(result);
    QVector<AbstractComponent*> components = merged.scene()->components();
    // Stops the test here on a wrong count, as the indices below would run past the end.
    ASSERT_EQ(components.size(), 3 * perInput);
    // Ordered from top to bottom, so that each group of `perInput` neighbours is one input if none
    // overlap.
    std::sort(components.begin(), components.end(),
              [](AbstractComponent* l, AbstractComponent* r) { return l->pos().y() < r->pos().y(); });
    // Compares the last of one group with the first of the next: with 4 components per input,
    // indices 3 and 4, then 7 and 8.
    for (int input = 1; input < 3; ++input) {
        qreal const lastAbove = components.at(input * perInput - 1)->pos().y();
        qreal const firstBelow = components.at(input * perInput)->pos().y();
        EXPECT_GT(firstBelow, lastAbove) << "input " << input << " overlaps the ones above";
    }
    // The first paste goes below the frame of the first input, the second right below the
    // contents of the second: the frame is fitted only at the end.
    qreal const offsetB = components.at(perInput)->pos().y() - components.at(0)->pos().y();
    // Distance between the topmost components of two neighbouring inputs, which is the shift of
    // the whole input, as their contents are equal.
    qreal const offsetC = components.at(2 * perInput)->pos().y() - components.at(perInput)->pos().y();
    EXPECT_GT(offsetB, offsetC);
    // Three frames stacked whole would be three times as high as one; staying below two shows that
    // empty space was cut.
    EXPECT_LT(merged.scene()->fullRect().height(), 2 * single.scene()->fullRect().height())
        << "the frame is fitted to the contents";
}

TEST_F(CommandDispatch, MakeSfxWithMissingFilesEndsWithCodeOne)
{
    DebugCapture capture;
    // No box is answered here: the failure of a command that was understood goes to the debug
    // stream.
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"make-sfx", "--kvx", file("none.kvx"), "--parameters", file("none.txt"),
                                             "--sfx", file("out")}),
                                     false, onScreen),
              1);
    EXPECT_FALSE(DebugCapture::lines().filter(QStringLiteral("main:")).isEmpty());
    EXPECT_FALSE(QFile::exists(file("out")));
}

TEST_F(CommandDispatch, MergeKfdWritesNothingWhenAnInputFails)
{
    QString const a = saveDiagram(QStringLiteral("a.kfd"), 1);
    QString const result = file("merged.kfd");
    // The first input is good and the second missing, so the result must not be written before all
    // inputs are read.
    EXPECT_EQ(runCommandLineOrWindow(chosenCommandLine({"merge-kfd", result, a, file("missing.kfd")}), false, onScreen), 1);
    EXPECT_FALSE(QFile::exists(result));
}

} // namespace
