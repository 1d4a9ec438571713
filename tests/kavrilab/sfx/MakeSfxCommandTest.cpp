// The uploader maker and its "make-sfx" command over the device library: the uploader it writes,
// read back field by field by the stub's own loader, the command's options, and every failure
// with the message the program prints.

#include "sfx/MakeSfxCommand.h"
#include "sfx/Sfx.h"
#include "sfx/SfxExceptions.h"

#include "StubPayload.h"

#include "KfdBody.h"
#include "kfd_fixtures.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/sfx/rom_image.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>

namespace {

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

// The command's options as the program's command line hands them over: each option with its
// value, "--no-optimization" as a flag.
QMap<std::string, QStringList> optionsOf(QStringList const& arguments)
{
    QMap<std::string, QStringList> options{{"make-sfx", {}}};
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--no-optimization")) {
            options.insert(arguments[i].toStdString(), {});
        } else {
            options.insert(arguments[i].toStdString(), {arguments.value(i + 1)});
            ++i;
        }
    }
    return options;
}

std::string stubPath()
{
    return (QCoreApplication::applicationDirPath() + "/kxsfx").toStdString();
}

QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MakeSfx : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        kxapi2_init(nullptr);
    }

    // Runs the command; the text of its failure, empty when the uploader was written.
    static std::string failureOf(QStringList const& arguments)
    {
        try {
            makeSfxCommand(optionsOf(arguments));
            return {};
        } catch (std::exception const& e) {
            return e.what();
        }
    }

    QString output() const { return folder.filePath("uploader.exe"); }

    QTemporaryDir folder;
    std::vector<std::uint8_t> const firmware = patternBytes(600, 5);
    ScratchFile kvx{kvxText(firmware, 0x200, "0510000100120000C000")};
    ScratchFile parameters{"Описание\v\n0\tSpeed\t0\n", ".txt"};
    std::unique_ptr<kxsfx::StubPayload> payload = std::make_unique<kxsfx::StubPayload>();
};

TEST_F(MakeSfx, WritesAnUploaderTheStubReadsBack)
{
    ASSERT_EQ(failureOf({"--kvx", kvx.c_str(), "--parameters", parameters.c_str(), "--sfx", output()}), "");
    QByteArray const written = fileBytes(output());
    QByteArray const stub = fileBytes(QString::fromStdString(stubPath()));
    ASSERT_FALSE(stub.isEmpty());
    EXPECT_TRUE(written.startsWith(stub));
    EXPECT_TRUE(QFileInfo(output()).isExecutable());

    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    auto expected = kxapi::kvx_image_new();
    ASSERT_TRUE(kxapi::kvx_load(*expected, kvx.c_str()));
    kxapi::kxapi_kvx_image const& loaded = payload->firmware();
    EXPECT_EQ(loaded.present, 1u);
    EXPECT_EQ(loaded.device_type, expected->device_type);
    EXPECT_EQ(loaded.start, expected->start);
    EXPECT_EQ(loaded.length, expected->length);
    EXPECT_EQ(loaded.firmware_id, expected->firmware_id);
    EXPECT_EQ(loaded.firmware_version, expected->firmware_version);
    EXPECT_EQ(loaded.data_start, expected->data_start);
    EXPECT_EQ(0, std::memcmp(loaded.hash, expected->hash, sizeof loaded.hash));
    EXPECT_TRUE(std::equal(expected->image.begin(),
                           expected->image.begin() + expected->start + expected->length,
                           loaded.image.begin()));
    EXPECT_EQ(payload->target(), 11);
    // Without "--kfd" the diagram record is its header alone, with size 0.
    EXPECT_EQ(payload->diagram().present, 1u);
    EXPECT_EQ(payload->diagram().length, 0u);
    EXPECT_STREQ(payload->parametersText(), "Описание\v\n0\tSpeed\t0\n");
}

TEST_F(MakeSfx, AnEmptyParametersPathLeavesTheTableOut)
{
    ASSERT_EQ(failureOf({"--kvx", kvx.c_str(), "--parameters", "", "--sfx", output()}), "");
    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    EXPECT_STREQ(payload->parametersText(), "");
}

class MakeSfxDiagram : public MakeSfx, public ::testing::WithParamInterface<bool> {};

TEST_P(MakeSfxDiagram, CompilesTheDiagramAsAsked)
{
    bool const optimise = GetParam();
    auto const bytes = kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(11));
    ScratchFile kfd{std::string(bytes.begin(), bytes.end()), ".kfd"};
    QStringList arguments{"--kvx",        kvx.c_str(),        "--kfd", kfd.c_str(),
                          "--parameters", parameters.c_str(), "--sfx", output()};
    if (!optimise)
        arguments << "--no-optimization";
    ASSERT_EQ(failureOf(arguments), "");

    auto expected = kxapi::diagram_image_new();
    kxapi::diagram_prefill(*expected, 11);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target,
                                          kfd.c_str(), optimise));
    std::uint32_t const length = kxapi::round_up_to_block(expected->length);
    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    EXPECT_EQ(payload->diagram().length, length);
    EXPECT_TRUE(std::equal(expected->image.begin(), expected->image.begin() + length,
                           payload->diagram().image.begin()));
}

INSTANTIATE_TEST_SUITE_P(Optimisation, MakeSfxDiagram, ::testing::Values(true, false),
                         [](auto const& info) { return std::string(info.param ? "Optimised" : "Plain"); });

struct FailureRow {
    char const* name;
    // Builds the arguments in the fixture's folder.
    QStringList (*arguments)(MakeSfx& fixture, QString const& folder);
    char const* message;
};

void PrintTo(FailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

class MakeSfxFailure : public MakeSfx, public ::testing::WithParamInterface<FailureRow> {
public:
    QString kvxPath() const { return kvx.c_str(); }
    QString parametersPath() const { return parameters.c_str(); }
};

QString writeScratch(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST_P(MakeSfxFailure, EndsWithItsFailure)
{
    EXPECT_EQ(failureOf(GetParam().arguments(*this, folder.path())), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakeSfxFailure,
    ::testing::Values(
        FailureRow{"MissingKvx",
                   [](MakeSfx& f, QString const& d) {
                       return QStringList{"--kvx",        d + "/none.kvx",
                                          "--parameters", static_cast<MakeSfxFailure&>(f).parametersPath(),
                                          "--sfx",        d + "/out.exe"};
                   },
                   "sfx: failed to read file"},
        FailureRow{"MissingParameters",
                   [](MakeSfx& f, QString const& d) {
                       return QStringList{"--kvx",        static_cast<MakeSfxFailure&>(f).kvxPath(),
                                          "--parameters", d + "/none.txt",
                                          "--sfx",        d + "/out.exe"};
                   },
                   "sfx: failed to read file"},
        FailureRow{"UnwritableFolder",
                   [](MakeSfx& f, QString const&) {
                       return QStringList{"--kvx",        static_cast<MakeSfxFailure&>(f).kvxPath(),
                                          "--parameters", static_cast<MakeSfxFailure&>(f).parametersPath(),
                                          "--sfx",        "/nonexistent/out.exe"};
                   },
                   "sfx: failed to write file"},
        FailureRow{"DiagramOfAnotherTarget",
                   [](MakeSfx& f, QString const& d) {
                       auto const bytes = kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(1));
                       return QStringList{"--kvx",
                                          static_cast<MakeSfxFailure&>(f).kvxPath(),
                                          "--kfd",
                                          writeScratch(d + "/other.kfd",
                                                       QByteArray(reinterpret_cast<char const*>(bytes.data()),
                                                                  static_cast<int>(bytes.size()))),
                                          "--parameters",
                                          static_cast<MakeSfxFailure&>(f).parametersPath(),
                                          "--sfx",
                                          d + "/out.exe"};
                   },
                   "sfx: wrong kfd device type"},
        FailureRow{"OldDiagramVersion",
                   [](MakeSfx& f, QString const& d) {
                       auto const bytes =
                           kxapi::test::kfd_container(9, kxapi::test::simulator_fixture_body(11));
                       return QStringList{"--kvx",
                                          static_cast<MakeSfxFailure&>(f).kvxPath(),
                                          "--kfd",
                                          writeScratch(d + "/old.kfd",
                                                       QByteArray(reinterpret_cast<char const*>(bytes.data()),
                                                                  static_cast<int>(bytes.size()))),
                                          "--parameters",
                                          static_cast<MakeSfxFailure&>(f).parametersPath(),
                                          "--sfx",
                                          d + "/out.exe"};
                   },
                   "sfx: unsupported kfd version"},
        FailureRow{"UnsupportedTarget",
                   [](MakeSfx& f, QString const& d) {
                       return QStringList{"--kvx",
                                          writeScratch(d + "/t13.kvx",
                                                       QByteArray::fromStdString(kvxText(
                                                           patternBytes(100, 1), 0, "0200000100120000C000"))),
                                          "--parameters",
                                          static_cast<MakeSfxFailure&>(f).parametersPath(),
                                          "--sfx",
                                          d + "/out.exe"};
                   },
                   "sfx error"}),
    [](auto const& info) { return std::string(info.param.name); });

struct ErrorRow {
    char const* name;
    int (*code)();
    char const* what;
};

void PrintTo(ErrorRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ThrowOnError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ThrowOnError, ThrowsTheCodesException)
{
    try {
        Sfx::throwOnError(GetParam().code());
        FAIL() << "no exception";
    } catch (Sfx::Exception const& e) {
        EXPECT_STREQ(e.what(), GetParam().what);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ThrowOnError,
    ::testing::Values(ErrorRow{"FileRead", kxapi2_err_file_read, "sfx: failed to read file"},
                      ErrorRow{"FileWrite", kxapi2_err_file_write, "sfx: failed to write file"},
                      ErrorRow{"KfdVersion", kxapi2_err_kfd_version, "sfx: unsupported kfd version"},
                      ErrorRow{"KvxKfdTarget", kxapi2_err_kvx_kfd_target, "sfx: wrong kfd device type"},
                      ErrorRow{"UnknownTarget", kxapi2_err_unknown_target, "sfx error"},
                      ErrorRow{"TargetRom", kxapi2_err_target_rom, "sfx error"},
                      ErrorRow{"Memory", kxapi2_err_memory, "sfx error"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(ThrowOnErrorNoError, Returns)
{
    EXPECT_NO_THROW(Sfx::throwOnError(kxapi2_err_no_error()));
}

TEST(DeviceTypeOfKvxFile, NamesTheTarget)
{
    ScratchFile kvx{kvxText(patternBytes(100, 1), 0, "0300000100120000C000")};
    EXPECT_EQ(Sfx::deviceTypeOfKvxFile(kvx.c_str()), 2);
    EXPECT_THROW(Sfx::deviceTypeOfKvxFile("/nonexistent.kvx"), Sfx::ExceptionFileReading);
}

TEST(DeviceTypeOfKvxFile, AnUnknownTypeIsReportedAfterAnEarlierFailureToo)
{
    ScratchFile kvx{kvxText(patternBytes(100, 1), 0, "0999000100120000C000")};
    kxapi2_init(nullptr);
    EXPECT_THROW(Sfx::deviceTypeOfKvxFile("/nonexistent.kvx"), Sfx::ExceptionFileReading);
    try {
        Sfx::deviceTypeOfKvxFile(kvx.c_str());
        FAIL() << "no exception";
    } catch (Sfx::ExceptionFileReading const&) {
        FAIL() << "the earlier failure was reported";
    } catch (Sfx::Exception const& e) {
        EXPECT_STREQ(e.what(), "sfx error");
    }
}

} // namespace
