#pragma once
// Money and experience add up from untrusted saved values: sums and differences
// stop at the ends of int instead of wrapping.
#include <cstdint>
#include <limits>

namespace Vellmora::sat {

inline int clampToInt(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

inline int add(int a, int b) {
    return clampToInt(std::int64_t{a} + b);
}
inline int sub(int a, int b) {
    return clampToInt(std::int64_t{a} - b);
}
/// -v, with -INT_MIN held at INT_MAX.
inline int neg(int v) {
    return clampToInt(-std::int64_t{v});
}

/// A balance as the game makes it: it stops at -INT_MAX as it stops at INT_MAX, so that
/// every balance has a negative (a saved INT_MIN reads as -INT_MAX).
inline int money(int v) {
    return v < -std::numeric_limits<int>::max() ? -std::numeric_limits<int>::max() : v;
}

/// Experience as the game makes it: it starts at zero or more and only grows, so a
/// saved negative level reads as 0.
inline int experience(int v) {
    return v < 0 ? 0 : v;
}

} // namespace Vellmora::sat
