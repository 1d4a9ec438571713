/*
 * Offers the compiler to the rest of the library through plain functions with numeric error codes.
 * A compile turns net records into a diagram, compiles it, builds a table from record number to
 * block position or cell address, and hands the target to the caller. An Outcome object writes the
 * percentages and the code on each way out. The caller keeps the target for reading the ROM image
 * and gives it back with kxapi3_trg_free.
 */
#include "kxapi/lib/src/compile/compile_entry.h"

#include "kxapi/lib/src/codegen/codegen.h"
#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/netlist/netlist.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace kxapi {

namespace {

// Library error codes the compiler reports.
constexpr int NO_ERROR = 0;
constexpr int UNKNOWN = 1;
constexpr int TARGET_ROM = 16;
constexpr int TARGET_RAM = 17;
constexpr int COMPILER_LAYER = 19;

// Standard output is flushed whenever the compiler hands back, so that what it printed reaches
// the terminal before the caller goes on.
class Outcome {
public:
    Outcome(int* rom_percent, int* ram_percent, int* error_code)
        : rom_percent(rom_percent)
        , ram_percent(ram_percent)
        , error_code(error_code)
    {
    }
    ~Outcome() { std::fflush(stdout); }

    // Without a usage argument both percentages are written as 0, so a compile that fails early
    // still overwrites what the caller had there. The result is true only for NO_ERROR.
    bool report(int code, target::UsagePercent usage = {0, 0})
    {
        write(rom_percent, saturated(usage.rom));
        write(ram_percent, saturated(usage.ram));
        write(error_code, code);
        return code == NO_ERROR;
    }

private:
    static int saturated(std::uint32_t percent)
    {
        // The percentage is unsigned 32-bit, and a value above the largest int would turn negative
        // in the conversion.
        return static_cast<int>(std::min<std::uint32_t>(percent, std::numeric_limits<int>::max()));
    }
    static void write(int* out, int value)
    {
        // Each output is optional; a null pointer just skips that value.
        if (out)
            *out = value;
    }

    int* rom_percent;
    int* ram_percent;
    int* error_code;
};

// Each command's block under its record, each surviving pin's cell or register under its record.
Result<std::vector<std::uint16_t>> record_table_of(std::vector<Block> const& program, std::size_t count)
{
    // Records that no block or pin claims keep the value 0.
    std::vector<std::uint16_t> table(count, 0);
    std::vector<bool> placed(count, false);
    for (std::size_t p = 0; p < program.size(); ++p) {
        Block const& block = program[p];
        // Blocks with id 0 belong to no record and get no entry, though they still count in the
        // position `p` of the blocks after them.
        if (block.id != 0) {
            // A record placed twice would mean two blocks for one command.
            if (block.id >= count || placed[block.id] || p > std::numeric_limits<std::uint16_t>::max())
                return Error::Unknown;
            placed[block.id] = true;
            table[block.id] = static_cast<std::uint16_t>(p);
        }
        // Block entries hold a position in the program, pin entries an address. Statics are left
        // out.
        for (auto const* links : {&block.inputs, &block.outputs})
            for (Link const& link : *links) {
                std::uint32_t record = 0;
                std::uint16_t cell = 0;
                if (ExtLink const* reg = link.as_ext()) {
                    record = reg->net_list_node_id;
                    cell = reg->addr;
                } else if (link.net_id()) {
                    record = link.as_net()->net_list_node_id;
                    cell = link.as_net()->addr;
                } else {
                    // Links that are neither a register nor a net, such as constants, have no
                    // address to record.
                    continue;
                }
                if (record >= count)
                    return Error::Unknown;
                // Unlike blocks, pins may share a record, and the last one in program order wins.
                // The end-of-scan copies depend on this, since they take over record numbers from
                // other pins.
                table[record] = cell;
            }
    }
    return table;
}

} // namespace

int library_error_code(Error error)
{
    switch (error) {
    case Error::LowRAM:
        return TARGET_RAM;
    case Error::LowROM:
        return TARGET_ROM;
    case Error::Unknown:
        return UNKNOWN;
    case Error::Io:
    case Error::Rewire:
    case Error::Parsing:
    case Error::Compile:
    case Error::Overflow:
        break;
    }
    // Reached by the cases that break above; they share one code, so the caller cannot tell a
    // parsing error from an overflow.
    return COMPILER_LAYER;
}

namespace {

bool compile_entry_body(kxapi_net_record const* records, std::uint16_t* record_table, std::size_t count,
                        std::uint32_t target_type, std::uint32_t mode, target::Target** target_out,
                        Outcome& outcome)
{
    if (count > MAX_NET_RECORDS)
        return outcome.report(library_error_code(Error::Overflow));
    auto kfd = netlist::NetList::from_records(records, count);
    // Whatever stops the records from being read, the caller sees UNKNOWN.
    if (!kfd)
        return outcome.report(UNKNOWN);
    auto compiled = codegen::compile(*kfd, target_type, mode);
    if (!compiled)
        return outcome.report(library_error_code(compiled.error()));
    target::UsagePercent const usage = compiled->target.usage_percent();
    // A program that is too large still reports its usage, but the record table and target pointer
    // stay untouched.
    if (!compiled->fit)
        return outcome.report(library_error_code(compiled->fit.error()), usage);
    auto table = record_table_of(kfd->blocks, count);
    if (!table)
        return outcome.report(library_error_code(table.error()), usage);
    // Checked only after the compile, so a caller without these outputs still learns the usage. A
    // null table is accepted when there are no records.
    if (!target_out || (count != 0 && !record_table))
        return outcome.report(UNKNOWN, usage);
    // Ownership passes to the caller only at the release below, once the table is copied. Until
    // then the pointer frees the target on any exit.
    auto owned = std::make_unique<target::Target>(std::move(compiled->target));
    std::copy(table->begin(), table->end(), record_table);
    *target_out = owned.release();
    return outcome.report(NO_ERROR, usage);
}

void describe_exception(std::string* exception_text, char const* text)
{
    if (exception_text)
        *exception_text = text;
}

} // namespace

bool kxapi3_trg_compile(kxapi_net_record const* records, std::uint16_t* record_table, std::size_t count,
                        std::uint32_t target_type, std::uint32_t mode, target::Target** target_out,
                        int* rom_percent, int* ram_percent, int* error_code, std::string* exception_text) noexcept
{
    // Declared outside the try block, so it is still there to report after an exception has been
    // caught.
    Outcome outcome(rom_percent, ram_percent, error_code);
    // Nothing thrown inside the compiler reaches the library's C interface: it is an unknown error.
    try {
        return compile_entry_body(records, record_table, count, target_type, mode, target_out, outcome);
    } catch (std::bad_alloc const&) {
        describe_exception(exception_text, "out of memory");
    } catch (std::exception const& e) {
        // Copying the text into the string can itself throw, and an exception leaving this
        // noexcept function would end the process. The text is then dropped and the error code
        // still reported.
        try {
            describe_exception(exception_text, e.what());
        } catch (...) {
        }
    } catch (...) {
        describe_exception(exception_text, "unknown exception");
    }
    // Reports both percentages as 0, even if the exception came after the usage had been worked
    // out.
    return outcome.report(library_error_code(Error::Unknown));
}

void kxapi3_trg_free(target::Target* target)
{
    // Deleting a null pointer does nothing, so null is accepted.
    delete target;
}

bool kxapi3_trg_get_rom_image(target::Target const* target, std::uint8_t* buffer, std::size_t* length)
{
    if (!target || !length)
        return false;
    std::vector<std::uint8_t> const image = target->write_rom_image();
    // `length` holds the buffer's capacity on entry and the image size on success. A buffer that
    // is too small gives false with `length` unchanged, so the needed size is not reported.
    if (*length < image.size() || (!image.empty() && !buffer))
        return false;
    std::copy(image.begin(), image.end(), buffer);
    *length = image.size();
    return true;
}

} // namespace kxapi
