/*
 * Feeds the diagram reader files built in memory and checks its result, error code, log text and
 * records. The bad-file table pairs each file with the log it must cause, which tells the stages
 * apart: magic and version first, then the messages, then the builder that makes net records from
 * them. Other groups cover paths that name no regular file, messages and bytes that must be
 * skipped, and caller's data that must survive a failure. The tests that need the model itself, or
 * a file that changes while it is read, hand kfd_model_read an open stream.
 */
#include "KfdBody.h"
#include "SocketFile.h"
#include "TempFile.h"
#include "kfd_fixtures.h"
#include "kfd_golden.h"
#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/kfd/kfd_reader.h"
#include "kxapi/lib/src/opcodes.h"
#include "load_helper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace kxapi;
using namespace kxapi::test;

namespace {

// Shared by files that cannot be opened, damaged content and net lists the builder refuses, so
// only the log text tells these apart.
constexpr int FILE_READ = 5;
constexpr int KFD_VERSION = 18;

// The log texts, with %s standing for the file's path.
std::string const version_unreadable = "\nCan't read KFD file version\n";
// Expected once the version has been accepted but the messages after it cannot be read.
std::string const data_unreadable = "\nCan't read file data:\n%s\n";
// Expected when every message could be read but the items and composites do not form one tree.
std::string const netlist_unreadable = "\nFailed to read net list from file:\n%s\n";

// Fills in the first %s only. A text without one, such as version_unreadable, comes back
// unchanged, so every row can pass through here.
std::string with_path(std::string text, std::string const& path)
{
    auto const at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

// Count must not exceed the size, or the subtraction wraps round and resize throws. The bytes are
// taken by value, so a golden file passed in stays whole.
Bytes without_last(Bytes bytes, std::size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

// Everything around the element is valid, so a refusal can only come from the element itself.
Bytes with_element(ElementRecord const& e)
{
    return kfd_file(diagram_body().element(e).end().bytes());
}

Bytes with_message(std::int32_t id, Bytes const& payload)
{
    return kfd_file(diagram_body().message(id, payload).end().bytes());
}

struct BadFileRow {
    char const* name;
    // A function, so the bytes are built when the row runs and not while the table is set up.
    std::function<Bytes()> file;
    // The code expected from the load, either FILE_READ or KFD_VERSION.
    int error;
    std::string log;
};

void PrintTo(BadFileRow const& row, std::ostream* os)
{
    *os << row.name;
}

class BadFileTest : public testing::TestWithParam<BadFileRow> {};

TEST_P(BadFileTest, FailsWithItsCodeAndMessage)
{
    // The log quotes the path of the file that load_file writes, which is known only after the
    // call, so it is fetched here and put into the expected text afterwards.
    std::string path;
    Loaded const loaded = load_file(GetParam().file(), &path);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, GetParam().error);
    EXPECT_EQ(loaded.log, with_path(GetParam().log, path));
    // A failed load must not hand out the records of the part that was still good.
    EXPECT_TRUE(loaded.records.empty());
}

// A composite scene whose input count field says `inputs` while one pin follows.
Bytes composite_claiming(std::int32_t inputs)
{
    // One real pin is written first, so the payload is well formed until its count is overwritten
    // below.
    SceneRecord s = composite_scene(1, 2, 1);
    s.inputs.assign(1, named_pin(1, "a"));
    Bytes payload = scene_payload(s);
    // The sum is 29 + 4 + 9 + 1 + 1 = 44: the fixed fields, the text length, the nine letters,
    // their closing zero and the byte for the absent pin. A change to the scene layout or to the
    // helper's name moves this offset.
    std::size_t const count_at = 29 + 4 + std::strlen("composite") + 1 + 1; // name, then no EN pin
    for (int i = 0; i < 4; ++i)
        payload[count_at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(inputs) >> (8 * i));
    // The message's own size stays correct, so only the pin count inside it is wrong: -1 is stored
    // as FF FF FF FF, and 2 as 02 00 00 00.
    return with_message(kfd_id::Scene, payload);
}

// Writes the composites in the order given, so a composite can stand before its parent. The pairs
// (3, 2), (4, 3), (2, 4) form a ring in which every parent exists but none leads to the root. A
// pair with parent 0 is a further root beside the one in diagram_body.
Bytes scene_chain(std::vector<std::pair<std::int32_t, std::int32_t>> const& parent_and_scene)
{
    KfdBody b = diagram_body();
    for (auto const& [parent, scene] : parent_and_scene)
        b.scene(composite_scene(parent, scene, 1));
    return kfd_file(b.end().bytes());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, BadFileTest, testing::Values(
    BadFileRow{"empty", [] { return Bytes{}; }, FILE_READ, version_unreadable},
    BadFileRow{"shorter_than_34_bytes", [] { return Bytes(golden::smallest_file.begin(),
                                                          golden::smallest_file.begin() + 33); },
               FILE_READ, version_unreadable},
    BadFileRow{"wrong_magic", [] { Bytes f = golden::smallest_file; f[3] = 'X'; return f; },
               FILE_READ, version_unreadable},
    BadFileRow{"version_9", [] { return kfd_container(9, golden::smallest_body); },
               KFD_VERSION, "\nUnsupported KFD file version: 9\n"},
    BadFileRow{"version_11", [] { return kfd_container(11, golden::smallest_body); },
               KFD_VERSION, "\nUnsupported KFD file version: 11\n"},
    BadFileRow{"negative_version", [] { return kfd_container(-3, golden::smallest_body); },
               KFD_VERSION, "\nUnsupported KFD file version: -3\n"},
    BadFileRow{"magic_and_version_only", [] { return kfd_container(10, {}); }, FILE_READ, data_unreadable},
    BadFileRow{"no_end_message", [] {
        // With no end message, the digest stands where the reader looks for the next message.
        return kfd_file(diagram_body().bytes()); }, FILE_READ, data_unreadable},
    BadFileRow{"end_id_cut", [] {
        // Removes the 16 digest bytes and 6 of the end message's 8, which leaves two bytes of its
        // id.
        return without_last(kfd_container(10, golden::smallest_body), 16 + 6); }, FILE_READ, data_unreadable},
    BadFileRow{"size_beyond_the_file", [] {
        // Only the end message and the digest follow, 24 bytes in place of the claimed 1000.
        return kfd_file(diagram_body().message_sized(99, 1000, {}).end().bytes()); }, FILE_READ, data_unreadable},
    BadFileRow{"size_one_past_the_file", [] {
        // The message would swallow the end message and the digest and one byte more.
        return kfd_file(diagram_body().message_sized(99, 8 + 16 + 1, {}).end().bytes()); },
        FILE_READ, data_unreadable},
    BadFileRow{"size_0xFFFFFFFF", [] {
        // Read as a signed number this size is -1, which must not slip through the check against
        // the file's length.
        return kfd_file(diagram_body().message_sized(1, 0xFFFFFFFFu, {}).end().bytes()); },
        FILE_READ, data_unreadable},
    BadFileRow{"no_header", [] {
        // Apart from the missing header this is a complete diagram.
        return kfd_file(KfdBody().root_scene(1).end().bytes()); }, FILE_READ, data_unreadable},
    BadFileRow{"header_of_one_byte", [] {
        // A header's payload is 10 bytes long, so this one ends inside its first field.
        return kfd_file(KfdBody().message(kfd_id::Header, {0x11}).root_scene(1).end().bytes()); },
        FILE_READ, data_unreadable},
    BadFileRow{"element_type_0_let", [] { return with_element(element(1, opcode::LET, 1, {1}, {2})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_type_1_main", [] { return with_element(element(1, opcode::MAIN, 1, {}, {})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_type_2_end", [] { return with_element(element(1, opcode::END, 1, {}, {})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_type_53_jz", [] { return with_element(element(1, opcode::JZ, 1, {1}, {2})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_type_55", [] { return with_element(element(1, 55, 1, {1}, {2})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_type_0xFFFF", [] { return with_element(element(1, 0xFFFF, 1, {1}, {2})); },
               FILE_READ, data_unreadable},
    BadFileRow{"element_pins_beyond_its_size", [] {
        // The pin counts still promise three pins, but the last pin has lost a byte. The message
        // size matches the shortened payload, so the reader must check the pins against the
        // message and not against the file.
        return with_message(kfd_id::Element, without_last(element_payload(element(1, opcode::AND, 1, {1, 2}, {3})), 1)); },
        FILE_READ, data_unreadable},
    BadFileRow{"element_fields_cut", [] {
        // Twelve bytes end inside the fixed fields, before any pin.
        return with_message(kfd_id::Element, Bytes(12, 0)); }, FILE_READ, data_unreadable},
    BadFileRow{"composite_negative_pin_count", [] { return composite_claiming(-1); }, FILE_READ, data_unreadable},
    BadFileRow{"composite_pin_count_beyond_its_size", [] { return composite_claiming(2); },
               FILE_READ, data_unreadable},
    BadFileRow{"composite_pin_count_0x7FFFFFFF", [] { return composite_claiming(0x7FFFFFFF); },
               FILE_READ, data_unreadable},
    BadFileRow{"composite_before_its_name", [] {
        // One byte less than the 29 that stand before the name.
        return with_message(kfd_id::Scene, Bytes(28, 0)); }, FILE_READ, data_unreadable},
    BadFileRow{"label_count_0xFFFFFFFF", [] {
        // The label count follows three four-byte numbers, so it occupies bytes 12 to 15.
        Bytes payload = wire_payload(wire(1, 1, {"n"}));
        payload[12] = payload[13] = payload[14] = payload[15] = 0xFF;
        return with_message(kfd_id::HorWire, payload); }, FILE_READ, data_unreadable},
    BadFileRow{"text_longer_than_its_message", [] {
        // Byte 16 is the low byte of the text length, after four four-byte numbers. It changes
        // from 2, the letter and its zero, to 200.
        Bytes payload = internal_pin_payload(internal_pin(1, 1, "a"));
        payload[16] = 200;
        return with_message(kfd_id::InternalInput, payload); }, FILE_READ, data_unreadable},
    BadFileRow{"register_without_flags", [] {
        return with_message(kfd_id::InputAddress, Bytes(23, 0)); }, FILE_READ, data_unreadable},
    BadFileRow{"constant_without_wire", [] {
        return with_message(kfd_id::Constant, Bytes(21, 0)); }, FILE_READ, data_unreadable},
    BadFileRow{"wire_link_of_seven_bytes", [] {
        // One byte short of two four-byte wire ids.
        return with_message(kfd_id::WireLink, Bytes(7, 0)); }, FILE_READ, data_unreadable},
    // The builder's refusals.
    BadFileRow{"no_root_composite", [] {
        // The composite names parent 1, which nothing in this file defines.
        return kfd_file(KfdBody().header(17).scene(composite_scene(1, 2, 1)).end().bytes()); },
        FILE_READ, netlist_unreadable},
    BadFileRow{"item_in_an_unknown_composite", [] { return with_element(element(7, opcode::NOT, 1, {0}, {0})); },
               FILE_READ, netlist_unreadable},
    BadFileRow{"item_outside_every_composite", [] { return with_element(element(0, opcode::NOT, 1, {0}, {0})); },
               FILE_READ, netlist_unreadable},
    BadFileRow{"constant_in_an_unknown_composite", [] {
        // The message is well formed; only composite 3 does not exist, so the refusal comes from
        // the builder and the log is the net list one.
        return kfd_file(diagram_body().constant(constant_item(3, 1, 0)).end().bytes()); },
        FILE_READ, netlist_unreadable},
    BadFileRow{"register_outside_every_composite", [] {
        // Composite 0 stands for no composite at all, and an item must lie in one.
        return kfd_file(diagram_body().output_register(register_item(0, 1, 0)).end().bytes()); },
        FILE_READ, netlist_unreadable},
    BadFileRow{"composite_of_an_unknown_parent", [] { return scene_chain({{9, 2}}); }, FILE_READ, netlist_unreadable},
    BadFileRow{"composite_its_own_parent", [] { return scene_chain({{2, 2}}); }, FILE_READ, netlist_unreadable},
    BadFileRow{"composites_in_a_cycle", [] { return scene_chain({{3, 2}, {4, 3}, {2, 4}}); },
               FILE_READ, netlist_unreadable},
    BadFileRow{"second_root", [] { return scene_chain({{0, 2}}); }, FILE_READ, netlist_unreadable}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(KfdReader, MissingFile)
{
    // Neither the folder nor the file exists, so opening fails before anything is read.
    std::string const path = "/nonexistent-folder/diagram.kfd";
    Loaded const loaded = load_path(path.c_str());
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, FILE_READ);
    EXPECT_EQ(loaded.log, "\nFile open fail:\n" + path + "\n");
}

// A path that names no regular file is refused at once, as a file that cannot be opened: a pipe
// does not hold the reader until a writer comes, and a folder is not read as a diagram.
enum class NotAFile { pipe, folder, socket };

struct NotAFileRow {
    char const* name;
    // Selects what make_not_a_file creates, while the name goes into the path and the test's
    // title.
    NotAFile kind;
};

void PrintTo(NotAFileRow const& row, std::ostream* os)
{
    *os << row.name;
}

class NotAFileTest : public testing::TestWithParam<NotAFileRow> {};

// Makes the thing `kind` names at `path`.
bool make_not_a_file(NotAFile kind, std::string const& path)
{
    // Each case reports whether the thing was made. The test prints errno right after a false
    // result, so nothing that could change errno may come in between.
    switch (kind) {
    case NotAFile::pipe:
        return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::folder:
        return ::mkdir(path.c_str(), 0700) == 0;
    case NotAFile::socket:
        return makeSocketFile(path);
    }
    return false;
}

// Loads the path on a second thread, so that a reader stuck on a pipe shows up as a timeout and
// not as a hanging test run.
TEST_P(NotAFileTest, IsRefusedAtOnce)
{
    NotAFileRow const& row = GetParam();
    // The process id keeps test runs that share the temporary folder apart. Leftovers of an
    // earlier run are removed first, by unlink for a pipe or socket and by rmdir for a folder.
    std::string const path = testing::TempDir() + "kfd_not_a_file_" + row.name + "_" +
                             std::to_string(::getpid());
    ::unlink(path.c_str());
    ::rmdir(path.c_str());
    ASSERT_TRUE(make_not_a_file(row.kind, path)) << std::strerror(errno);

    // The async policy is needed: a deferred call would not start until get, and wait_for would
    // never report it as ready. The lambda borrows path, which outlives the thread because get is
    // called below.
    auto loading = std::async(std::launch::async, [&path] { return load_path(path.c_str()); });
    bool const finished = loading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Both get and the destructor of the future wait for the thread, so a blocked reader has to be
    // released first. Opening the pipe for writing wakes it, and closing the pipe again gives it
    // the end of the file.
    if (!finished && row.kind == NotAFile::pipe) {
        // Release a reader that waits for a writer, so that the test ends.
        int const writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK the open fails at once if no reader is waiting, where a plain open would
        // block the test itself.
        if (writer >= 0)
            ::close(writer);
    }
    Loaded const loaded = loading.get();
    ::unlink(path.c_str());
    ::rmdir(path.c_str());

    // Checked after the cleanup, so a failure leaves nothing behind. The result alone would not
    // show the wait, since a released reader may still report a failure.
    EXPECT_TRUE(finished) << "the reader waited on " << path;
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, FILE_READ);
    EXPECT_EQ(loaded.log, "\nFile open fail:\n" + path + "\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest, testing::Values(
    NotAFileRow{"pipe", NotAFile::pipe},
    NotAFileRow{"folder", NotAFile::folder},
    NotAFileRow{"socket", NotAFile::socket}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(KfdReader, NullPath)
{
    // A null path must fail like one that cannot be opened, and the log shows it as an empty line.
    Loaded const loaded = load_path(nullptr);
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, FILE_READ);
    EXPECT_EQ(loaded.log, "\nFile open fail:\n\n");
}

TEST(KfdReader, Utf8Path)
{
    // Folder and file names hold non-ASCII UTF-8 bytes, which must reach the system unchanged for
    // the file to be found.
    std::string const folder = testing::TempDir() + "\xd1\x81\xd1\x85\xd0\xb5\xd0\xbc\xd0\xb0";
    // A folder left by an earlier run is accepted, since only the file inside it matters.
    ASSERT_TRUE(::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST);
    std::string const path =
        folder + "/\xd0\xb4\xd0\xb8\xd0\xb0\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd0\xb0.kfd";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(golden::smallest_file.data(), 1, golden::smallest_file.size(), file);
    std::fclose(file);
    Loaded const loaded = load_path(path.c_str());
    std::remove(path.c_str());
    ::rmdir(folder.c_str());
    EXPECT_TRUE(loaded.ok) << loaded.log;
    // Even a diagram without any items gives four records.
    EXPECT_EQ(loaded.records.size(), 4u);
}

// Messages the reader has no use for are skipped by their size, wherever they stand.
struct SkippedRow {
    char const* name;
    std::int32_t id;
    // The first row's payload reads as a message head itself, id 2 and size 10, so a reader that
    // stepped into it instead of over it would lose its place.
    Bytes payload;
};

void PrintTo(SkippedRow const& row, std::ostream* os)
{
    *os << row.name;
}

class SkippedMessageTest : public testing::TestWithParam<SkippedRow> {};

TEST_P(SkippedMessageTest, ChangesNothing)
{
    // The undamaged diagram is loaded once and serves as the reference for every position.
    Bytes const plain = kfd_file(labels_fixture_body());
    Loaded const expected = load_file(plain);
    ASSERT_TRUE(expected.ok);
    // After the header, after the root scene, and just before the end message.
    for (std::size_t at : {std::size_t{8 + 10}, std::size_t{8 + 10 + 8 + 42}, plain.size() - 16 - 8 - 34}) {
        // The positions count from the start of the body: 18 is past the header message and 68
        // past the root scene. The last one takes the digest, the end message and the 34 leading
        // bytes off the file's size; for a 126-byte file that is 126 - 16 - 8 - 34 = 68. Each
        // round starts from a fresh body, so there is just one extra message.
        Bytes body = labels_fixture_body();
        Bytes extra = KfdBody().message(GetParam().id, GetParam().payload).bytes();
        body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), extra.begin(), extra.end());
        // The container is built after the insertion, so its digest covers the extra message.
        Loaded const loaded = load_file(kfd_file(body));
        ASSERT_TRUE(loaded.ok) << loaded.log;
        // Same records as without the message: skipping must not shift, drop or add any.
        expect_records(loaded.records, expected.records.data(), expected.records.size());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ids, SkippedMessageTest, testing::Values(
    SkippedRow{"raw_block", kfd_id::RawBlock, {0x02, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00}},
    SkippedRow{"empty_raw_block", kfd_id::RawBlock, {}},
    SkippedRow{"comment_label", kfd_id::CommentLabel, comment_payload(CommentRecord{})},
    SkippedRow{"id_14", 14, {0xFF, 0xFF, 0xFF}},
    SkippedRow{"id_99", 99, Bytes(300, 0x04)},
    SkippedRow{"negative_id", -5, {0x00}}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

// Bytes after a message's last field belong to it: the next message starts where its size says.
class TrailingBytesTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(TrailingBytesTest, AreSkipped)
{
    std::int32_t const id = GetParam();
    // Both bodies receive the same messages in the same order; they differ only in the padding of
    // the one kind under test.
    KfdBody plain = diagram_body();
    KfdBody padded = diagram_body();
    SceneRecord inner = composite_scene(1, 2, 3);
    inner.inputs = {named_pin(1, "a")};
    // Paired with ids by index, so a new entry must go into both lists at the same place.
    Bytes const payloads[] = {
        header_payload(17, 1, 0),
        scene_payload(inner),
        element_payload(element(1, opcode::NOT, 1, {1}, {2})),
        constant_payload(constant_item(1, 7, 2)),
        register_payload(register_item(1, 100, 1)),
        wire_payload(wire(1, 1, {"n"})),
        wire_payload(wire(1, 2)),
        wire_link_payload(1, 2),
        internal_pin_payload(internal_pin(2, 1, "a")),
    };
    std::int32_t const ids[] = {kfd_id::Header,   kfd_id::Scene,        kfd_id::Element,
                                kfd_id::Constant, kfd_id::InputAddress, kfd_id::HorWire,
                                kfd_id::VerWire,  kfd_id::WireLink,     kfd_id::InternalInput};
    // The loop is bounded by ids, so payloads must be at least as long.
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        plain.message(ids[i], payloads[i]);
        // The padding looks like the start of another message, id 4 with size 8. A reader that
        // went on after the last known field, and not after the stated size, would take it for
        // one.
        Bytes longer = payloads[i];
        if (ids[i] == id)
            longer.insert(longer.end(), {0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01});
        padded.message(ids[i], longer);
    }
    Loaded const expected = load_file(kfd_file(plain.end().bytes()));
    Loaded const loaded = load_file(kfd_file(padded.end().bytes()));
    // Checked first, so that a fault in the plain file is not mistaken for one caused by the
    // padding.
    ASSERT_TRUE(expected.ok) << expected.log;
    ASSERT_TRUE(loaded.ok) << loaded.log;
    expect_records(loaded.records, expected.records.data(), expected.records.size());
}

// There is no name function here, so GoogleTest numbers the cases from 0 in this order: case 2 is
// the element.
INSTANTIATE_TEST_SUITE_P(Ids, TrailingBytesTest,
                         testing::Values(kfd_id::Header, kfd_id::Scene, kfd_id::Element, kfd_id::Constant,
                                         kfd_id::InputAddress, kfd_id::HorWire, kfd_id::VerWire,
                                         kfd_id::WireLink, kfd_id::InternalInput));

TEST(KfdReader, DigestIsNotRead)
{
    Loaded const expected = load_file(golden::smallest_file);
    Bytes damaged = golden::smallest_file;
    // The last byte belongs to the digest, and flipping all its bits is certain to change it.
    damaged.back() ^= 0xFF;
    Loaded const loaded = load_file(damaged);
    ASSERT_TRUE(loaded.ok) << loaded.log;
    expect_records(loaded.records, expected.records.data(), expected.records.size());
    // Nor needed at all.
    EXPECT_TRUE(load_file(without_last(golden::smallest_file, 16)).ok);
}

TEST(KfdReader, ElementTypesAtTheEdgesOfTheRange)
{
    // The elements have no pins at all and still load, so what is tested is the type and not
    // whether the pins suit it.
    for (std::uint16_t type : {opcode::AND, opcode::MAP, opcode::DMOV}) {
        Loaded const loaded = load_file(with_element(element(1, type, 1, {}, {})));
        EXPECT_TRUE(loaded.ok) << type << loaded.log;
    }
}

TEST(KfdReader, TheFirstHeaderGivesTheTarget)
{
    // The headers name the targets 5 and 9. The second is accepted but must not overwrite the
    // first.
    Loaded const loaded = load_file(kfd_file(KfdBody().header(5).header(9).root_scene(1).end().bytes()));
    ASSERT_TRUE(loaded.ok) << loaded.log;
    EXPECT_EQ(loaded.target, 5);
}

TEST(KfdReader, FailureLeavesTheCallersRecordsAlone)
{
    // Records and target start with recognisable values, so that any write by the failing call
    // shows. The reader may hand over its results only once the whole load has succeeded.
    std::vector<kxapi_net_record> records(3);
    records[0].owner = 77;
    TempFile temp(kfd_container(9, golden::smallest_body));
    std::uint16_t target = 42;
    EXPECT_FALSE(api::kfd_load_netlist(records, &target, temp.c_str()));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].owner, 77);
    EXPECT_EQ(target, 42);
}

// A stream that serves one file until the reader has read it to its end message and another one
// from the next seek on: the file changed between the reader's two passes.
class ChangingFile {
public:
    ChangingFile(Bytes first, Bytes second)
        : files{std::move(first), std::move(second)}
    {
        // The two empty slots are write and close: the stream is only read, and the object owns
        // the bytes.
        cookie_io_functions_t const io{&ChangingFile::read, nullptr, &ChangingFile::seek, nullptr};
        // The stream keeps the address of this object, so the object must stay where it is until
        // the destructor closes the stream.
        stream = fopencookie(this, "rb", io);
        // Unbuffered, so that every read of the reader reaches the cookie as it is.
        std::setvbuf(stream, nullptr, _IONBF, 0);
    }
    ~ChangingFile() { std::fclose(stream); }
    std::FILE* file() const { return stream; }

private:
    static ssize_t read(void* cookie, char* buffer, std::size_t size)
    {
        auto* self = static_cast<ChangingFile*>(cookie);
        Bytes const& bytes = self->files[self->current];
        // The inner minimum keeps the subtraction from wrapping when a seek has gone past the end;
        // the count is then 0, which the stream takes as the end of the file.
        std::size_t const n = std::min(size, bytes.size() - std::min(bytes.size(), self->at));
        std::memcpy(buffer, bytes.data() + self->at, n);
        self->at += n;
        // The digest and the size field of the end message are the last 20 bytes. In a file of 126
        // bytes the mark is 106, where the id that began at 102 has just been read.
        if (self->at >= self->files[0].size() - 16 - 4) // the end message's id
            self->first_read = true;
        return static_cast<ssize_t>(n);
    }
    static int seek(void* cookie, off64_t* offset, int whence)
    {
        auto* self = static_cast<ChangingFile*>(cookie);
        // The switch waits for a seek, so the first pass sees one consistent file to its end. Any
        // seek counts, even one that does not move.
        if (self->first_read)
            self->current = 1;
        // Chosen after the switch, so a seek from the end measures the new file.
        Bytes const& bytes = self->files[self->current];
        off64_t const base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<off64_t>(self->at)
                                                  : static_cast<off64_t>(bytes.size());
        // The new position must go back through offset, as fopencookie requires of a seek
        // function.
        self->at = static_cast<std::size_t>(base + *offset);
        *offset = static_cast<off64_t>(self->at);
        return 0;
    }

    // The file for the first pass and the file from the switch on.
    Bytes files[2];
    std::size_t current = 0;
    // One position serves both files and is kept across the switch until the seek sets it.
    std::size_t at = 0;
    bool first_read = false;
    std::FILE* stream = nullptr;
};

TEST(KfdReader, FileChangedBetweenThePassesIsRefused)
{
    Bytes const one_label = kfd_file(diagram_body().hor_wire(wire(1, 1, {"n"})).end().bytes());
    Bytes const two_labels = kfd_file(diagram_body().hor_wire(wire(1, 1, {"n", "m"})).end().bytes());
    {
        // The control case: with the same bytes in both passes the model loads, so the refusal
        // below comes from the change and not from the unusual stream.
        ChangingFile same(one_label, one_label);
        EXPECT_TRUE(api::kfd_model_read(same.file()).has_value());
    }
    // The second pass meets one label more than the first one saw.
    ChangingFile changed(one_label, two_labels);
    EXPECT_FALSE(api::kfd_model_read(changed.file()).has_value());
}

TEST(KfdReader, ModelKeepsTextsUpToTheirFirstZero)
{
    KfdBody b = diagram_body();
    // These payloads are written by hand because KfdBody cuts a text at its first zero and adds a
    // closing one. Here the length is 4 and the zero comes second, so only "a" may remain.
    b.message(kfd_id::InternalInput,
              {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0x04, 0, 0, 0, 'a', 0, 'b', 'c'});
    // A length of 2 with no zero byte, so the reader must stop at the length and not search
    // further.
    b.message(kfd_id::InternalOutput,
              {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0x02, 0, 0, 0, 'a', 'z'});
    b.message(kfd_id::InternalOutput, {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0, 0, 0, 0x00, 0, 0, 0});
    TempFile temp(kfd_file(b.end().bytes()));
    std::FILE* file = std::fopen(temp.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // The caller opens and closes the stream, and the model is used after the close, so it must
    // hold its own copies of the texts.
    auto const model = api::kfd_model_read(file);
    std::fclose(file);
    ASSERT_TRUE(model.has_value());
    ASSERT_EQ(model->internal_inputs.size(), 1u);
    EXPECT_EQ(model->internal_inputs[0].name, "a");
    ASSERT_EQ(model->internal_outputs.size(), 2u);
    EXPECT_EQ(model->internal_outputs[0].name, "az"); // no zero byte: the whole length
    EXPECT_EQ(model->internal_outputs[1].name, "");   // the null string
}

} // namespace
