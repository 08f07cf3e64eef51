/*
 * Expands a 64-bit seed into four state words and steps them with xoshiro128**; the integer and
 * float draws all come from nextU32(). The same seed and order of calls repeat the same sequence.
 * The Random functions draw from the current engine's source.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must be 1 to 31; 0 would shift by 32, which is undefined.
inline std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

void RandomSource::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomSource::nextU32() {
    const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int RandomSource::range(int a, int b) {
    // Returns without drawing, so an empty range leaves the sequence untouched.
    if (b <= a) return a;
    // Widened first, as b - a can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Unbiased: reject the tail that does not fill a whole span.
    const std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do {
        r = nextU32();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float RandomSource::value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::range(float a, float b) { return a + (b - a) * value(); }

namespace Random {
// Integer arguments pick this overload: range(0, 1) gives only 0.
int range(int a, int b) { return Engine::current().random().range(a, b); }
float range(float a, float b) { return Engine::current().random().range(a, b); }
float value() { return Engine::current().random().value(); }
} // namespace Random

} // namespace engine
