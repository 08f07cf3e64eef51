#pragma once
// Fuzz target: the save as the game finds it on disk. An input builds a save folder (a
// database with rows of any key, type code and value, a meta row, a version number,
// and a change log of well-formed records with random payloads, of random bytes, cut
// short or with bytes flipped), then opens it as the game does, reads every key in
// every type, and saves once more. The store must open (or move the file aside, or
// say why it cannot write), read without fault, and keep what it saves after that.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class StoreTarget {
public:
    /// Works in `folder` (made when missing; its save files are replaced per input).
    explicit StoreTarget(std::string folder);
    /// Runs one input; empty when all held, else what went wrong.
    std::string run(const std::uint8_t* data, std::size_t size);

private:
    std::string folder_;
    std::string path_;
};

} // namespace fuzz
