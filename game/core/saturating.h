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

} // namespace Vellmora::sat
