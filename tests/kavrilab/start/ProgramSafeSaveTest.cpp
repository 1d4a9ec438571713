// The commands that write a file whole, run as a script runs them: merge-kfd and make-sfx save
// over names up to the system's limit in both scripts, keep the mode of the file they replace,
// and a run killed between the last two steps of its save (traced, at the rename of its finished
// file) leaves the old file whole and a file beside it that the next run of the same target
// clears.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"
#include "UploaderFiles.h"

#include "FileMode.h"
#include "LongNames.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


#include <ostream>
#include <tuple>

namespace {

// Runs the built program over a target that already holds known bytes, then judges the save by the
// target's content, its mode and the folder's listing. Each test writes the old file, has
// writerArguments make the inputs beside it, and starts the command through ProgramProcess under
// the fixture's home. The inputs must exist before a listing is taken, or they would count as
// files left behind. The kill test adds a tracing helper and a second, plain run on the same
// target.
enum class Writer { MergeKfd, MakeSfx };

QByteArray const oldFileBytes("the file of yesterday");

// The inputs of `writer` in `folder` and the arguments that write `target` from them.
QStringList writerArguments(Writer writer, QString const& folder, QString const& target)
{
    // The one diagram serves as both inputs, so a single saved file is enough for a merge.
    if (writer == Writer::MergeKfd) {
        QString const input = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
        return {QStringLiteral("merge-kfd"), target, input, input};
    }
    UploaderFiles files(folder);
    // Must come before `output` is pointed at the target: afterwards the same call would delete
    // the old file the test is about.
    QFile::remove(files.output);
    files.output = target;
    return files.arguments();
}

char const* writerName(Writer writer)
{
    return writer == Writer::MergeKfd ? "MergeKfd" : "MakeSfx";
}

// Shared by three suites; each derived class adds its own parameter interface because their row
// types differ.
class ProgramSafeSave : public AppFolders {
protected:
    QString folderOfCase() const
    {
        QString const folder = file(QStringLiteral("plant"));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // Runs the command and expects it to write its file.
    void expectWritten(QStringList const& arguments) const
    {
        ProgramResult const result = ProgramProcess{home()}.run(arguments);
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(result.finished) << result.output().toStdString();
        EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
        EXPECT_EQ(result.standardError, QByteArray());
    }
};

using LongNameRow = std::tuple<Writer, int, bool>;

class ProgramSafeSaveLongName : public ProgramSafeSave, public ::testing::WithParamInterface<LongNameRow> {};

TEST_P(ProgramSafeSaveLongName, IsSavedOverAndNothingLeftBesideIt)
{
    auto const [writer, bytes, cyrillic] = GetParam();
    QString const folder = folderOfCase();
    QString const name = longNameOfBytes(bytes, cyrillic, ".kfd");
    // The limit counts encoded bytes, not characters: a Cyrillic letter takes two in UTF-8, so
    // such a name reaches it with about half the letters.
    ASSERT_EQ(QFile::encodeName(name).size(), bytes);
    QString const target = writeTestFile(folder + QLatin1Char('/') + name, oldFileBytes);
    QStringList const arguments = writerArguments(writer, folder, target);
    QStringList const names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    expectWritten(arguments);

    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_NE(written.readAll(), oldFileBytes);
    // Hidden files are listed too, so a leftover whose name starts with a dot would also show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
}

// Range excludes its end, so the names have 250 to 255 bytes. Simply appending ".partial" to the
// shortest would already give 258, past the usual limit of 255.
INSTANTIATE_TEST_SUITE_P(UpToTheLimit, ProgramSafeSaveLongName,
                         ::testing::Combine(::testing::Values(Writer::MergeKfd, Writer::MakeSfx),
                                            ::testing::Range(250, 256), ::testing::Bool()),
                         [](auto const& info) {
                             return std::string(writerName(std::get<0>(info.param))) + "_" +
                                    std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_Cyrillic" : "_Latin");
                         });

using ModeRow = std::tuple<Writer, mode_t>;

class ProgramSafeSaveMode : public ProgramSafeSave, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(ProgramSafeSaveMode, OfTheOldFileIsKept)
{
    auto const [writer, mode] = GetParam();
    QString const folder = folderOfCase();
    QString const target = writeTestFile(folder + QStringLiteral("/pump.out"), oldFileBytes);
    ASSERT_TRUE(setFileMode(target, mode));
    expectWritten(writerArguments(writer, folder, target));
    EXPECT_EQ(fileModeOf(target), mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ProgramSafeSaveMode,
                         ::testing::Combine(::testing::Values(Writer::MergeKfd, Writer::MakeSfx),
                                            ::testing::Values(0600, 0700, 0644, 0755)),
                         [](auto const& info) {
                             // Base 8 makes the test name show the mode as it is written above:
                             // 0644 is 420 in decimal and becomes "MergeKfd_0644".
                             return std::string(writerName(std::get<0>(info.param))) + "_0" +
                                    QString::number(std::get<1>(info.param), 8).toStdString();
                         });

class ProgramSafeSaveKill : public ProgramSafeSave, public ::testing::WithParamInterface<Writer> {};

TEST_P(ProgramSafeSaveKill, AtTheRenameLeavesTheOldFileAndTheNextRunClearsWhatItLeft)
{
    QString const folder = folderOfCase();
    QString const target = writeTestFile(folder + QStringLiteral("/pump.out"), oldFileBytes);
    ASSERT_TRUE(setFileMode(target, 0700));
    QStringList const arguments = writerArguments(GetParam(), folder, target);
    QStringList const names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    ProgramProcess traced{home()};
    traced.program = QStringLiteral(KAVR_KILL_AT_RENAME);
    // The helper runs in the program's place and gets the name part to watch for, the real program
    // and then that program's arguments.
    ProgramResult const killed =
        traced.run(QStringList{QStringLiteral(".partial"), ProgramProcess::programPath()} + arguments);
    ASSERT_TRUE(killed.finished) << killed.output().toStdString();
    // This is the helper's exit code, not that of the killed program.
    ASSERT_EQ(killed.exitCode, 0) << "killed at the rename\n" << killed.output().toStdString();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), oldFileBytes);
    QStringList const left = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Exactly one extra file may remain; the check for a single match below also guards first()
    // against an empty list.
    ASSERT_EQ(left.size(), names.size() + 1) << left.join(' ').toStdString();
    QStringList partials = left.filter(QStringLiteral(".partial"));
    ASSERT_EQ(partials.size(), 1);
    // Checked before any rename took place, so the mode has to be on the unfinished file already,
    // not put on the target afterwards.
    EXPECT_EQ(fileModeOf(folder + QLatin1Char('/') + partials.first()), 0700u) << "made with the target's mode";

    // The same arguments name the same target, which is what lets this run find the leftover; the
    // listing must then equal the one from before the kill.
    expectWritten(arguments);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    EXPECT_EQ(fileModeOf(target), 0700u);
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramSafeSaveKill, ::testing::Values(Writer::MergeKfd, Writer::MakeSfx),
                         [](auto const& info) { return std::string(writerName(info.param)); });

} // namespace
