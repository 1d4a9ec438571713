// The programs themselves in folders whose names are not UTF-8 text: the working folder, the
// program's own folder and the user's home, configuration and data folders. Qt 5 decodes those
// names and would make every path of them name another file; so a path made of such a folder is
// refused with its reason, byte for byte, where the run needs it, and the run goes on where it does
// not. Nothing is ever written under a changed name: after every run no name in the case's home
// holds the bytes of the replacement character Qt puts for what it cannot decode.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The bytes Qt puts in place of a byte it cannot decode.
std::string const replacementCharacter = "\xef\xbf\xbd";

// Every name below `folder`, by its bytes, but the runtime folder a window run has.
std::vector<std::string> treeOf(QByteArray const& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder.toStdString(), error), end; !error && it != end;
         it.increment(error)) {
        std::string const name = it->path().string().substr(static_cast<std::size_t>(folder.size()));
        if (name.rfind("/runtime", 0) != 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A case's folders: the plant's folder "plant" with a diagram, a working folder whose name is not
// text and one whose name is Cyrillic, each with the same diagram, and folders for a home, a
// program and a configuration whose names are not text. Names that are not text are made and
// removed by their bytes, which Qt could not name.
class FoldersOfTheRun : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        _home = QFile::encodeName(home());
        QString const plant = file(QStringLiteral("plant"));
        ASSERT_TRUE(QDir().mkpath(plant));
        _diagram = readTestFile(QFile::encodeName(AppDiagrams::saveAndGate(plant + QStringLiteral("/line.kfd"))));
        ASSERT_FALSE(_diagram.isEmpty());
        for (char const* folder : {"w\xff", "\xd1\x86\xd0\xb5\xd1\x85"}) {
            ASSERT_TRUE(made(folder));
            ASSERT_TRUE(writeTestFile(in(folder) + "/line.kfd", _diagram));
        }
        for (char const* folder :
             {"h\xff", "c\xfe", "d\xfd", "p\xff", "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3", "runtime"})
            ASSERT_TRUE(made(folder));
    }

    void TearDown() override
    {
        std::error_code ignored;
        for (QByteArray const& folder : _made)
            fs::remove_all(folder.toStdString(), ignored);
        AppFolders::TearDown();
    }

    // The folder `name` of the case's home, as bytes.
    QByteArray in(char const* name) const { return _home + '/' + name; }

    // The marks of a row in `text` replaced: "<home>" the case's home.
    QByteArray marked(QByteArray text) const { return text.replace("<home>", _home); }

    QList<QByteArray> marked(QList<QByteArray> arguments) const
    {
        for (QByteArray& argument : arguments)
            argument = marked(argument);
        return arguments;
    }

    // The program placed in the folder `folder` of the home, with the target database beside it,
    // as an installation puts it there; empty when it could not be placed.
    QByteArray installed(QString const& program, char const* folder) const
    {
        QByteArray const placed = in(folder) + '/' + QFile::encodeName(QFileInfo(program).fileName());
        bool const linked = ::link(QFile::encodeName(program).constData(), placed.constData()) == 0 ||
                            writeTestFile(placed, readTestFile(program), 0755);
        QByteArray const database =
            QFile::encodeName(QFileInfo(program).path() + QStringLiteral("/main.sqlite"));
        if (!linked || (QFile::exists(QFile::decodeName(database)) &&
                        !writeTestFile(in(folder) + "/main.sqlite", readTestFile(database))))
            return QByteArray();
        return placed;
    }

    // Runs the process and checks what no run may do: end by a signal it did not get from the
    // bound, or write any name that Qt changed.
    ProgramResult runChecked(ProgramProcess const& process, QList<QByteArray> const& arguments) const
    {
        ProgramResult const result = process.run(marked(arguments));
        EXPECT_TRUE(result.signal == 0 || (process.stopAfterMs > 0 && result.signal == SIGTERM))
            << "ended by the signal " << result.signal;
        for (std::string const& name : treeOf(_home))
            EXPECT_EQ(name.find(replacementCharacter), std::string::npos)
                << "written under a changed name: " << name;
        return result;
    }

    QByteArray _home;
    QByteArray _diagram;

private:
    bool made(char const* name)
    {
        _made.append(in(name));
        return mkdir(_made.last().constData(), 0700) == 0;
    }

    QList<QByteArray> _made;
};

// Where a row runs and what it expects.
struct FolderCase {
    char const* name;
    char const* locale;
    // The working folder, "" for the test program's.
    char const* workingFolder;
    // The variables set as bytes; "<home>" stands for the case's home.
    QList<QPair<QByteArray, QByteArray>> variables;
    QList<QByteArray> arguments;
    int exitCode;
    // Standard error, "<home>" for the case's home.
    char const* standardError;
    // The name the run adds below the home, "" for none.
    char const* added;
};

void PrintTo(FolderCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramFolders : public FoldersOfTheRun, public ::testing::WithParamInterface<FolderCase> {
protected:
    ProgramProcess process() const
    {
        FolderCase const& row = GetParam();
        ProgramProcess process{home(), QString::fromLatin1(row.locale), QString()};
        if (*row.workingFolder)
            process.workingFolder = in(row.workingFolder);
        for (auto const& [name, value] : row.variables)
            process.variableBytes.append({name, marked(value)});
        return process;
    }

    void expectTheRow(ProgramResult const& result, std::vector<std::string> expected) const
    {
        FolderCase const& row = GetParam();
        ASSERT_TRUE(result.finished) << result.output().toStdString();
        EXPECT_EQ(result.exitCode, row.exitCode) << result.output().toStdString();
        EXPECT_EQ(result.standardError.toStdString(), marked(row.standardError).toStdString());
        if (*row.added) {
            expected.push_back(row.added);
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(treeOf(_home), expected) << "nothing but what the row adds is written";
    }
};

TEST_P(ProgramFolders, AreUsedAsTheyAreOrRefusedWithTheirReason)
{
    std::vector<std::string> const before = treeOf(_home);
    expectTheRow(runChecked(process(), GetParam().arguments), before);
}

char const* const work = "w\xff";
char const* const cyrillicWork = "\xd1\x86\xd0\xb5\xd1\x85";

std::string relativeRefused(char const* argument, char const* path)
{
    return "main: " + std::string(argument) + ": the path \"" + path +
           "\" is relative to the working folder \"<home>/w\\xFF\", whose name is not valid UTF-8 text; the "
           "program uses file names only as they are given and cannot keep this one unchanged\n";
}

std::string const relativeResultRefused = relativeRefused("<result-file>", "out.kfd");
std::string const relativeFileRefused = relativeRefused("<file>", "line.kfd");
std::string const relativeDotFileRefused = relativeRefused("<file>", "./line.kfd");
std::string const relativeKvxRefused = relativeRefused("--kvx", "pump.kvx");

FolderCase const workingFolderCases[] = {
    {"MergeKfdOfRelativePaths",
     "en_US.UTF-8",
     work,
     {},
     {"merge-kfd", "out.kfd", "line.kfd"},
     1,
     relativeResultRefused.c_str(),
     ""},
    {"MergeKfdOntoAnAbsolutePathOfARelativeOne",
     "en_US.UTF-8",
     work,
     {},
     {"merge-kfd", "<home>/plant/out.kfd", "line.kfd"},
     1,
     "main: <input-files>: the path \"line.kfd\" is relative to the working folder \"<home>/w\\xFF\", whose "
     "name is not valid UTF-8 text; the program uses file names only as they are given and cannot keep this "
     "one unchanged\n",
     ""},
    {"CheckKfdOfARelativePath",
     "en_US.UTF-8",
     work,
     {},
     {"check-kfd", "line.kfd"},
     1,
     relativeFileRefused.c_str(),
     ""},
    {"CheckKfdOfADotPath",
     "en_US.UTF-8",
     work,
     {},
     {"check-kfd", "./line.kfd"},
     1,
     relativeDotFileRefused.c_str(),
     ""},
    {"CheckKfdOfARelativePathInRussian",
     "ru_RU.UTF-8",
     work,
     {},
     {"check-kfd", "line.kfd"},
     1,
     "main: <file>: путь «line.kfd» дан относительно рабочей папки «<home>/w\\xFF», имя которой не является "
     "допустимым текстом UTF-8; программа использует имена файлов только в том виде, в каком они даны, и не "
     "может сохранить это имя без изменений\n",
     ""},
    {"MakeSfxOfRelativeSoftware",
     "en_US.UTF-8",
     work,
     {},
     {"make-sfx", "--kvx", "pump.kvx", "--parameters", "", "--sfx", "<home>/plant/out"},
     1,
     relativeKvxRefused.c_str(),
     ""},
    // A double click hands the window an absolute path; a relative one a shell gave is refused.
    {"WindowOpeningARelativeDiagram",
     "en_US.UTF-8",
     work,
     {},
     {"line.kfd"},
     1,
     "The file \"line.kfd\" cannot be opened: the path is relative to the working folder \"<home>/w\\xFF\", "
     "whose name is not valid UTF-8 text, and the program uses file names only as they are given and cannot "
     "keep this one unchanged.\n",
     ""},
    {"WindowOpeningARelativeDiagramInRussian",
     "ru_RU.UTF-8",
     work,
     {},
     {"line.kfd"},
     1,
     "Файл «line.kfd» не может быть открыт: путь дан относительно рабочей папки «<home>/w\\xFF», имя которой "
     "не является допустимым текстом UTF-8, а программа использует имена файлов только в том виде, в каком "
     "они даны, и не может сохранить это имя без изменений.\n",
     ""},
    {"MergeKfdOfAbsolutePaths",
     "en_US.UTF-8",
     work,
     {},
     {"merge-kfd", "<home>/plant/out.kfd", "<home>/plant/line.kfd"},
     0,
     "",
     "/plant/out.kfd"},
    {"MergeKfdOfRelativePathsInACyrillicFolder",
     "en_US.UTF-8",
     cyrillicWork,
     {},
     {"merge-kfd", "out.kfd", "line.kfd", "./line.kfd"},
     0,
     "",
     "/\xd1\x86\xd0\xb5\xd1\x85/out.kfd"},
};

INSTANTIATE_TEST_SUITE_P(WorkingFolder, ProgramFolders, ::testing::ValuesIn(workingFolderCases),
                         ByCaseName());

// A home, configuration and data folder of the case: "<home>/config", "<home>/data" unless a row
// names its own.
QPair<QByteArray, QByteArray> variable(char const* name, char const* folder)
{
    return {name, QByteArray("<home>/") + folder};
}

char const* const windowRefusedForHome =
    "The program's window cannot be opened: the name of the folder \"<home>/h\\xFF\" (the environment "
    "variable HOME) is not valid UTF-8 text, and the program keeps its settings and files there and uses "
    "folder names only as they are given. The commands (kavrilab --help) run without it.\n";

FolderCase const homeCases[] = {
    {"WindowWithAHomeThatIsNoText",
     "en_US.UTF-8",
     "",
     {variable("HOME", "h\xff"),
      {"XDG_CONFIG_HOME", QByteArray()},
      {"XDG_DATA_HOME", QByteArray()},
      {"QT_QPA_PLATFORM", "offscreen"}},
     {},
     1,
     windowRefusedForHome,
     ""},
    // The file dialogs go to the home folder.
    {"WindowWithAHomeThatIsNoTextBesideFoldersThatAre",
     "en_US.UTF-8",
     "",
     {variable("HOME", "h\xff"), {"QT_QPA_PLATFORM", "offscreen"}},
     {},
     1,
     windowRefusedForHome,
     ""},
    {"WindowWithAConfigurationFolderThatIsNoText",
     "en_US.UTF-8",
     "",
     {variable("XDG_CONFIG_HOME", "c\xfe"), {"QT_QPA_PLATFORM", "offscreen"}},
     {},
     1,
     "The program's window cannot be opened: the name of the folder \"<home>/c\\xFE\" (the environment "
     "variable XDG_CONFIG_HOME) is not valid UTF-8 text, and the program keeps its settings and files there "
     "and uses folder names only as they are given. The commands (kavrilab --help) run without it.\n",
     ""},
    {"WindowWithADataFolderThatIsNoTextInRussian",
     "ru_RU.UTF-8",
     "",
     {variable("XDG_DATA_HOME", "d\xfd"), {"QT_QPA_PLATFORM", "offscreen"}},
     {},
     1,
     "Окно программы не может быть открыто: имя папки «<home>/d\\xFD» (переменная окружения XDG_DATA_HOME) "
     "не является допустимым текстом UTF-8, а программа хранит там свои настройки и файлы и использует имена "
     "папок только в том виде, в каком они даны. Команды (kavrilab --help) работают и без него.\n",
     ""},
    // A command keeps no settings where it cannot name their folder.
    {"CommandWithAConfigurationFolderThatIsNoText",
     "en_US.UTF-8",
     "",
     {variable("XDG_CONFIG_HOME", "c\xfe")},
     {"check-kfd", "<home>/plant/line.kfd"},
     0,
     "settings error: the settings folder \"<home>/c\\xFE/Vazir/VazirLab\" is not used: the name of the "
     "folder of the environment variable XDG_CONFIG_HOME is not valid UTF-8 text; the command runs on the "
     "default settings and writes none\n",
     ""},
    {"CommandWithAHomeThatIsNoText",
     "en_US.UTF-8",
     "",
     {variable("HOME", "h\xff"), {"XDG_CONFIG_HOME", QByteArray()}, {"XDG_DATA_HOME", QByteArray()}},
     {"merge-kfd", "<home>/plant/out.kfd", "<home>/plant/line.kfd"},
     0,
     "settings error: the settings folder \"<home>/h\\xFF/.config/Vazir/VazirLab\" is not used: the name of "
     "the folder of the environment variable HOME is not valid UTF-8 text; the command runs on the default "
     "settings and writes none\n",
     "/plant/out.kfd"},
    // The data folder holds nothing a command uses.
    {"CommandWithADataFolderThatIsNoText",
     "en_US.UTF-8",
     "",
     {variable("XDG_DATA_HOME", "d\xfd")},
     {"check-kfd", "<home>/plant/line.kfd"},
     0,
     "",
     ""},
};

INSTANTIATE_TEST_SUITE_P(Home, ProgramFolders, ::testing::ValuesIn(homeCases), ByCaseName());

char const* const programFolderRefused = "The program cannot start: the name of its folder \"<home>/p\\xFF\" "
                                         "is not valid UTF-8 text, and the program finds its files "
                                         "(main.sqlite, the documents, kcm, kxsfx) only by the folder's name "
                                         "as it is given and cannot keep this one unchanged.\n";

struct InstalledCase {
    char const* name;
    char const* locale;
    char const* folder;
    QList<QByteArray> arguments;
    int exitCode;
    char const* standardError;
    // What standard output begins with.
    char const* standardOutput;
};

void PrintTo(InstalledCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramInstalled : public FoldersOfTheRun, public ::testing::WithParamInterface<InstalledCase> {};

// The program finds its target database, documents, bus monitor and uploader stub beside itself:
// installed in a folder whose name is not text, it ends every start, commands too, with the
// reason, and reads and writes nothing.
TEST_P(ProgramInstalled, StartsFromAFolderOfATextNameOnly)
{
    InstalledCase const& row = GetParam();
    ProgramProcess process{home(), QString::fromLatin1(row.locale)};
    process.programBytes = installed(ProgramProcess::programPath(), row.folder);
    ASSERT_FALSE(process.programBytes.isEmpty());
    std::vector<std::string> const before = treeOf(_home);
    ProgramResult const result = runChecked(process, row.arguments);
    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, row.exitCode) << result.output().toStdString();
    EXPECT_EQ(result.standardError.toStdString(), marked(row.standardError).toStdString());
    EXPECT_TRUE(result.standardOutput.startsWith(row.standardOutput)) << result.standardOutput.toStdString();
    EXPECT_EQ(treeOf(_home), before);
}

INSTANTIATE_TEST_SUITE_P(
    ProgramFolder, ProgramInstalled,
    ::testing::Values(
        InstalledCase{"TheVersion", "en_US.UTF-8", "p\xff", {"--version"}, 1, programFolderRefused, ""},
        InstalledCase{"ACommand",
                      "en_US.UTF-8",
                      "p\xff",
                      {"check-kfd", "<home>/plant/line.kfd"},
                      1,
                      programFolderRefused,
                      ""},
        InstalledCase{
            "TheWindow", "en_US.UTF-8", "p\xff", {"<home>/plant/line.kfd"}, 1, programFolderRefused, ""},
        InstalledCase{
            "ACommandInRussian",
            "ru_RU.UTF-8",
            "p\xff",
            {"check-kfd", "<home>/plant/line.kfd"},
            1,
            "Программа не может быть запущена: имя её папки «<home>/p\\xFF» не является допустимым текстом "
            "UTF-8, а программа находит свои файлы (main.sqlite, документы, kcm, kxsfx) только по имени "
            "папки в том виде, в каком оно дано, и не может сохранить это имя без изменений.\n",
            ""},
        InstalledCase{"TheVersionInACyrillicFolder",
                      "en_US.UTF-8",
                      "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3",
                      {"--version"},
                      0,
                      "",
                      "VazirLab"}),
    ByCaseName());

// The window starts where its folders are text, also beside a working folder that is not: it is up
// until the session ends it.
TEST_F(FoldersOfTheRun, TheWindowStartsInAWorkingFolderThatIsNoText)
{
    ProgramProcess process{home()};
    process.workingFolder = in(work);
    process.stopAfterMs = ProgramProcess::windowUpMs;
    std::vector<std::string> const before = treeOf(_home);
    ProgramResult const result = runChecked(process, {});
    EXPECT_EQ(result.signal, SIGTERM) << "the window was up: " << result.output().toStdString();
    EXPECT_EQ(treeOf(_home), before);
}

class MonitorFolders : public FoldersOfTheRun {
protected:
    ProgramProcess monitor() const
    {
        ProgramProcess process{home()};
        process.program = QFileInfo(QStringLiteral(KAVR_KCM_PATH)).canonicalFilePath();
        return process;
    }
};

// The bus monitor keeps its settings in the configuration folder: where that folder's name, or the
// home's, is not text, its window does not start and says why, in the system's language; it starts
// from a program or working folder of any name, which it makes no path of.
TEST_F(MonitorFolders, RefusesAHomeOrConfigurationFolderThatIsNoText)
{
    struct Row {
        QByteArray variable;
        char const* folder;
        char const* shown;
        char const* locale;
    };
    QByteArray const inRussian =
        "kcm: окно монитора шины не может быть открыто: имя папки «<home>/d\\xFD» (переменная окружения HOME) не "
        "является допустимым текстом UTF-8, а монитор хранит там свои настройки и использует имена папок только в "
        "том виде, в каком они даны\n";
    for (Row const& row : {Row{"HOME", "h\xff", "h\\xFF", "en_US.UTF-8"},
                           Row{"XDG_CONFIG_HOME", "c\xfe", "c\\xFE", "en_US.UTF-8"},
                           Row{"HOME", "d\xfd", "d\\xFD", "ru_RU.UTF-8"}}) {
        ProgramProcess process = monitor();
        process.locale = QString::fromLatin1(row.locale);
        if (row.variable == "HOME")
            process.variableBytes = {{"XDG_CONFIG_HOME", QByteArray()}};
        process.variableBytes.append({row.variable, in(row.folder)});
        ProgramResult const result = runChecked(process, {});
        ASSERT_TRUE(result.finished) << result.output().toStdString();
        EXPECT_EQ(result.exitCode, 1);
        QByteArray const inEnglish =
            "kcm: the bus monitor's window cannot be opened: the name of the folder \"<home>/" + QByteArray(row.shown) +
            "\" (the environment variable " + row.variable +
            ") is not valid UTF-8 text, and the monitor keeps its settings there and uses folder names only as they "
            "are given\n";
        EXPECT_EQ(result.standardError.toStdString(),
                  marked(process.locale.startsWith(QLatin1String("ru")) ? inRussian : inEnglish).toStdString());
    }
}

TEST_F(MonitorFolders, StartsFromAProgramOrWorkingFolderThatIsNoText)
{
    for (bool const installedThere : {true, false}) {
        ProgramProcess process = monitor();
        if (installedThere)
            process.programBytes = installed(process.program, "p\xff");
        else
            process.workingFolder = in(work);
        process.stopAfterMs = ProgramProcess::windowUpMs;
        ProgramResult const result = runChecked(process, {});
        EXPECT_EQ(result.signal, SIGTERM) << "the window was up: " << result.output().toStdString();
        EXPECT_FALSE(result.standardError.contains("kcm:")) << result.output().toStdString();
    }
}

} // namespace
