#pragma once

#include "random_diagram.h"

#include "kxapi/lib/src/target/target.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kxapi::test {

// What a program wrote to its output registers, one row per scan.
using OutputTrace = std::vector<std::vector<std::uint16_t>>;

// Input register values and elapsed milliseconds for every scan of a run, made from a seed.
struct InputSchedule {
    std::vector<std::vector<std::uint16_t>> values; // per scan, one per input register
    std::vector<std::uint16_t> ticks;               // per scan
};

InputSchedule random_inputs(std::uint32_t seed, std::vector<RegisterAddress> const& inputs, int scans);

// Runs `program` in the simulator core block by block, scan after scan, setting the input
// registers before each scan and reading the output registers after it. An error of the machine
// or a scan that does not end is reported in `failure`.
OutputTrace run_program(target::Target const& program, std::vector<RegisterAddress> const& inputs,
                        std::vector<RegisterAddress> const& outputs, InputSchedule const& schedule,
                        std::string& failure);

} // namespace kxapi::test
