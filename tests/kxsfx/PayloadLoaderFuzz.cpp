// The stub's payload loader on any bytes, as the file behind a stub: the container, then the split
// of its text, the parameter rows and the register settings of their values.

#include "ParameterTable.h"
#include "PayloadText.h"
#include "StubPayload.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto payload = std::make_unique<kxsfx::StubPayload>();
    if (payload->loadContainer(data, size, "fuzz") != 0)
        return 0;
    kxsfx::PayloadText const text = kxsfx::PayloadText::split(payload->parametersText());
    text.description(true);
    text.description(false);
    kxsfx::ParameterTable const table = kxsfx::ParameterTable::parse(text.parameters);
    kxsfx::StubPayload::Values values{};
    for (kxsfx::ParameterTable::Row const& row : table.rows) {
        if (row.id < values.size())
            values[row.id] = row.entries.empty() ? row.id + 1 : row.entries.front().value;
    }
    payload->applyParameters(values, table.largestId);
    return 0;
}
