#include "fuzz/seed_corpus.h"
#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"

#include <gtest/gtest.h>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

using namespace kxapi::test;

namespace {

bool loads(Bytes const& bytes)
{
    kxapi::api::reset_library(nullptr);
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb");
    if (!stream)
        return false;
    std::vector<kxapi_net_record> records;
    bool const ok = kxapi::api::kfd_read_netlist(records, nullptr, stream, "seed");
    std::fclose(stream);
    return ok;
}

TEST(ReaderCorpus, FixturesLoad)
{
    for (Seed const& seed : fixture_seeds())
        EXPECT_TRUE(loads(seed.bytes)) << seed.name;
}

// Every seed runs through the fuzz entry, whose checks stop the test on a broken net list;
// the sanitizers catch any stray access.
TEST(ReaderCorpus, EverySeedRunsClean)
{
    std::vector<Seed> const corpus = seed_corpus();
    EXPECT_GT(corpus.size(), 1000u);
    for (Seed const& seed : corpus)
        EXPECT_EQ(LLVMFuzzerTestOneInput(seed.bytes.data(), seed.bytes.size()), 0) << seed.name;
}

// A file cut anywhere before the end of its message stream is refused; the digest may go, and so
// may the size field of the end message, which is not read.
TEST(ReaderCorpus, TruncatedFilesAreRefused)
{
    for (Seed const& fixture : fixture_seeds())
        for (std::size_t length = 1; length < fixture.bytes.size(); ++length) {
            Bytes const cut(fixture.bytes.begin(),
                            fixture.bytes.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(loads(cut), length >= fixture.bytes.size() - 16 - 4)
                << fixture.name << " cut at " << length;
        }
}

} // namespace
