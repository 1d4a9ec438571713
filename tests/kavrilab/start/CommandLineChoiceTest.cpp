// The one reading of the command line: from the bytes the program was given, into the window with
// its paths, a command with its arguments, or a usage error, with what the run shows; a path that
// Qt's text would change, and an empty one where a file must be named, refused with its reason.

#include "AppFolders.h"

#include "start/CommandLineChoice.h"

#include "CaseName.h"

#include <QFile>

#include <docopt/docopt.h>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row of the table. The last two fields together decide how the refusal is judged: with both
// empty it must be empty, otherwise it must hold the path and start with the argument.
struct ChoiceCase {
    char const* name;
    // The arguments after the program path; "<folder>" begins a path in the case's folder, where
    // the files "a.kfd" and "\xff.kfd" exist.
    std::vector<std::string> arguments;
    // Independent of the refusal: a path that cannot be kept leaves the road as it is, so
    // "check-kfd" with a refused path is still Road::Command.
    CommandLineChoice::Road road;
    RunShows shows;
    // What the refusal names: the argument and the path as shown; empty for none.
    std::string refusedArgument;
    // In the shown form: a byte that is no UTF-8 as a backslash, "x" and two capital hex digits, a
    // backslash doubled. The literal "\\xFF" is therefore four characters, not one byte.
    // "<folder>" is replaced here too.
    std::string refusedPath;
};

// GoogleTest finds this by the type of its argument and names a failed row by it, in place of a
// dump of the object's bytes.
void PrintTo(ChoiceCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Takes the row through WithParamInterface, as AppFolders already brings the GoogleTest base class
// and TestWithParam would bring it a second time.
class CommandLineChoiceOf : public AppFolders, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        // Kept as bytes, since "\xff" has to be appended to it and a QString could not carry that
        // byte unchanged.
        _folder = QFile::encodeName(home()).toStdString();
        for (char const* name : {"/a.kfd", "/\xff.kfd"}) {
            // The system call takes the name as bytes. Nothing is written, so the rows that expect
            // the window rest on the files being there, not on their content.
            int const fd = open((_folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            // A failure here leaves SetUp and keeps the test body from running; TearDown still
            // runs.
            ASSERT_GE(fd, 0) << name;
            close(fd);
        }
    }

    // Qt cannot name the file whose name is no UTF-8, so the temporary home could not remove it.
    void TearDown() override
    {
        // The result is not looked at, so TearDown also goes on when SetUp ended before making the
        // file.
        unlink((_folder + "/\xff.kfd").c_str());
        AppFolders::TearDown();
    }

    // Replaces the first marker only, 8 being the length of "<folder>": with the folder "/tmp/h",
    // "<folder>/a.kfd" becomes "/tmp/h/a.kfd". A text without the marker, also an empty one, comes
    // back unchanged.
    std::string inFolder(std::string text) const
    {
        std::size_t const at = text.find("<folder>");
        return at == std::string::npos ? text : text.replace(at, 8, _folder);
    }

    // Set in SetUp, so inFolder() gives usable paths only after it. The names joined to it bring
    // their own leading slash.
    std::string _folder;
};

// Fills the folder into the row's arguments, makes one choice of them and compares its road, what
// it shows and its refusal. No command is run.
TEST_P(CommandLineChoiceOf, TakesTheRoadOfTheArgumentsAndRefusesPathsItCannotKeep)
{
    ChoiceCase const& row = GetParam();
    std::vector<std::string> arguments;
    for (std::string const& argument : row.arguments)
        arguments.push_back(inFolder(argument));
    CommandLineChoice const choice = CommandLineChoice::of(arguments);
    EXPECT_EQ(choice.road(), row.road);
    EXPECT_EQ(choice.shows(), row.shows);
    QString const refusal = choice.refusal();
    // Rows with a usage error come here as well: refusal() speaks of paths only, and a usage error
    // is told by throwIfUnusable().
    if (row.refusedPath.empty() && row.refusedArgument.empty()) {
        EXPECT_EQ(refusal.toStdString(), "");
    } else {
        // An empty text is contained in every string, so for the rows with an empty path only the
        // argument checked next counts.
        EXPECT_TRUE(refusal.contains(QString::fromStdString(inFolder(row.refusedPath)))) << refusal.toStdString();
        // The message leads with the argument. The window row names none, and an empty start
        // matches whatever the message begins with.
        EXPECT_TRUE(refusal.startsWith(QString::fromStdString(row.refusedArgument))) << refusal.toStdString();
    }
}

using Road = CommandLineChoice::Road;

// A hex escape takes in every hex digit that follows it, so in a new row the character after
// "\xff" must not be 0-9 or a-f; the rows here go on with a dot, a dash, a "t" or the end. Each
// name must be unique, as it becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineChoiceOf,
    ::testing::Values(
        ChoiceCase{"NoArguments", {}, Road::Window, RunShows::Window, "", ""},
        ChoiceCase{"ExistingDiagram", {"<folder>/a.kfd"}, Road::Window, RunShows::Window, "", ""},
        // A file manager hands the file's name over as it is; the window refuses it in a box.
        ChoiceCase{"ExistingDiagramWhoseNameIsNoUtf8", {"<folder>/\xff.kfd"}, Road::Window, RunShows::Answer, "",
                   "<folder>/\\xFF.kfd"},
        ChoiceCase{"MissingDiagram", {"<folder>/b.kfd"}, Road::UsageError, RunShows::Answer, "", ""},
        ChoiceCase{"EmptyArgument", {""}, Road::UsageError, RunShows::Answer, "", ""},
        ChoiceCase{"MistypedCommand", {"chek-kfd", "<folder>/a.kfd"}, Road::UsageError, RunShows::Answer, "", ""},
        ChoiceCase{"Help", {"--help"}, Road::Command, RunShows::Answer, "", ""},
        ChoiceCase{"Version", {"--version"}, Road::Command, RunShows::Answer, "", ""},
        ChoiceCase{"CheckKfd", {"check-kfd", "<folder>/схема.kfd"}, Road::Command, RunShows::Nothing, "", ""},
        ChoiceCase{"CheckKfdOfANameHoldingTheReplacementCharacter", {"check-kfd", "\xef\xbf\xbd.kfd"}, Road::Command,
                   RunShows::Nothing, "", ""},
        ChoiceCase{"CheckKfdOfANameBeyondTheBasicPlane", {"check-kfd", "\xf0\x9f\x94\x8c.kfd"}, Road::Command,
                   RunShows::Nothing, "", ""},
        ChoiceCase{"CheckKfdOfANameThatIsNoUtf8", {"check-kfd", "\xff\xfe-a.kfd"}, Road::Command, RunShows::Nothing,
                   "<file>", "\\xFF\\xFE-a.kfd"},
        ChoiceCase{"CheckKfdOfAnOverlongSlash", {"check-kfd", "a\xc0\xaf.kfd"}, Road::Command, RunShows::Nothing,
                   "<file>", "a\\xC0\\xAF.kfd"},
        ChoiceCase{"CheckKfdOfAnEncodedSurrogate", {"check-kfd", "\xed\xa0\x80.kfd"}, Road::Command,
                   RunShows::Nothing, "<file>", "\\xED\\xA0\\x80.kfd"},
        ChoiceCase{"CheckKfdOfAControlCharacterAndABackslash", {"check-kfd", "a\\b\x01\xff"}, Road::Command,
                   RunShows::Nothing, "<file>", "a\\\\b\\x01\\xFF"},
        ChoiceCase{"CheckKfdOfAnEmptyPath", {"check-kfd", ""}, Road::Command, RunShows::Nothing, "<file>", ""},
        ChoiceCase{"MergeKfd", {"merge-kfd", "итог.kfd", "a.kfd", "б.kfd"}, Road::Command, RunShows::Nothing, "", ""},
        ChoiceCase{"MergeKfdOntoAResultThatIsNoUtf8", {"merge-kfd", "out\xff.kfd", "a.kfd"}, Road::Command,
                   RunShows::Nothing, "<result-file>", "out\\xFF.kfd"},
        ChoiceCase{"MergeKfdOfASecondInputThatIsNoUtf8", {"merge-kfd", "out.kfd", "a.kfd", "\xe9t\xe9.kfd"},
                   Road::Command, RunShows::Nothing, "<input-files>", "\\xE9t\\xE9.kfd"},
        ChoiceCase{"MergeKfdOntoAnEmptyResult", {"merge-kfd", "", "a.kfd"}, Road::Command, RunShows::Nothing,
                   "<result-file>", ""},
        ChoiceCase{"MergeKfdOfAnEmptyInput", {"merge-kfd", "out.kfd", "a.kfd", ""}, Road::Command, RunShows::Nothing,
                   "<input-files>", ""},
        ChoiceCase{"MakeSfx", {"make-sfx", "--kvx", "ПО.kvx", "--parameters", "п.txt", "--sfx", "загрузчик"},
                   Road::Command, RunShows::Nothing, "", ""},
        // Empty, these two mean an uploader without a diagram or without a parameter table.
        ChoiceCase{"MakeSfxWithEmptyDiagramAndParameters",
                   {"make-sfx", "--kvx", "f.kvx", "--kfd", "", "--parameters", "", "--sfx", "out"}, Road::Command,
                   RunShows::Nothing, "", ""},
        ChoiceCase{"MakeSfxOfSoftwareThatIsNoUtf8", {"make-sfx", "--kvx", "f\xff.kvx", "--parameters", "p", "--sfx", "o"},
                   Road::Command, RunShows::Nothing, "--kvx", "f\\xFF.kvx"},
        ChoiceCase{"MakeSfxOfADiagramThatIsNoUtf8",
                   {"make-sfx", "--kvx", "f.kvx", "--kfd", "d\xff.kfd", "--parameters", "p", "--sfx", "o"},
                   Road::Command, RunShows::Nothing, "--kfd", "d\\xFF.kfd"},
        ChoiceCase{"MakeSfxOfParametersThatAreNoUtf8",
                   {"make-sfx", "--kvx", "f.kvx", "--parameters", "p\xff.txt", "--sfx", "o"}, Road::Command,
                   RunShows::Nothing, "--parameters", "p\\xFF.txt"},
        ChoiceCase{"MakeSfxOntoAnUploaderThatIsNoUtf8",
                   {"make-sfx", "--kvx", "f.kvx", "--parameters", "p", "--sfx", "o\xff"}, Road::Command,
                   RunShows::Nothing, "--sfx", "o\\xFF"},
        ChoiceCase{"MakeSfxOfEmptySoftware", {"make-sfx", "--kvx", "", "--parameters", "p", "--sfx", "o"},
                   Road::Command, RunShows::Nothing, "--kvx", ""},
        ChoiceCase{"MakeSfxOntoAnEmptyUploader", {"make-sfx", "--kvx", "f.kvx", "--parameters", "p", "--sfx", ""},
                   Road::Command, RunShows::Nothing, "--sfx", ""}),
    ByCaseName());

// For the tests that need no row: the folders of AppFolders, without the two files the table's
// fixture makes.
class CommandLineChoiceEnd : public AppFolders {};

TEST_F(CommandLineChoiceEnd, UsageErrorIsThrownWithTheParsersText)
{
    // Stands outside the try block: of() itself does not throw for a line that matches no usage
    // pattern, here a merge without inputs. The error is held until throwIfUnusable().
    CommandLineChoice const choice = CommandLineChoice::of({"merge-kfd", "out.kfd"});
    try {
        choice.throwIfUnusable();
        // FAIL() records the failure and returns from the test, so the handler below does not take
        // it for the expected exception.
        FAIL() << "nothing thrown";
    } catch (docopt::DocoptArgumentError const& e) {
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses. The
        // text is docopt's own.
        EXPECT_STREQ(e.what(), "Arguments did not match expected patterns");
    }
}

TEST_F(CommandLineChoiceEnd, RefusedPathIsThrownWithTheRefusal)
{
    CommandLineChoice const choice = CommandLineChoice::of({"check-kfd", "\xff.kfd"});
    try {
        choice.throwIfUnusable();
        FAIL() << "nothing thrown";
    } catch (docopt::DocoptArgumentError const&) {
        // This handler has to come first: DocoptArgumentError derives from std::runtime_error, and
        // the handler below would catch it too.
        FAIL() << "a path that cannot be used is no usage error";
    } catch (std::runtime_error const& e) {
        // The exception carries the same text as refusal(), encoded as UTF-8.
        EXPECT_EQ(QString::fromUtf8(e.what()), choice.refusal());
    }
}

TEST_F(CommandLineChoiceEnd, UsableCommandLineThrowsNothing)
{
    // No such file is made here: a command's path is not refused for naming a file that does not
    // exist.
    EXPECT_NO_THROW(CommandLineChoice::of({"check-kfd", "схема.kfd"}).throwIfUnusable());
    EXPECT_NO_THROW(CommandLineChoice::of({}).throwIfUnusable());
}

TEST_F(CommandLineChoiceEnd, CommandKeysAreThoseOfTheParser)
{
    CommandLineChoice const choice =
        CommandLineChoice::of({"make-sfx", "--kvx", "ПО.kvx", "--parameters", "", "--sfx", "out", "--no-optimization"});
    // A word without a value maps to an empty list, while an option given an empty value maps to a
    // list of one empty string. The two differ in size, which keeps an empty "--parameters" apart
    // from a mere flag. A null QString equals an empty one.
    QMap<std::string, QStringList> const expected{{"make-sfx", {}},
                                                  {"--kvx", {QStringLiteral("ПО.kvx")}},
                                                  {"--parameters", {QString()}},
                                                  {"--sfx", {QStringLiteral("out")}},
                                                  {"--no-optimization", {}}};
    EXPECT_EQ(choice.keys(), expected);
}

} // namespace
