// Files of versions 2 to 9 open in the environment: the legacy converter's catalogue, written as
// containers of their versions, upgrades to version 10, loads into the document, reads back in the
// device library's own reader through its exported functions and simulates; saving writes
// version 10.

#include "EditorTest.h"
#include "KfdTestContainer.h"
#include "LegacyFixtures.h"
#include "SimulationRun.h"
#include "ToV10Bodies.h"

#include "kfd/Kfd.h"
#include "kfd/KfdFileIO.h"
#include "lgcykfd/LegacyKfd.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using kxapi::test::SimulationRun;

// The header record: id, length and its 10-byte payload.
constexpr int kfdLegacyHeaderBytes = 18;

// How many records of each id a version-10 body holds, the header and the sheet left out: the
// items, terminals, wires, comments and junctions.
std::map<qint32, int> kfdLegacyRecordCounts(QByteArray const& body)
{
    std::map<qint32, int> counts;
    QDataStream in(body);
    in.setByteOrder(QDataStream::LittleEndian);
    for (;;) {
        qint32 id = 0;
        quint32 length = 0;
        in >> id;
        if (id == 0 || in.status() != QDataStream::Ok)
            break;
        in >> length;
        in.skipRawData(int(length));
        if (id > 3)
            ++counts[id];
    }
    return counts;
}

// The catalogue's bodies name a device type that no controller of the target database has; the
// device library compiles for the diagram's own target, so the body goes to the simulation target,
// where every register address is a word cell.
QByteArray kfdLegacyOnSimulator(QByteArray body)
{
    constexpr int deviceTypeOffset = 8;
    constexpr char simulationTarget = 17;
    body[deviceTypeOffset] = simulationTarget;
    body[deviceTypeOffset + 1] = 0;
    return body;
}

// One old file: its version, its body and the version-10 body the legacy converter gives for it.
struct KfdLegacyFile {
    // A test name: alphanumeric.
    std::string label;
    int version;
    QByteArray body;
};

void PrintTo(KfdLegacyFile const& file, std::ostream* out)
{
    *out << file.label;
}

struct KfdLegacyFileName {
    std::string operator()(testing::TestParamInfo<KfdLegacyFile> const& info) const { return info.param.label; }
};

// Each catalogue body in its own version, and its version-9 golden as a version-9 file.
std::vector<KfdLegacyFile> kfdLegacyFiles()
{
    std::vector<KfdLegacyFile> files;
    for (LegacyFixture const& fixture : legacyFixtures()) {
        files.push_back({fixture.name, int(fixture.version), fixture.body});
        files.push_back({std::string(fixture.name) + "as9", 9, fixture.golden});
    }
    files.push_back({"pass9", 9, toV10PassBody()});
    return files;
}

QByteArray kfdLegacyExpectedBody(KfdLegacyFile const& file)
{
    QByteArray const v9 = file.version == 9 ? file.body : LegacyKfd::convertToV9(file.body, unsigned(file.version));
    return LegacyKfd::toV10(v9);
}

class KfdLegacyUpgrade : public EditorTest, public testing::WithParamInterface<KfdLegacyFile> {
protected:
    QString put(QByteArray const& bytes) const
    {
        QString const path = folder.filePath(QStringLiteral("old.kfd"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir folder;
};

TEST_P(KfdLegacyUpgrade, OpensConvertedReadsInTheDeviceLibraryAndSimulates)
{
    KfdLegacyFile const& old = GetParam();
    QByteArray const expected = kfdLegacyExpectedBody(old);
    QString const path = put(kfdTestContainer(old.version, old.body));

    bool converted = false;
    EXPECT_EQ(KfdFileIO::read(path, &converted), expected);
    EXPECT_TRUE(converted);

    Diagram::LoadFlags const flags = diagram->load(path);
    EXPECT_TRUE(flags.converted);
    EXPECT_FALSE(flags.unknownDataSkipped);
    EXPECT_FALSE(scene()->elementItems().isEmpty());
    // The document holds every item the converter gave.
    EXPECT_EQ(kfdLegacyRecordCounts(diagram->toByteArray()), kfdLegacyRecordCounts(expected));
    EXPECT_TRUE(KfdFileIO::isOtherVersion(path));

    QByteArray const file = kfdTestContainer(10, kfdLegacyOnSimulator(expected));
    SimulationRun run(std::vector<std::uint8_t>(file.begin(), file.end()));
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    EXPECT_EQ(run.created(), 1);
    EXPECT_GT(run.element_count(), 0);
    EXPECT_GT(run.cycle(10), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, KfdLegacyUpgrade, testing::ValuesIn(kfdLegacyFiles()), KfdLegacyFileName());

class KfdLegacyDocument : public EditorTest {
protected:
    QString path(char const* name) const { return folder.filePath(QString::fromLatin1(name)); }

    void put(char const* name, int version, QByteArray const& body) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        Kfd::write(&file, version, body);
    }

    QTemporaryDir folder;
};

// What a user does with an old file: open it and save it, under its own name or a new one; the
// saved file is of version 10 and opens again as it was saved, no longer converted.
TEST_F(KfdLegacyDocument, OldFilesOpenAndSaveAsVersion10)
{
    for (unsigned int version : {2u, 8u}) {
        SCOPED_TRACE(version);
        LegacyFixture const& fixture = *std::find_if(legacyFixtures().begin(), legacyFixtures().end(),
            [version](LegacyFixture const& f) { return f.version == version; });
        put("old.kfd", int(version), fixture.body);
        ASSERT_TRUE(diagram->load(path("old.kfd")).converted);
        QByteArray const body = diagram->toByteArray();

        diagram->saveAs(path("new.kfd"));
        Kfd::FileContent const saved = Kfd::read(path("new.kfd"));
        EXPECT_EQ(saved.version, 10);
        EXPECT_EQ(saved.body, body);
        EXPECT_FALSE(KfdFileIO::isOtherVersion(path("new.kfd")));
        EXPECT_FALSE(diagram->isModified());

        ASSERT_TRUE(diagram->load(path("old.kfd")).converted);
        diagram->save();
        EXPECT_EQ(Kfd::read(path("old.kfd")).version, 10);
        EXPECT_FALSE(diagram->load(path("old.kfd")).converted);
        EXPECT_EQ(diagram->toByteArray(), body);
    }
}

// The road of the edit pass in the device library: the chain of transfer elements passes the
// constant on, and the transfer element kept in the feedback loop adds nothing.
TEST_F(KfdLegacyDocument, PassBodySimulatesAsDrawn)
{
    put("pass.kfd", 9, toV10PassBody());
    diagram->load(path("pass.kfd"));
    std::unique_ptr<QTemporaryFile> file = diagram->writeTemporary();
    ASSERT_TRUE(file->open());
    QByteArray const bytes = file->readAll();
    SimulationRun run(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    for (std::uint16_t input : {0, 1, 0}) {
        run.set_register(0x20, input);
        ASSERT_GT(run.cycle(10), 0);
        EXPECT_EQ(run.output_register(0x30), 0x0101);
        EXPECT_EQ(run.output_register(0x31), 0);
    }
}

// A damaged old body is a corrupted file and a version the converter refuses an unknown one; the
// open diagram stays as it was.
TEST_F(KfdLegacyDocument, DamagedOldBodiesAreRefusedAndTheOpenDiagramStays)
{
    struct Bad {
        char const* name;
        int version;
        QByteArray body;
    };
    QByteArray const v8 = legacyFixtures().back().body;
    QByteArray const v9 = legacyFixtures().back().golden;
    Bad const files[] = {
        {"cut8.kfd", 8, v8.left(v8.size() / 2)},
        {"cut9.kfd", 9, v9.left(v9.size() - 12)},
        {"garbled9.kfd", 9, QByteArray::fromHex("0400000003000000ffffff")},
    };
    put("good.kfd", 8, v8);
    diagram->load(path("good.kfd"));
    GraphicsScene* const openScene = scene();
    int const elements = scene()->elementItems().size();
    for (Bad const& bad : files) {
        SCOPED_TRACE(bad.name);
        put(bad.name, bad.version, bad.body);
        EXPECT_THROW(KfdFileIO::read(path(bad.name), nullptr), Kfd::ExceptionFileCorrupted);
        EXPECT_THROW(diagram->load(path(bad.name)), Kfd::ExceptionFileCorrupted);
        EXPECT_EQ(scene(), openScene);
        EXPECT_EQ(scene()->elementItems().size(), elements);
        EXPECT_EQ(diagram->filePath(), QFileInfo(path("good.kfd")).absoluteFilePath());
    }
    Kfd::FileContent content{9, v9.left(20)};
    EXPECT_THROW(KfdFileIO::upgrade(content, nullptr), Kfd::ExceptionFileCorrupted);
    EXPECT_EQ(content.version, 9);
    EXPECT_EQ(content.body, v9.left(20));
}

} // namespace
