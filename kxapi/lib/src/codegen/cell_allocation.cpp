/*
 * Decides which memory cells a program uses. reserve_registers must run first, so that on the
 * simulation target the registers named by the program are gone before allocate_cells hands out
 * the rest. The second step gives each net an address and then copies it into every pin that
 * refers to the net.
 */
#include "kxapi/lib/src/codegen/codegen_steps.h"

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/target/memory_space.h"

#include <algorithm>

namespace kxapi::codegen {

namespace {

// The type the machine and the compiler's tables give the simulation target.
constexpr std::uint32_t SIMULATION_TARGET = 17;

} // namespace

Status reserve_registers(Kfd const& kfd, target::Target& target)
{
    std::vector<std::uint16_t> registers;
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        prefetch_links_ahead(kfd.blocks, b);
        Block const& block = kfd.blocks[b];
        for (auto const* links : {&block.inputs, &block.outputs})
            for (Link const& link : *links)
                if (ExtLink const* reg = link.as_ext()) {
                    // An operand word keeps only 12 bits of an address; a larger one would name
                    // another register.
                    if (reg->addr >= target::CELL_COUNT)
                        return Error::Overflow;
                    registers.push_back(reg->addr);
                }
    }
    // The range check above applies to every target; only the reservation is limited to the
    // simulation target.
    if (target.kxstd_id != SIMULATION_TARGET)
        return {};
    if (target.int_space.reserve(std::move(registers)))
        return Error::Unknown;
    return {};
}

Status allocate_cells(Kfd& kfd, target::Target& target)
{
    std::vector<std::uint16_t> const numbers = kfd.nets.numbers();
    auto const word_nets = std::count_if(kfd.nets.begin(), kfd.nets.end(), [](auto const& entry) {
        return entry.second.val_type != val_t::Bit;
    });
    // Word cells left once every word net has one. With 10 free and 7 word nets, 3 bit nets may
    // overflow into word cells; with fewer free than needed, none may.
    std::int64_t spare_words = std::max<std::int64_t>(0, target.int_space.free() - word_nets);
    for (std::uint16_t n : numbers) {
        Net& net = kfd.nets.at(n);
        std::optional<std::uint16_t> cell;
        if (net.val_type == val_t::Bit && spare_words > 0 && target.bit_space.free() == 0) {
            cell = target.int_space.alloc();
            --spare_words;
        } else if (net.val_type == val_t::Bit) {
            cell = target.bit_space.alloc();
        } else {
            cell = target.int_space.alloc();
        }
        // Running out is not an error here. The negative free count left behind is what later
        // makes the compile report LowRAM.
        net.addr = cell.value_or(0);
    }
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        prefetch_links_ahead(kfd.blocks, b);
        Block& block = kfd.blocks[b];
        for (auto* links : {&block.inputs, &block.statics, &block.outputs})
            for (Link& link : *links)
                if (auto n = link.net_id()) {
                    auto net = kfd.nets.find(*n);
                    // A pin that names a net missing from the table cannot be given an address.
                    if (net == kfd.nets.end())
                        return Error::Unknown;
                    link.as_net()->addr = net->second.addr;
                }
    }
    return {};
}

} // namespace kxapi::codegen
