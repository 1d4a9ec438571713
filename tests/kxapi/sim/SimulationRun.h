#pragma once

#include "KfdBody.h"
#include "TempFile.h"
#include "kxapi/api/kxapi2.h"

#include <cstdint>
#include <memory>

namespace kxapi::test {

// The node types of the element queries, in the library's numbering.
enum class NodeKind {
    Regular,
    CompositeEn,
    CompositeIn,
    CompositeOut,
    InRegister,
    OutRegister,
    Constant,
    CycleMove
};

// One simulation of a diagram file, driven through the exported functions only.
class SimulationRun {
public:
    // Writes `file` to a temporary file and creates the simulator on it.
    explicit SimulationRun(Bytes const& file, bool optimise = false);
    ~SimulationRun();
    SimulationRun(SimulationRun const&) = delete;
    SimulationRun& operator=(SimulationRun const&) = delete;

    int result() const { return created_result; }
    std::int32_t created() const { return created_flag; }
    kxapi_sim* handle() const { return sim; }

    std::int32_t element_count() const;
    kxapi_element const* element(std::int32_t i) const;
    NodeKind kind(kxapi_element const* element) const;
    std::uint16_t id_number(kxapi_element const* element) const;
    std::int32_t current_element() const;

    // The register cell of the input (or output) register terminal of `address`: the input (or
    // output) net of its element; -1 when there is none.
    std::int32_t register_net(NodeKind kind, std::uint16_t address) const;
    void set_register(std::uint16_t address, std::uint16_t value);
    std::uint16_t output_register(std::uint16_t address) const;

    // Runs one program cycle of `milliseconds` block by block, up to and including its end.
    // Returns the number of blocks evaluated, or -1 when the machine stopped on an error.
    int cycle(std::uint16_t milliseconds);

private:
    TempFile file;
    kxapi_sim* sim = nullptr;
    std::int32_t created_flag = 0;
    int created_result = 0;
};

} // namespace kxapi::test
