// The names of the folders the programs make paths from, read as bytes: where they come from, which
// of them Qt keeps, and how a name that is not text is shown.

#include "foldernames/FolderName.h"

#include "CaseName.h"
#include "EnvironmentValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NameShownCase {
    char const* name;
    // The raw bytes of the name, which need not be valid UTF-8; a QString could not hold them
    // unchanged.
    std::string bytes;
    bool text;
    std::string shown;
};

void PrintTo(NameShownCase const& row, std::ostream* out)
{
    *out << row.name;
}

class FolderNameShown : public ::testing::TestWithParam<NameShownCase> {};

TEST_P(FolderNameShown, TellsTextFromBytesAndShowsThemByteForByte)
{
    NameShownCase const& row = GetParam();
    EXPECT_EQ(FolderName::isText(row.bytes), row.text);
    EXPECT_EQ(FolderName::shown(row.bytes), row.shown);
    // What Qt does with the name: it keeps exactly the names that are text.
    QByteArray const bytes = QByteArray::fromStdString(row.bytes);
    // With UTF-8 file names, decoding puts the replacement character in place of a bad byte, and
    // encoding gives that back as EF BF BD. So a lone FC does not survive the round trip, while a
    // name that holds EF BF BD from the start does.
    EXPECT_EQ(QFile::encodeName(QFile::decodeName(bytes)) == bytes, row.text);
}

// Bytes that are not text appear as \x and two upper-case hex digits: FC becomes \xFC. CutShort
// ends after a lead byte, Overlong spells a slash in two bytes, and Surrogate encodes U+D800;
// UTF-8 allows none of these. A real backslash is doubled, so a name that contains the characters
// \xFC cannot be mistaken for an escaped byte.
INSTANTIATE_TEST_SUITE_P(
    Names, FolderNameShown,
    ::testing::Values(NameShownCase{"Ascii", "/home/plant", true, "/home/plant"},
                      NameShownCase{"Empty", "", true, ""},
                      NameShownCase{"Cyrillic", "/home/\xd0\xbb\xd0\xb8\xd0\xbd\xd0\xb8\xd1\x8f", true,
                                "/home/\xd0\xbb\xd0\xb8\xd0\xbd\xd0\xb8\xd1\x8f"},
                      NameShownCase{"FourBytes", "/\xf0\x9f\x98\x80", true, "/\xf0\x9f\x98\x80"},
                      NameShownCase{"Latin1", "/home/M\xfcller", false, "/home/M\\xFCller"},
                      NameShownCase{"CutShort", "/a\xd0", false, "/a\\xD0"},
                      NameShownCase{"Overlong", "/\xc0\xaf", false, "/\\xC0\\xAF"},
                      NameShownCase{"Surrogate", "/\xed\xa0\x80", false, "/\\xED\\xA0\\x80"},
                      // Text, but not shown as it is, so that the name reads as one line.
                      NameShownCase{"Backslash", "/a\\b", true, "/a\\\\b"},
                      NameShownCase{"ControlCharacters", "/a\tb\x7f", true, "/a\\x09b\\x7F"},
                      NameShownCase{"TheReplacementCharacterItself", "/\xef\xbf\xbd", true, "/\xef\xbf\xbd"}),
    ByCaseName());

// The folder a case makes the working folder, and what the variables name; all as they were after
// the case.
class FolderNameOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_folder.isValid());
        // The working folder belongs to the whole process, so it is noted before enter() changes
        // it.
        _working = QFile::encodeName(QDir::currentPath()).toStdString();
    }
    void TearDown() override
    {
        // Going back comes first, so that the process does not stay in a folder that is about to
        // be removed.
        ASSERT_EQ(chdir(_working.c_str()), 0);
        // Qt lists no name that is not text, so the temporary folder could not remove them.
        for (std::string const& path : _made)
            rmdir(path.c_str());
    }

    // A folder of the case's own named `name` (bytes), made the working folder.
    std::string enter(std::string const& name)
    {
        // Joined as bytes, since a name such as M\xfcller would be altered on its way through a
        // QString.
        std::string const path = QFile::encodeName(_folder.path()).toStdString() + '/' + name;
        // mkdir fails on a folder that exists, so a case must use each name once. The checks here
        // are EXPECT because a fatal assertion needs a function that returns void.
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << FolderName::shown(path);
        _made.push_back(path);
        EXPECT_EQ(chdir(path.c_str()), 0);
        return path;
    }

    EnvironmentValues variables;

private:
    QTemporaryDir _folder;
    std::string _working;
    // The paths all start at the temporary folder, not at the current one, so the folders are
    // siblings and each is empty when rmdir takes it, whatever the order.
    std::vector<std::string> _made;
};

TEST_F(FolderNameOf, TheWorkingFolderIsReadAsItsBytes)
{
    for (std::string const name : {"plain", "\xd0\xbf\xd1\x83\xd0\xbb\xd1\x8c\xd1\x82", "M\xfcller"}) {
        std::string const path = enter(name);
        FolderName const working = FolderName::of(FolderName::Of::Working);
        EXPECT_EQ(working.bytes(), path);
        EXPECT_EQ(working.variable(), "");
        // The path is the temporary folder's path plus the name, so the two answers agree as long
        // as the temporary folder's own path is text.
        EXPECT_EQ(working.isText(), FolderName::isText(name)) << FolderName::shown(name);
    }
}

TEST_F(FolderNameOf, TheProgramFolderIsWhereQtFindsTheProgram)
{
    FolderName const program = FolderName::of(FolderName::Of::Program);
    // applicationDirPath() needs a living QCoreApplication, so the test program must create one
    // before the tests run.
    EXPECT_EQ(QFile::decodeName(QByteArray::fromStdString(program.bytes())),
              QCoreApplication::applicationDirPath());
    // Holds only while the test program itself lies in a folder whose path is text.
    EXPECT_TRUE(program.isText());
}

struct HomeCase {
    char const* name;
    // In the three variables std::nullopt means unset and an empty string means set but empty; the
    // rows expect the same folders from both for the XDG variables.
    std::optional<std::string> home;
    std::optional<std::string> configHome;
    std::optional<std::string> dataHome;
    // "<work>" stands for the working folder.
    std::string config;
    // The variable expected to have decided the folder: HOME whenever the XDG variable is unset or
    // empty, even if HOME is unset too.
    std::string configVariable;
    std::string data;
    std::string dataVariable;
    // True only if the configuration, data and home folders are all text.
    bool text;
};

void PrintTo(HomeCase const& row, std::ostream* out)
{
    *out << row.name;
}

// FolderNameOf already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class FolderNameOfHome : public FolderNameOf, public ::testing::WithParamInterface<HomeCase> {};

// The configuration and data folders are those Qt's standard paths make of the same variables.
TEST_P(FolderNameOfHome, FollowsTheVariablesAsQtDoes)
{
    HomeCase const& row = GetParam();
    // Entered before any folder is asked for, because relative values such as cfg are resolved
    // against the working folder.
    std::string const work = enter("work");
    variables.set("HOME", row.home);
    variables.set("XDG_CONFIG_HOME", row.configHome);
    variables.set("XDG_DATA_HOME", row.dataHome);
    auto const inWork = [&work](std::string text) {
        std::size_t const at = text.find("<work>");
        // 6 is the length of the placeholder, so "<work>/cfg" becomes the entered path followed by
        // /cfg; a text without it comes back unchanged.
        return at == std::string::npos ? text : text.replace(at, 6, work);
    };
    FolderName const config = FolderName::of(FolderName::Of::ConfigHome);
    FolderName const data = FolderName::of(FolderName::Of::DataHome);
    EXPECT_EQ(config.bytes(), inWork(row.config));
    EXPECT_EQ(config.variable(), row.configVariable);
    EXPECT_EQ(data.bytes(), inWork(row.data));
    EXPECT_EQ(data.variable(), row.dataVariable);
    // The home folder is asked for as well, because it can be the only one that is not text: with
    // HOME at /home/M\xfcller and the XDG variables at /cfg and /dat, the first two answers are
    // true and the third false.
    EXPECT_EQ(config.isText() && data.isText() && FolderName::of(FolderName::Of::Home).isText(), row.text);
    // Qt's paths are QStrings, which cannot carry such bytes, so there is nothing to compare with.
    if (!row.text)
        return;
    auto const qtFolder = [](QStandardPaths::StandardLocation location) {
        // A relative location is made absolute against the working folder, which is still the
        // entered one, and cleanPath removes differences in spelling such as doubled slashes.
        return QDir::cleanPath(QFileInfo(QStandardPaths::writableLocation(location)).absoluteFilePath());
    };
    auto const folder = [](FolderName const& name) {
        return QDir::cleanPath(QFile::decodeName(QByteArray::fromStdString(name.bytes())));
    };
    EXPECT_EQ(qtFolder(QStandardPaths::GenericConfigLocation), folder(config));
    EXPECT_EQ(qtFolder(QStandardPaths::GenericDataLocation), folder(data));
}

// A filled XDG variable wins over HOME; otherwise the folder is .config or .local/share below
// HOME, or below the root without HOME. In the last row only the configuration folder holds a bad
// byte, and that alone makes the row not text.
INSTANTIATE_TEST_SUITE_P(
    Variables, FolderNameOfHome,
    ::testing::Values(
        HomeCase{"FromTheirVariables", std::string("/home/u"), std::string("/cfg"), std::string("/dat"),
                 "/cfg", "XDG_CONFIG_HOME", "/dat", "XDG_DATA_HOME", true},
        HomeCase{"InTheHomeFolder", std::string("/home/u"), std::nullopt, std::nullopt, "/home/u/.config",
                 "HOME", "/home/u/.local/share", "HOME", true},
        HomeCase{"EmptyVariablesCountAsUnset", std::string("/home/u"), std::string(), std::string(),
                 "/home/u/.config", "HOME", "/home/u/.local/share", "HOME", true},
        HomeCase{"WithoutAHomeInTheRoot", std::nullopt, std::nullopt, std::nullopt, "/.config", "HOME",
                 "/.local/share", "HOME", true},
        HomeCase{"RelativeInTheWorkingFolder", std::string("/home/u"), std::string("cfg"), std::string("dat"),
                 "<work>/cfg", "XDG_CONFIG_HOME", "<work>/dat", "XDG_DATA_HOME", true},
        HomeCase{"AHomeThatIsNoText", std::string("/home/M\xfcller"), std::nullopt, std::nullopt,
                 "/home/M\xfcller/.config", "HOME", "/home/M\xfcller/.local/share", "HOME", false},
        HomeCase{"AHomeThatIsNoTextBesideTextFolders", std::string("/home/M\xfcller"), std::string("/cfg"),
                 std::string("/dat"), "/cfg", "XDG_CONFIG_HOME", "/dat", "XDG_DATA_HOME", false},
        HomeCase{"AConfigurationFolderThatIsNoText", std::string("/home/u"), std::string("/c\xfe"),
                 std::nullopt, "/c\xfe", "XDG_CONFIG_HOME", "/home/u/.local/share", "HOME", false}),
    ByCaseName());

} // namespace
