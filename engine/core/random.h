#pragma once
// The one seeded random source of the simulation (xoshiro128**).
#include <cstdint>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t nextU32();
    /// Integer from [a, b): the upper bound is excluded. Gives a when b <= a.
    int range(int a, int b);
    /// Float from [a, b]: both bounds included. The order of a and b does not matter.
    float range(float a, float b);
    /// Float from [0, 1], both included.
    float value();

private:
    std::uint32_t s_[4];
};

namespace Random {
int range(int a, int b);
float range(float a, float b);
float value();
} // namespace Random

} // namespace engine
