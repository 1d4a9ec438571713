/*
 * Makes repeatable input schedules from a seed and plays them through a compiled program in the
 * simulator. Each scan sets the inputs and the clock, steps the machine until END has been
 * evaluated, and adds one row of output values to the trace. The schedule and the run must be
 * given the same input list, because values are matched to registers by position.
 */
#include "sim_runner.h"

#include "kxapi/lib/src/sim/sim.h"

#include <memory>
#include <random>

namespace kxapi::test {

InputSchedule random_inputs(std::uint32_t seed, std::vector<RegisterAddress> const& inputs, int scans)
{
    std::mt19937 random(seed ^ 0x5EEDu);
    auto const between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    InputSchedule schedule;
    std::vector<std::uint16_t> current(inputs.size(), 0);
    for (int scan = 0; scan < scans; ++scan) {
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            // Eight draws in ten keep the old value; all inputs start at 0.
            if (between(0, 9) >= 2)
                continue; // inputs hold for a while, so that timers and edges see steady levels
            if (inputs[k].bit)
                current[k] = static_cast<std::uint16_t>(between(0, 1));
            else
                current[k] =
                    static_cast<std::uint16_t>(between(0, 3) == 0 ? between(0, 0xFFFF) : between(0, 20));
        }
        schedule.values.push_back(current);
        // At least 1, so the schedule never holds a scan without elapsed time.
        schedule.ticks.push_back(static_cast<std::uint16_t>(between(1, 40)));
    }
    return schedule;
}

OutputTrace run_program(target::Target const& program, std::vector<RegisterAddress> const& inputs,
                        std::vector<RegisterAddress> const& outputs, InputSchedule const& schedule,
                        std::string& failure)
{
    sim::SimState* raw = nullptr;
    int ok = 0;
    kxapi3_sim_create(&program, &ok, &raw);
    // Frees the state on every return below.
    std::unique_ptr<sim::SimState, void (*)(sim::SimState*)> state(raw, kxapi3_sim_free);
    OutputTrace trace;
    // Bounds the steps of one scan, so that a program that never reaches END gives a failure
    // instead of hanging: 100 words of rom allow 416 steps.
    std::size_t const step_limit = 4 * program.rom.size() + 16;
    for (std::size_t scan = 0; scan < schedule.values.size(); ++scan) {
        for (std::size_t k = 0; k < inputs.size(); ++k)
            kxapi3_sim_set_net_value(state.get(), inputs[k].address, schedule.values[scan][k]);
        kxapi3_sim_set_clock(state.get(), schedule.ticks[scan]);
        bool ended = false;
        for (std::size_t step = 0; step < step_limit && !ended; ++step) {
            if (kxapi3_sim_load(state.get()) != 0) {
                failure = "machine error on load at scan " + std::to_string(scan);
                // The trace keeps the rows of the scans that were completed.
                return trace;
            }
            // The opcode is read between load and evaluate, so END itself is still evaluated
            // before the loop stops.
            ended = kxapi3_sim_current_opcode(state.get()) == opcode::END;
            if (kxapi3_sim_evaluate(state.get()) != 0) {
                failure = "machine error on evaluate at scan " + std::to_string(scan);
                return trace;
            }
        }
        if (!ended) {
            failure = "scan " + std::to_string(scan) + " did not end";
            return trace;
        }
        std::vector<std::uint16_t> row;
        for (RegisterAddress const& out : outputs)
            row.push_back(kxapi3_sim_get_net_value(state.get(), out.address));
        trace.push_back(std::move(row));
    }
    return trace;
}

} // namespace kxapi::test
