// Writes the fuzz target's starting corpus into a folder: the fixture diagram files and a few
// truncated and bit-flipped copies of each.

#include "seed_corpus.h"

#include <cstdio>
#include <functional>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::size_t written = 0;
    for (kxapi::test::Seed const& seed : kxapi::test::seed_corpus()) {
        // Every fixture, and every 37th of its damaged copies.
        bool const damaged =
            seed.name.find("-cut-") != std::string::npos || seed.name.find("-flip-") != std::string::npos;
        if (damaged && std::hash<std::string>{}(seed.name) % 37 != 0)
            continue;
        std::string const path = std::string(argv[1]) + "/" + seed.name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) != seed.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(file);
        ++written;
    }
    std::printf("%zu seeds\n", written);
    return 0;
}
