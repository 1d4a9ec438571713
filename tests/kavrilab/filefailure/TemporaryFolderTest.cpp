// The folder of the temporary files, as mktemp takes it: the one TMPDIR names, /tmp where TMPDIR
// is unset or empty; a TMPDIR that names a folder that is not there, a file, a folder that may not
// be written or a name that is not UTF-8 text is told with TMPDIR and its value, and no file is
// made anywhere, "/" included. Permissions count here as for an ordinary user, also under root.
// No translator is installed: the texts are the source texts.

#include "CaseName.h"
#include "EnvironmentValues.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"

#include "filefailure/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace {

struct TemporaryFolderScene {
    std::unique_ptr<ScopedPermissions> permissions;
};

struct TemporaryFolderCase {
    char const* name;
    // TMPDIR's value, given the case's folder; none to unset it.
    std::function<std::optional<QByteArray>(QDir const&, TemporaryFolderScene&)> value;
    // The folder the files go to, given the case's folder; empty where TMPDIR is refused.
    std::function<QString(QDir const&)> folder;
    // The reason told, where TMPDIR is refused; %1 is its value as shown.
    char const* reason;
    bool permissions;
};

void PrintTo(TemporaryFolderCase const& row, std::ostream* out)
{
    *out << row.name;
}

QString noFolder(QDir const&)
{
    return QString();
}

TemporaryFolderCase const temporaryFolderCases[] = {
    {"ASoundFolder",
     [](QDir const& dir, TemporaryFolderScene&) {
         EXPECT_TRUE(dir.mkdir(QStringLiteral("tmp")));
         return std::optional<QByteArray>(QFile::encodeName(dir.filePath(QStringLiteral("tmp"))));
     },
     [](QDir const& dir) { return dir.filePath(QStringLiteral("tmp")); }, "", false},
    {"NoneAtAll", [](QDir const&, TemporaryFolderScene&) { return std::optional<QByteArray>(); },
     [](QDir const&) { return QStringLiteral("/tmp"); }, "", false},
    {"AnEmptyValue", [](QDir const&, TemporaryFolderScene&) { return std::optional<QByteArray>(""); },
     [](QDir const&) { return QStringLiteral("/tmp"); }, "", false},
    {"AFolderThatIsNotThere",
     [](QDir const& dir, TemporaryFolderScene&) {
         return std::optional<QByteArray>(QFile::encodeName(dir.filePath(QStringLiteral("gone"))));
     },
     noFolder, "папка временных файлов %1 из переменной окружения TMPDIR не существует", false},
    {"AFile",
     [](QDir const& dir, TemporaryFolderScene&) {
         QFile notes(dir.filePath(QStringLiteral("notes.txt")));
         EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
         return std::optional<QByteArray>(QFile::encodeName(notes.fileName()));
     },
     noFolder, "переменная окружения TMPDIR называет не папку: %1", false},
    {"AFolderThatMayNotBeWritten",
     [](QDir const& dir, TemporaryFolderScene& scene) {
         EXPECT_TRUE(dir.mkdir(QStringLiteral("locked")));
         scene.permissions = std::make_unique<ScopedPermissions>(dir.filePath(QStringLiteral("locked")),
                                                                 ScopedPermissions::readOnlyFolder);
         return std::optional<QByteArray>(QFile::encodeName(dir.filePath(QStringLiteral("locked"))));
     },
     noFolder, "нет прав на запись в папку временных файлов %1 из переменной окружения TMPDIR", true},
    {"ANameThatIsNotText",
     [](QDir const& dir, TemporaryFolderScene&) {
         QByteArray const name = QFile::encodeName(dir.path()) + "/\xff";
         EXPECT_EQ(::mkdir(name.constData(), 0700), 0);
         return std::optional<QByteArray>(name);
     },
     noFolder, "имя папки временных файлов в переменной окружения TMPDIR не является текстом UTF-8: %1", false},
};

class TemporaryFolderTest : public ::testing::TestWithParam<TemporaryFolderCase> {
protected:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavr-temporary-XXXXXX")};
};

TEST_P(TemporaryFolderTest, IsTheOneTmpdirNamesOrToldWithItsValue)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    ASSERT_TRUE(_dir.isValid());
    QDir const dir(_dir.path());
    TemporaryFolderScene scene;
    std::optional<QByteArray> const value = GetParam().value(dir, scene);
    EnvironmentValues environment;
    environment.set("TMPDIR", value ? std::optional<std::string>(value->toStdString()) : std::nullopt);
    QString const expected = GetParam().folder(dir);

    FileFailure failure;
    QString const folder = TemporaryFolder::path(failure);
    EXPECT_EQ(folder, expected);
    if (!expected.isEmpty()) {
        EXPECT_TRUE(failure.isNull()) << failure.summary().toStdString();
        // Where the folder is the machine's, nothing is made there.
        if (expected == QStringLiteral("/tmp"))
            return;
        std::unique_ptr<QTemporaryFile> const file = TemporaryFolder::openFile(failure);
        ASSERT_NE(file, nullptr) << failure.summary().toStdString();
        EXPECT_EQ(QFileInfo(file->fileName()).absolutePath(), expected);
        return;
    }
    QString const shown = value->endsWith('\xff') ? _dir.path() + QStringLiteral("/\\xFF") : QFile::decodeName(*value);
    EXPECT_EQ(failure.cause(), FileFailure::Cause::UnusableTemporaryFolder);
    // The name the file was to have in the folder TMPDIR names.
    EXPECT_EQ(QFileInfo(failure.path()).path().toStdString(), shown.toStdString());
    EXPECT_TRUE(failure.path().endsWith(QStringLiteral(".XXXXXX"))) << failure.path().toStdString();
    EXPECT_EQ(failure.reason().toStdString(), QString::fromUtf8(GetParam().reason).arg(shown).toStdString());
    QStringList const before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QStringList const atTheRoot = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    EXPECT_EQ(TemporaryFolder::openFile(failure), nullptr);
    EXPECT_EQ(failure.cause(), FileFailure::Cause::UnusableTemporaryFolder);
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), atTheRoot);
}

INSTANTIATE_TEST_SUITE_P(Values, TemporaryFolderTest, ::testing::ValuesIn(temporaryFolderCases), ByCaseName());

} // namespace
