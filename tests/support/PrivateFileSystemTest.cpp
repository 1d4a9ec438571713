// The file systems of a case's own, made in a child: a folder on the disk it is on, a full one and
// a read-only one, and a small disk filled up, each refusing a new file as that disk does and
// keeping what was written before; none seen by the test program. Where the machine grants a
// mount namespace (as root in CI), one that cannot be made fails its row.
#include "CaseName.h"
#include "PrivateFileSystem.h"
#include "ReportingChild.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace {

QByteArray const keptBytes = "written before";

// Writes the file `name` in `folder` whole; false when it cannot be written at all.
bool writeWhole(QString const& folder, char const* name, QByteArray const& bytes)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Puts the disk on `folder` with the file "kept" on it; empty, or why not.
using Arrange = std::function<std::string(QString const& folder)>;

Arrange placed(PrivateFileSystem::Disk disk)
{
    return [disk](QString const& folder) {
        return PrivateFileSystem::place(folder, disk, [&folder] { writeWhole(folder, "kept", keptBytes); });
    };
}

std::string filledSmallDisk(QString const& folder)
{
    if (!QDir().mkpath(folder))
        return "the folder could not be made";
    // Lives until the child ends, which takes the disk with it.
    auto* disk = new SmallDisk(QFile::encodeName(folder).toStdString(), 64);
    if (!disk->mounted())
        return disk->whyNot();
    if (!writeWhole(folder, "kept", keptBytes))
        return "nothing could be written on the disk";
    return disk->fill() ? std::string() : std::string("the disk could not be filled");
}

// What a write of a new file of 8 KiB on the disk ends with.
QString newFileWrite(QString const& folder)
{
    QByteArray const path = QFile::encodeName(folder + QStringLiteral("/new"));
    int const file = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (file < 0)
        return QStringLiteral("open: ") + QString::fromLocal8Bit(std::strerror(errno));
    std::string const block(8192, 'n');
    ssize_t const written = write(file, block.data(), block.size());
    int const writeError = errno;
    close(file);
    if (written == static_cast<ssize_t>(block.size()))
        return QStringLiteral("written");
    return QStringLiteral("write: ") + QString::fromLocal8Bit(std::strerror(written < 0 ? writeError : ENOSPC));
}

struct DiskCase {
    char const* name;
    Arrange arrange;
    char const* newFile;
};

void PrintTo(DiskCase const& row, std::ostream* out)
{
    *out << row.name;
}

class OwnDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(OwnDisk, RefusesANewFileAsItsDiskDoesAndKeepsTheOld)
{
    DiskCase const& row = GetParam();
    QTemporaryDir const home;
    ASSERT_TRUE(home.isValid());
    QString const folder = home.filePath(QStringLiteral("disk"));
    ReportingChild::Report const report = ReportingChild::run(
        [&] {
            std::string const problem = row.arrange(folder);
            if (!problem.empty())
                return ReportingChild::skip(problem);
            QFile kept(folder + QStringLiteral("/kept"));
            ReportingChild::report(kept.open(QIODevice::ReadOnly) ? QStringLiteral("kept: ") + QString::fromUtf8(kept.readAll())
                                                                   : QStringLiteral("kept: none"));
            ReportingChild::report(newFileWrite(folder));
        },
        30000);
    ASSERT_EQ(report.trouble, "");
    if (!report.skipped.empty())
        GTEST_SKIP() << report.skipped;
    EXPECT_EQ(ReportingChild::text(report.lines),
              ReportingChild::text({QStringLiteral("kept: ") + QString::fromUtf8(keptBytes), QLatin1String(row.newFile)}));
    bool const onTheHomeDisk = row.newFile == std::string("written");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')),
              onTheHomeDisk ? QStringLiteral("kept new") : QString())
        << "what the test program sees of the folder";
}

INSTANTIATE_TEST_SUITE_P(
    PrivateFileSystem, OwnDisk,
    ::testing::Values(DiskCase{"TheHomeDisk", placed(PrivateFileSystem::Disk::Home), "written"},
                      DiskCase{"AFullDisk", placed(PrivateFileSystem::Disk::Full), "write: No space left on device"},
                      DiskCase{"AReadOnlyDisk", placed(PrivateFileSystem::Disk::ReadOnly),
                               "open: Read-only file system"},
                      DiskCase{"AFilledSmallDisk", filledSmallDisk, "write: No space left on device"}),
    ByCaseName());

} // namespace
