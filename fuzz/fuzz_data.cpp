/*
 * Turns raw fuzzer bytes into typed values that lean towards edge cases. u32 and range draw the
 * bytes, and the other generators are built on them to pick a case and then fill it in. What a
 * byte means depends on the draws before it, so adding, removing or reordering a draw changes what
 * a saved input produces.
 */
#include "fuzz/fuzz_data.h"

#include <bit>
#include <climits>
#include <cmath>
#include <limits>

namespace fuzz {

// The first byte drawn ends up highest: 1, 2, 3, 4 give 0x01020304.
std::uint32_t FuzzData::u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | byte();
    return v;
}

int FuzzData::range(int lo, int hi) {
    // An empty or reversed range draws no input.
    if (hi <= lo) return lo;
    // Computed in 64 bits because INT_MIN to INT_MAX spans 2^32 values, which would overflow an
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Up to 256 values cost one byte, more cost four. For range(-3, 40) the span is 44, so a byte
    // of 50 leaves 6 and yields 3.
    const std::uint64_t raw = span <= 256 ? byte() : u32();
    return static_cast<int>(lo + static_cast<std::int64_t>(raw % span));
}

int FuzzData::edgyInt() {
    switch (range(0, 9)) {
    case 0:
        return 0;
    case 1:
        return -1;
    case 2:
        return INT_MAX;
    case 3:
        return INT_MIN;
    case 4:
        return 9999;
    case 5:
        return 10000;
    case 6:
        return range(-3, 40);
    default:
        return static_cast<int>(u32());
    }
}

float FuzzData::edgyFloat() {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    switch (range(0, 11)) {
    case 0:
        return std::numeric_limits<float>::quiet_NaN();
    case 1:
        return -std::numeric_limits<float>::quiet_NaN();
    case 2:
        return kInf;
    case 3:
        return -kInf;
    case 4:
        return std::numeric_limits<float>::max();
    case 5:
        return std::numeric_limits<float>::denorm_min();
    case 6:
        return -0.0f;
    case 7:
        return 1e30f;
    case 8:
        // Any bit pattern can come out, including NaNs with odd payloads and denormals.
        return std::bit_cast<float>(u32());
    // Works in hundredths from -80 to 80: a draw of 1234 becomes 12.34.
    default:
        // Somewhere in or about the town.
        return static_cast<float>(range(-8000, 8000)) / 100.0f;
    }
}

std::string FuzzData::bytes(std::size_t max) {
    // The length is drawn before the contents and may be 0; `max` must fit in an int.
    const std::size_t n = static_cast<std::size_t>(range(0, static_cast<int>(max)));
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(byte());
    return s;
}

std::string FuzzData::text() {
    static const char* const kShapes[] = {
        "",
        "#",
        "#GGHHII",
        "#FF00FF",
        "255,0",
        "1,2,3,4,5",
        "nan,nan,nan",
        "inf,0,0",
        "-1,-1,-1",
        "RGBA(1,2,3)",
        "0.5;0.5;0.5",
        "  ",
        "1e999",
        "-0",
        "0x10",
        "\xff\xfe\xfd",
        "SHOP\nSHOP\tSHOP",
        "1,2,",
    };
    switch (range(0, 9)) {
    case 0:
        // range includes its upper end, hence the size less one.
        return kShapes[range(0, std::size(kShapes) - 1)];
    case 1:
        return std::to_string(edgyInt());
    case 2:
        return std::to_string(edgyFloat());
    case 3: {
        // Three colour parts, each maybe out of range or not a number.
        std::string s;
        for (int i = 0; i < 3; ++i)
            s += (i ? "," : "") + (chance(30) ? bytes(3) : std::to_string(range(-300, 300)));
        return s;
    }
    case 4:
        // The filler is never a zero byte. When the chance fails, the case falls through to a
        // short random string.
        if (chance(25)) return std::string(kMegabyte, static_cast<char>(range(1, 255)));
        [[fallthrough]];
    default:
        return bytes(24);
    }
}

std::string FuzzData::key(const std::vector<std::string>& known) {
    // Mostly picks a key that exists, so that lookups get past the first check; the few appended
    // bytes make near misses. The test for empty must come first, or the index below would read
    // from an empty list.
    if (!known.empty() && chance(80)) {
        std::string k =
            known[static_cast<std::size_t>(range(0, static_cast<int>(known.size()) - 1))];
        if (chance(15)) k += bytes(3);
        return k;
    }
    if (chance(2)) return std::string(kMegabyte, 'k');
    return bytes(16);
}

} // namespace fuzz
