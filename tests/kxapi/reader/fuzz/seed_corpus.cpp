/*
 * Builds the fuzzing corpus from the fixture diagram files: fixture_seeds pairs each file's bytes
 * with its name, and seed_corpus adds the damaged copies, so a fixture of N bytes yields 2N + 1
 * seeds.
 */
#include "seed_corpus.h"

#include "kfd_fixtures.h"

namespace kxapi::test {

std::vector<Seed> fixture_seeds()
{
    std::vector<Seed> seeds;
    for (auto& [name, bytes] : fixture_files())
        seeds.push_back(Seed{name, std::move(bytes)});
    return seeds;
}

std::vector<Seed> seed_corpus()
{
    std::vector<Seed> corpus;
    for (Seed const& fixture : fixture_seeds()) {
        corpus.push_back(fixture);
        for (std::size_t length = 0; length < fixture.bytes.size(); ++length)
            corpus.push_back(Seed{
                fixture.name + "-cut-" + std::to_string(length),
                Bytes(fixture.bytes.begin(), fixture.bytes.begin() + static_cast<std::ptrdiff_t>(length))});
        for (std::size_t at = 0; at < fixture.bytes.size(); ++at) {
            Seed flipped{fixture.name + "-flip-" + std::to_string(at), fixture.bytes};
            // The bit moves with the position: byte 10 has bit 2 flipped (0x04), and eight
            // neighbouring bytes cover all eight bits.
            flipped.bytes[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
            corpus.push_back(std::move(flipped));
        }
    }
    return corpus;
}

} // namespace kxapi::test
