#include "TestHome.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Runs a fuzz target once on every file of the corpus directories given, as ctest does with the
// seeds and every input a fuzzing run kept, in a home of the program's own as the test mains give.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size);

int main(int argc, char** argv)
{
    TestHome::enter();
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        for (auto const& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
            // An empty input at an address too, as libFuzzer hands it: a target passes it on to
            // functions that take no null pointer even for no bytes (fwrite, memcpy).
            static std::uint8_t const noBytes = 0;
            LLVMFuzzerTestOneInput(bytes.empty() ? &noBytes : bytes.data(), bytes.size());
            ++inputs;
        }
    }
    std::printf("%d inputs replayed\n", inputs);
    return inputs > 0 ? 0 : 1;
}
