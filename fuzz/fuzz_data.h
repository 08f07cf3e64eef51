#pragma once
// The bytes of one fuzz input, read as the choices that build a test case: small
// numbers, edge values, keys and texts. Reading past the end gives zeros, so every
// input, however short, makes a case.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class FuzzData {
public:
    FuzzData(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t u32();
    /// A number from `lo` to `hi`, both included.
    int range(int lo, int hi);
    bool chance(int percent) { return range(0, 99) < percent; }

    /// An int that is often an edge value (0, -1, limits of int and of the game's
    /// counters).
    int edgyInt();
    /// A float that is often not a number, infinite, huge, tiny or negative zero.
    float edgyFloat();
    /// Up to `max` raw bytes (NULs and invalid UTF-8 included).
    std::string bytes(std::size_t max);
    /// A text: short raw bytes, a number written out, a malformed colour, or now and
    /// then a megabyte.
    std::string text();
    /// One of `known`, one of them with something appended, or raw bytes.
    std::string key(const std::vector<std::string>& known);

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

/// One megabyte: the size of the huge strings the targets are fed.
inline constexpr std::size_t kMegabyte = 1u << 20;

} // namespace fuzz
