/*
 * Packs bytes into literal and run packets and unpacks them again. The encoder looks for runs and
 * leaves everything else pending as literals, which are written just before the next run or at the
 * end. Both directions check the capacity before each write and give up when it is exceeded.
 */
#include "engine/navigation/detour/rle_codec.h"

#include <cstring>

namespace engine::navdetail {

namespace {
constexpr std::size_t kMaxLiteral = 128;
// Two equal bytes would take two bytes as a run too, so a run starts to pay at three.
constexpr std::size_t kMinRun = 3;
constexpr std::size_t kMaxRun = 130;
} // namespace

std::size_t rleEncode(const std::uint8_t* in, std::size_t size, std::uint8_t* out,
                      std::size_t capacity) {
    std::size_t w = 0;
    std::size_t literalStart = 0;
    std::size_t i = 0;
    // Splits long stretches: 300 bytes become packets of 128, 128 and 44.
    auto flushLiterals = [&](std::size_t end) {
        while (literalStart < end) {
            const std::size_t n =
                end - literalStart < kMaxLiteral ? end - literalStart : kMaxLiteral;
            if (w + 1 + n > capacity) return false;
            out[w++] = static_cast<std::uint8_t>(n - 1);
            std::memcpy(out + w, in + literalStart, n);
            w += n;
            literalStart += n;
        }
        return true;
    };
    while (i < size) {
        std::size_t run = 1;
        while (i + run < size && run < kMaxRun && in[i + run] == in[i])
            ++run;
        if (run >= kMinRun) {
            if (!flushLiterals(i)) return 0;
            if (w + 2 > capacity) return 0;
            // A run of 5 is stored as 130, and the longest, 130, as 255.
            out[w++] = static_cast<std::uint8_t>(128 + run - kMinRun);
            out[w++] = in[i];
            i += run;
            literalStart = i;
        } else {
            // literalStart does not move, so these bytes join the pending literals.
            i += run;
        }
    }
    if (!flushLiterals(size)) return 0;
    return w;
}

long rleDecode(const std::uint8_t* in, std::size_t size, std::uint8_t* out, std::size_t capacity) {
    std::size_t r = 0;
    std::size_t w = 0;
    while (r < size) {
        const std::uint8_t c = in[r++];
        if (c < 128) {
            const std::size_t n = static_cast<std::size_t>(c) + 1;
            if (r + n > size || w + n > capacity) return -1;
            std::memcpy(out + w, in + r, n);
            r += n;
            w += n;
        } else {
            const std::size_t n = static_cast<std::size_t>(c) - 128 + kMinRun;
            if (r >= size || w + n > capacity) return -1;
            std::memset(out + w, in[r++], n);
            w += n;
        }
    }
    return static_cast<long>(w);
}

} // namespace engine::navdetail
