#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/lib/src/compile/compile_entry.h"
#include "kxapi/lib/src/opcodes.h"
#include "KfdBody.h"
#include "kfd_fixtures.h"
#include "tests/kxapi/device/DeviceTest.h"
#include "tests/kxapi/kvx/KvxFixture.h"
#include "tests/kxapi/sfx/WriteProgress.h"

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

// Whether a diagram fits its controller's cells decides whether the compile entry, the diagram
// write and the uploader maker accept it: at each edge of a target's word and bit cells, one net
// under, as many nets as cells and one net over. A bit net finds a word cell only where a word
// cell is spare; with none spare, one bit net more than the bit cells does not fit.
namespace {

constexpr int LOW_RAM = 17;

enum class Edge { WordCells, BitCells, BitCellsWithASpareWordCell };

struct FitRow {
    char const* name;
    std::uint16_t target;
    std::uint16_t device_type; // of the target's firmware, for the uploader; 0 when no uploader is made
    Edge edge;
    bool optimise;
    int nets_over; // nets beyond the cells at the edge: -1, 0 or 1
    int error;     // the verdict of all three: 0 or LOW_RAM
};

void PrintTo(FitRow const& row, std::ostream* os)
{
    *os << row.name;
}

// The cells a diagram's nets may take: the simulation target keeps the four register addresses of
// the diagram below from its own cells.
int word_cells(std::uint16_t target)
{
    switch (target) {
    case 0:
    case 2:
    case 3:
        return 255;
    case 1:
    case 6:
        return 511;
    case 17:
        return 4095 - 4;
    default:
        return 1023;
    }
}

int bit_cells(std::uint16_t target)
{
    return target == 17 ? 0 : 512;
}

// Two chains from an input register to an output register: `adds` ADDs of words and `ands` ANDs
// of bits, each gate reading the gate before it and the chain's register. Drawn as plain, every
// wire is a net of a word cell (adds + ands + 2); optimised, the registers are read and written by
// the gates themselves, and the nets between the gates are adds - 1 words and ands - 1 bits.
std::string chains_file(std::uint16_t target, int adds, int ands)
{
    using namespace kxapi::test;
    KfdBody body = diagram_body(target);
    std::int32_t next = 1;
    std::uint16_t number = 1;
    auto const chain = [&](std::uint16_t op, std::uint16_t in, std::uint16_t out, int gates, std::int32_t y) {
        std::int32_t const source = next++;
        body.input_register(register_item(1, in, source));
        body.hor_wire(wire(1, source));
        std::int32_t previous = source;
        for (int k = 0; k < gates; ++k) {
            std::int32_t const made = next++;
            body.element(element(1, op, number++, {previous, source}, {made}, 200 * (k + 1), y));
            body.hor_wire(wire(1, made));
            previous = made;
        }
        body.output_register(register_item(1, out, previous));
    };
    chain(kxapi::opcode::ADD, 0x500, 0x900, adds, 0);
    chain(kxapi::opcode::AND, 0x400, 0x401, ands, 130);
    auto const bytes = kfd_file(body.end().bytes());
    return {bytes.begin(), bytes.end()};
}

std::string fit_file(FitRow const& row)
{
    int const words = word_cells(row.target);
    int const bits = bit_cells(row.target);
    switch (row.edge) {
    case Edge::WordCells:
        return row.optimise ? chains_file(row.target, words + row.nets_over + 1, 0)
                            : chains_file(row.target, words + row.nets_over - 2, 0);
    case Edge::BitCells:
        return chains_file(row.target, words + 1, bits + row.nets_over + 1);
    case Edge::BitCellsWithASpareWordCell:
        return chains_file(row.target, words, bits + row.nets_over + 1);
    }
    return {};
}

class FitVerdict : public DeviceTest, public ::testing::WithParamInterface<FitRow> {
protected:

    ScratchFile diagram{fit_file(GetParam()), ".kfd"};
};

TEST_P(FitVerdict, OfTheCompileEntry)
{
    FitRow const& row = GetParam();
    std::vector<kxapi_net_record> records;
    std::uint16_t target = 0;
    ASSERT_TRUE(kxapi::api::kfd_load_netlist(records, &target, diagram.c_str()));
    ASSERT_EQ(target, row.target);
    std::vector<std::uint16_t> table(records.size());
    kxapi::target::Target* program = nullptr;
    int rom_percent = -1;
    int ram_percent = -1;
    int error = -1;
    bool const ok = kxapi::kxapi3_trg_compile(records.data(), table.data(), records.size(), row.target,
                                              row.optimise ? 2 : 1, &program, &rom_percent, &ram_percent, &error);
    kxapi::kxapi3_trg_free(program);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(ok, row.error == 0);
    EXPECT_EQ(ok, program != nullptr);
    EXPECT_LE(rom_percent, 100);
    EXPECT_EQ(ram_percent <= 100, ok) << "RAM " << ram_percent << "%";
}

// The write and the uploader compile as the compile entry does; they are shown the edges of
// targets with small maps, for which an uploader carries firmware, which keeps the table quick.
class DeliveredFitVerdict : public FitVerdict {};

TEST_P(DeliveredFitVerdict, OfTheDiagramWrite)
{
    FitRow const& row = GetParam();
    ControllerEmulator& controller = plug(0x510);
    kxapi_device_list* list = nullptr;
    ASSERT_TRUE(kxapi::devices_create(&list, kxapi::target_from_device_type(0x510)));
    kxapi_device* record = nullptr;
    ASSERT_EQ(kxapi::device_create(&record, list, 0), 0);
    std::size_t const before = controller.commands().size();
    WriteProgress progress;
    EXPECT_EQ(kxapi2_device_write_diagram(record, diagram.c_str(), progress.user(), WriteProgress::callback,
                                          row.optimise ? 1 : 0),
              row.error);
    // A refused diagram sends nothing; an accepted one is written whole.
    EXPECT_EQ(controller.commands().size() == before, row.error != 0);
    kxapi::device_record_free(record);
}

TEST_P(DeliveredFitVerdict, OfTheUploaderMaker)
{
    FitRow const& row = GetParam();
    char attributes[32];
    std::snprintf(attributes, sizeof attributes, "%04X000100120000C000", unsigned(row.device_type));
    ScratchFile stub{"stub", ".stub"};
    ScratchFile firmware{kvxText(patternBytes(300, 9), 0x120, attributes)};
    std::string const output = stub.path() + ".sfx";
    EXPECT_EQ(kxapi2_sfx_make(output.c_str(), stub.c_str(), firmware.c_str(), diagram.c_str(), "",
                              row.optimise ? 1 : 0),
              row.error);
    std::FILE* made = std::fopen(output.c_str(), "rb");
    EXPECT_EQ(made != nullptr, row.error == 0);
    if (made)
        std::fclose(made);
    std::remove(output.c_str());
}

// name, target, firmware device type (0: no uploader), edge, optimised, nets over, verdict
FitRow const FIT_ROWS[] = {
    FitRow{"t0_words_under", 0, 0, Edge::WordCells, false, -1, 0},
    FitRow{"t0_words_at", 0, 0, Edge::WordCells, false, 0, 0},
    FitRow{"t0_words_over", 0, 0, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t0_optimised_words_at", 0, 0, Edge::WordCells, true, 0, 0},
    FitRow{"t0_optimised_words_over", 0, 0, Edge::WordCells, true, 1, LOW_RAM},
    FitRow{"t1_words_at", 1, 0x102, Edge::WordCells, false, 0, 0},
    FitRow{"t1_words_over", 1, 0x102, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t1_bits_at", 1, 0x102, Edge::BitCells, true, 0, 0},
    FitRow{"t1_bits_over", 1, 0x102, Edge::BitCells, true, 1, LOW_RAM},
    FitRow{"t2_words_at", 2, 0x300, Edge::WordCells, false, 0, 0},
    FitRow{"t2_words_over", 2, 0x300, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t3_words_under", 3, 0x400, Edge::WordCells, false, -1, 0},
    FitRow{"t3_words_at", 3, 0x400, Edge::WordCells, false, 0, 0},
    FitRow{"t3_words_over", 3, 0x400, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t3_optimised_words_at", 3, 0x400, Edge::WordCells, true, 0, 0},
    FitRow{"t3_optimised_words_over", 3, 0x400, Edge::WordCells, true, 1, LOW_RAM},
    FitRow{"t3_bits_under", 3, 0x400, Edge::BitCells, true, -1, 0},
    FitRow{"t3_bits_at", 3, 0x400, Edge::BitCells, true, 0, 0},
    FitRow{"t3_bits_over", 3, 0x400, Edge::BitCells, true, 1, LOW_RAM},
    FitRow{"t3_bits_over_with_a_spare_word_cell", 3, 0x400, Edge::BitCellsWithASpareWordCell, true, 1, 0},
    FitRow{"t3_bits_two_over_with_a_spare_word_cell", 3, 0x400, Edge::BitCellsWithASpareWordCell, true, 2, LOW_RAM},
    FitRow{"t6_bits_at", 6, 0x103, Edge::BitCells, true, 0, 0},
    FitRow{"t6_bits_over", 6, 0x103, Edge::BitCells, true, 1, LOW_RAM},
    FitRow{"t10_words_at", 10, 0x500, Edge::WordCells, false, 0, 0},
    FitRow{"t10_words_over", 10, 0x500, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t10_optimised_words_at", 10, 0x500, Edge::WordCells, true, 0, 0},
    FitRow{"t10_optimised_words_over", 10, 0x500, Edge::WordCells, true, 1, LOW_RAM},
    FitRow{"t10_bits_at", 10, 0x500, Edge::BitCells, true, 0, 0},
    FitRow{"t10_bits_over", 10, 0x500, Edge::BitCells, true, 1, LOW_RAM},
    FitRow{"t10_bits_over_with_a_spare_word_cell", 10, 0x500, Edge::BitCellsWithASpareWordCell, true, 1, 0},
    FitRow{"t14_words_at", 14, 0x522, Edge::WordCells, false, 0, 0},
    FitRow{"t14_words_over", 14, 0x522, Edge::WordCells, false, 1, LOW_RAM},
    FitRow{"t17_words_at", 17, 0, Edge::WordCells, false, 0, 0},
    FitRow{"t17_words_over", 17, 0, Edge::WordCells, false, 1, LOW_RAM},
};

std::string row_name(::testing::TestParamInfo<FitRow> const& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Edges, FitVerdict, ::testing::ValuesIn(FIT_ROWS), row_name);

std::vector<FitRow> delivered_rows()
{
    std::vector<FitRow> rows;
    for (FitRow const& row : FIT_ROWS)
        if (row.device_type != 0 && (row.target == 3 || (row.target == 1 && row.edge == Edge::BitCells) ||
                                     (row.target == 2 && row.edge == Edge::WordCells)))
            rows.push_back(row);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Edges, DeliveredFitVerdict, ::testing::ValuesIn(delivered_rows()), row_name);

} // namespace
