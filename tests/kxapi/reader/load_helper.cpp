/*
 * Runs the diagram loader for the reader tests and checks its records. load_file writes bytes to a
 * temporary file and passes its name to load_path, which resets the library onto a private log and
 * gathers result, error and log text into a Loaded. expect_records compares those records with an
 * expected table.
 */
#include "load_helper.h"

#include "../api/log_capture.h"
#include "TempFile.h"
#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/lib/src/netlist/netlist.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kxapi::test {

Loaded load_path(char const* path)
{
    LogCapture log;
    api::reset_library(log.file());
    Loaded loaded;
    loaded.records.clear();
    loaded.ok = api::kfd_load_netlist(loaded.records, &loaded.target, path);
    loaded.error = static_cast<int>(api::last_error());
    loaded.log = log.text();
    // Takes the library off log's file before log is destroyed at the return.
    api::reset_library(nullptr);
    return loaded;
}

Loaded load_file(Bytes const& file, std::string* path)
{
    TempFile temp(file);
    if (path)
        *path = temp.path();
    return load_path(temp.c_str());
}

void expect_records(std::vector<kxapi_net_record> const& actual, kxapi_net_record const* expected,
                    std::size_t count)
{
    std::vector<kxapi_net_record> want(expected, expected + count);
    // Parents are linked in a copy, so the caller's const table stays as it is.
    link_parents(want.data(), want.size());
    auto const texts = [](std::vector<kxapi_net_record> const& records) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < records.size(); ++i)
            lines.push_back(std::to_string(i) + ": " + netlist::record_text(records[i]) +
                            ", parent: " + std::to_string(static_cast<std::int32_t>(records[i].parent)));
        return lines;
    };
    EXPECT_EQ(texts(actual), texts(want));
    // Stops here on different sizes, since the loop below indexes both vectors up to want.size().
    ASSERT_EQ(actual.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(std::memcmp(&actual[i], &want[i], sizeof(kxapi_net_record)), 0) << "record " << i;
}

} // namespace kxapi::test
