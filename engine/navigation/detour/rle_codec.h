#pragma once
// Byte run-length codec for the navigation tile cache's layers.
//
// Layer grids (heights, areas, connections) are mostly long runs of one value on
// flat ground, so a run-length code shrinks them several times at copy speed.
// Packets: a control byte c < 128 is followed by c + 1 literal bytes; c >= 128 means
// the next byte repeats c - 125 times (3 to 130). Detour-free so that it is testable.
#include <cstddef>
#include <cstdint>

namespace engine::navdetail {

/// Largest encoded size of `size` input bytes (worst case: all literals).
constexpr std::size_t rleMaxEncodedSize(std::size_t size) {
    return size + (size + 127) / 128 + 1;
}

/// Encodes `in` into `out`; returns the encoded size, or 0 when `capacity` is too small
/// (and `size` > 0).
std::size_t rleEncode(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                      std::size_t capacity);

/// Decodes; returns the decoded size, or -1 when the data is malformed or does not fit
/// into `capacity` bytes.
long rleDecode(const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t capacity);

} // namespace engine::navdetail
