// The paths of the command line run as a script gives them, the kavrilab program itself: a Linux
// file name is any bytes, so a path reaches the file system as given, or the program refuses it
// with its reason and writes nothing; it never reads or writes a file under another name. Empty
// paths get the program's own message. Under a file size limit a command that writes fails with
// its message and leaves the old file whole, in place of dying of SIGXFSZ.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"

#include "CaseName.h"
#include "TestFiles.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <ostream>

namespace {

// Bytes of a name as a reader sees them in a failure: printable ASCII as it is, every other byte
// in hex.
std::string readable(QByteArray const& bytes)
{
    std::string text;
    for (char c : bytes) {
        auto const byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof(hex), "\\x%02X", byte);
            text += hex;
        }
    }
    return text;
}

// The names of the entries of `folder` (bytes, read past Qt, which would decode them) with the
// digest of their contents, sorted.
std::vector<std::string> listing(QByteArray const& folder)
{
    std::vector<std::string> entries;
    DIR* const directory = opendir(folder.constData());
    if (!directory)
        return entries;
    while (dirent const* entry = readdir(directory)) {
        QByteArray const name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        QByteArray const content = readTestFile(folder + '/' + name);
        entries.push_back(readable(name) + " " + QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toStdString());
    }
    closedir(directory);
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The plant's folder of a case: a correct diagram "line.kfd" and the same under a name that is no
// UTF-8, system software for the uploader under both kinds of name, and a parameter table.
struct Plant {
    QByteArray folder;
    QByteArray diagram;

    QByteArray path(char const* name) const { return folder + '/' + name; }
};

struct PathCase {
    char const* name;
    char const* locale;
    // The arguments, each "<plant>/..." a path in the plant's folder.
    QList<QByteArray> arguments;
    int exitCode;
    // The line on standard error, "<plant>" the plant's folder as the program shows it; empty for
    // nothing.
    char const* standardError;
    // The entry the run adds to the plant's folder (as listing() names it, without its digest);
    // empty for none.
    char const* added;
};

void PrintTo(PathCase const& row, std::ostream* out)
{
    *out << row.name;
}

char const* const notUtf8 =
    ": the path \"<plant>/%1\" is not valid UTF-8 text; the program uses file names only as they are given and "
    "cannot keep this one unchanged\n";

class PlantFolder : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        QString const folder = file(QStringLiteral("plant"));
        ASSERT_TRUE(QDir().mkpath(folder));
        _plant.folder = QFile::encodeName(folder);
        _plant.diagram = readTestFile(AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd")));
        ASSERT_FALSE(_plant.diagram.isEmpty());
        ASSERT_TRUE(writeTestFile(_plant.path("\xff\xfe-a.kfd"), _plant.diagram));
        QByteArray const software =
            QByteArray::fromStdString(kxapi::test::kvxText(kxapi::test::patternBytes(4096), 0x200));
        ASSERT_TRUE(writeTestFile(_plant.path("\xd0\x9f\xd0\x9e.kvx"), software));
        ASSERT_TRUE(writeTestFile(_plant.path("f\xff.kvx"), software));
        ASSERT_TRUE(writeTestFile(_plant.path("p.txt"), "Line\v\n0\tSpeed\t0\n"));
    }

    // Qt cannot name the files whose names are no UTF-8, so the temporary home could not remove
    // them: they go first.
    void TearDown() override
    {
        DIR* const directory = opendir(_plant.folder.constData());
        while (dirent const* entry = directory ? readdir(directory) : nullptr) {
            QByteArray const name(entry->d_name);
            if (QFile::encodeName(QFile::decodeName(name)) != name)
                unlink(_plant.path(name.constData()).constData());
        }
        if (directory)
            closedir(directory);
        AppFolders::TearDown();
    }

    QList<QByteArray> inPlant(QList<QByteArray> arguments) const
    {
        for (QByteArray& argument : arguments)
            argument.replace("<plant>", _plant.folder);
        return arguments;
    }

    Plant _plant;
};

class ProgramPaths : public PlantFolder, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ProgramPaths, ReachTheFileSystemAsGivenOrAreRefusedWithTheirReason)
{
    PathCase const& row = GetParam();
    std::vector<std::string> expected = listing(_plant.folder);
    ProgramResult const result =
        ProgramProcess{home(), QString::fromLatin1(row.locale), QString()}.run(inPlant(row.arguments));
    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.standardOutput.toStdString(), "");
    EXPECT_EQ(result.standardError.toStdString(),
              QByteArray(row.standardError).replace("<plant>", _plant.folder).toStdString());
    std::vector<std::string> after = listing(_plant.folder);
    if (*row.added) {
        auto const found = std::find_if(after.begin(), after.end(), [&row](std::string const& entry) {
            return entry.rfind(std::string(row.added) + " ", 0) == 0;
        });
        ASSERT_NE(found, after.end()) << "nothing written under the name given, " << row.added;
        expected.push_back(*found);
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(after, expected) << "a file written under another name, or one changed";
}

std::string refused(char const* argument, char const* path)
{
    return "main: " + std::string(argument) + QString::fromLatin1(notUtf8).arg(QString::fromUtf8(path)).toStdString();
}

std::string const checkKfdRefused = refused("<file>", "\\xFF\\xFE-a.kfd");
std::string const resultRefused = refused("<result-file>", "out\\xFF.kfd");
std::string const inputRefused = refused("<input-files>", "\\xFF\\xFE-a.kfd");
std::string const kvxRefused = refused("--kvx", "f\\xFF.kvx");
std::string const kfdRefused = refused("--kfd", "\\xFF\\xFE-a.kfd");
std::string const parametersRefused = refused("--parameters", "p\\xFF.txt");
std::string const sfxRefused = refused("--sfx", "з\\xFF");

PathCase const pathCases[] = {
    {"CheckKfdOfANameThatIsNoUtf8", "en_US.UTF-8", {"check-kfd", "<plant>/\xff\xfe-a.kfd"}, 1, checkKfdRefused.c_str(), ""},
    {"CheckKfdOfANameThatIsNoUtf8InRussian", "ru_RU.UTF-8", {"check-kfd", "<plant>/\xff\xfe-a.kfd"}, 1,
     "main: <file>: путь «<plant>/\\xFF\\xFE-a.kfd» не является допустимым текстом UTF-8; программа использует "
     "имена файлов только в том виде, в каком они даны, и не может сохранить это имя без изменений\n",
     ""},
    {"CheckKfdOfAnEmptyPath", "en_US.UTF-8", {"check-kfd", ""}, 1,
     "main: <file>: the path is empty and names no file\n", ""},
    {"CheckKfdOfAnEmptyPathInRussian", "ru_RU.UTF-8", {"check-kfd", ""}, 1,
     "main: <file>: путь пуст и не называет никакого файла\n", ""},
    {"CheckKfdOfTheDiagram", "en_US.UTF-8", {"check-kfd", "<plant>/line.kfd"}, 0, "", ""},
    {"MergeKfdOntoAResultThatIsNoUtf8", "en_US.UTF-8", {"merge-kfd", "<plant>/out\xff.kfd", "<plant>/line.kfd"}, 1,
     resultRefused.c_str(), ""},
    {"MergeKfdOfAnInputThatIsNoUtf8", "en_US.UTF-8",
     {"merge-kfd", "<plant>/out.kfd", "<plant>/line.kfd", "<plant>/\xff\xfe-a.kfd"}, 1, inputRefused.c_str(), ""},
    {"MergeKfdOntoAnEmptyResult", "en_US.UTF-8", {"merge-kfd", "", "<plant>/line.kfd"}, 1,
     "main: <result-file>: the path is empty and names no file\n", ""},
    {"MergeKfdOfAnEmptyInput", "en_US.UTF-8", {"merge-kfd", "<plant>/out.kfd", "<plant>/line.kfd", ""}, 1,
     "main: <input-files>: the path is empty and names no file\n", ""},
    {"MergeKfdOntoACyrillicName", "en_US.UTF-8",
     {"merge-kfd", "<plant>/\xd0\xb8\xd1\x82\xd0\xbe\xd0\xb3.kfd", "<plant>/line.kfd", "<plant>/line.kfd"}, 0, "",
     "\\xD0\\xB8\\xD1\\x82\\xD0\\xBE\\xD0\\xB3.kfd"},
    {"MakeSfxOfSoftwareThatIsNoUtf8", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/f\xff.kvx", "--parameters", "<plant>/p.txt", "--sfx", "<plant>/out"}, 1,
     kvxRefused.c_str(), ""},
    {"MakeSfxOfADiagramThatIsNoUtf8", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--kfd", "<plant>/\xff\xfe-a.kfd", "--parameters",
      "<plant>/p.txt", "--sfx", "<plant>/out"},
     1, kfdRefused.c_str(), ""},
    {"MakeSfxOfParametersThatAreNoUtf8", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "<plant>/p\xff.txt", "--sfx",
      "<plant>/out"},
     1, parametersRefused.c_str(), ""},
    {"MakeSfxOntoAnUploaderThatIsNoUtf8", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "<plant>/p.txt", "--sfx",
      "<plant>/\xd0\xb7\xff"},
     1, sfxRefused.c_str(), ""},
    {"MakeSfxOfEmptySoftware", "en_US.UTF-8",
     {"make-sfx", "--kvx", "", "--parameters", "<plant>/p.txt", "--sfx", "<plant>/out"}, 1,
     "main: --kvx: the path is empty and names no file\n", ""},
    {"MakeSfxOntoAnEmptyUploader", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "<plant>/p.txt", "--sfx", ""}, 1,
     "main: --sfx: the path is empty and names no file\n", ""},
    // An empty parameters path means an uploader without a parameter table.
    {"MakeSfxWithoutParametersOntoACyrillicName", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "", "--sfx",
      "<plant>/\xd0\xb7\xd0\xb0\xd0\xb3\xd1\x80\xd1\x83\xd0\xb7\xd1\x87\xd0\xb8\xd0\xba"},
     0, "", "\\xD0\\xB7\\xD0\\xB0\\xD0\\xB3\\xD1\\x80\\xD1\\x83\\xD0\\xB7\\xD1\\x87\\xD0\\xB8\\xD0\\xBA"},
    {"MakeSfxWithParameters", "en_US.UTF-8",
     {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "<plant>/p.txt", "--sfx", "<plant>/out"},
     0, "", "out"},
    // The road of a double click on a diagram whose name is no UTF-8: the window refuses it where
    // the user sees it (here, without a display, on standard error) and shows nothing else.
    {"WindowOpeningADiagramWhoseNameIsNoUtf8", "en_US.UTF-8", {"<plant>/\xff\xfe-a.kfd"}, 1,
     "The file \"<plant>/\\xFF\\xFE-a.kfd\" cannot be opened: its name is not valid UTF-8 text, and the program "
     "uses file names only as they are given and cannot keep this one unchanged.\n",
     ""},
    {"WindowOpeningADiagramWhoseNameIsNoUtf8InRussian", "ru_RU.UTF-8", {"<plant>/\xff\xfe-a.kfd"}, 1,
     "Файл «<plant>/\\xFF\\xFE-a.kfd» не может быть открыт: его имя не является допустимым текстом UTF-8, а "
     "программа использует имена файлов только в том виде, в каком они даны, и не может сохранить это имя без "
     "изменений.\n",
     ""},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, ProgramPaths, ::testing::ValuesIn(pathCases), ByCaseName());

// Under a file size limit (ulimit -f) a write past it ends a program with SIGXFSZ unless it takes
// the failure: the command says so with the file and the reason and leaves the old file whole.
struct SizeLimitCase {
    char const* name;
    QList<QByteArray> arguments;
    // The file written over, in the plant's folder.
    char const* target;
    char const* standardError;
};

void PrintTo(SizeLimitCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramUnderASizeLimit : public PlantFolder, public ::testing::WithParamInterface<SizeLimitCase> {};

TEST_P(ProgramUnderASizeLimit, FailsWithItsMessageAndLeavesTheOldFileWhole)
{
    SizeLimitCase const& row = GetParam();
    QByteArray const target = _plant.path(row.target);
    QByteArray const old = "the merged diagram of yesterday";
    ASSERT_TRUE(writeTestFile(target, old));
    std::vector<std::string> const before = listing(_plant.folder);
    ProgramProcess process{home(), QStringLiteral("en_US.UTF-8"), QString()};
    // Below a diagram of one gate, far below an uploader.
    process.fileSizeLimit = _plant.diagram.size() / 2;
    ASSERT_GT(process.fileSizeLimit, old.size());

    ProgramResult const result = process.run(inPlant(row.arguments));

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.signal, 0) << "ended by the signal " << result.signal;
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError.toStdString(),
              QByteArray(row.standardError).replace("<target>", target).toStdString());
    EXPECT_EQ(readTestFile(target), old) << "the old file is whole";
    EXPECT_EQ(listing(_plant.folder), before) << "nothing is left beside it";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ProgramUnderASizeLimit,
    ::testing::Values(
        SizeLimitCase{"MergeKfdOverAnExistingFile",
                      {"merge-kfd", "<plant>/merged.kfd", "<plant>/line.kfd", "<plant>/line.kfd"},
                      "merged.kfd",
                      "main: failed to write kfd file (<target>: the file exceeds the size limit)\n"},
        SizeLimitCase{"MakeSfxOverAnExistingUploader",
                      {"make-sfx", "--kvx", "<plant>/\xd0\x9f\xd0\x9e.kvx", "--parameters", "<plant>/p.txt", "--sfx",
                       "<plant>/uploader"},
                      "uploader",
                      "main: sfx: failed to write file (<target>: the file exceeds the size limit)\n"}),
    ByCaseName());

} // namespace
