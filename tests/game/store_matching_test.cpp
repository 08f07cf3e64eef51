// Matching saved products to slots by position: the grid gives exactly the assignment
// of the plain scan of every slot against every product, on small stores that show
// each rule and on a large random one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "game/store/stock_matching.h"

using namespace Vellmora;
using engine::Vec3;

namespace {

// In `expected`, entry i is the index of the product that slot i takes, or -1 when the slot stays
// empty.
struct MatchCase {
    const char* name;
    SlotMatchInput input;
    SlotMatch expected;
};

// Every slot starts free and every product looking; a case clears single flags afterwards. The
// flags are sized before the moves, which leave `slots` and `products` with no dependable size.
SlotMatchInput store(std::vector<Vec3> slots, std::vector<Vec3> products) {
    SlotMatchInput in;
    in.slotFree.assign(slots.size(), 1);
    in.productLooking.assign(products.size(), 1);
    in.slots = std::move(slots);
    in.products = std::move(products);
    return in;
}

const Vec3 kA{1.0f, 0.52f, 0.88f};
const Vec3 kB{1.24f, 0.52f, 0.88f};
/// On a corner of the grid's cells (multiples of 1/8): neighbours fall in other cells.
const Vec3 kEdge{0.25f, 0.5f, -0.125f};

std::vector<MatchCase> cases() {
    std::vector<MatchCase> c;
    // Slot 0 is at kA, which is product 1 in the list, so the result begins with 1.
    c.push_back({"each product on its own slot, listed in another order",
                 store({kA, kB, kEdge}, {kEdge, kA, kB}),
                 {1, 2, 0}});
    c.push_back(
        {"two products at one slot: the first listed fills it", store({kA}, {kB, kA, kA}), {1}});
    // Product 0 lies 1.2e-5 from kB and is refused; product 1 lies 0.9e-5 from kA and is taken.
    c.push_back({"within 0.00001 matches, just beyond does not",
                 store({kA, kB}, {kB + Vec3{1.2e-5f, 0, 0}, kA + Vec3{0, 0.9e-5f, 0}}),
                 {1, -1}});
    // The first product is 4e-6 off on all three axes, about 6.9e-6 in all, so it must match
    // although it lies across the corner from its slot.
    c.push_back({"close by across a cell's corner",
                 store({kEdge, kEdge + Vec3{0.5f, 0, 0}},
                       {kEdge - Vec3{4e-6f, 4e-6f, 4e-6f}, kEdge + Vec3{0.5f - 5e-6f, 5e-6f, 0}}),
                 {0, 1}});
    {
        SlotMatchInput in = store({kA, kB}, {kA, kB});
        in.slotFree[0] = 0;
        c.push_back({"a slot that holds a product takes no other", in, {-1, 1}});
    }
    {
        // Product 0 is passed over, so slot 0 takes product 1, the next one at the same place.
        SlotMatchInput in = store({kA, kB}, {kA, kA, kB});
        in.productLooking[0] = 0;
        c.push_back({"a product in a box or on a slot already is not taken", in, {1, 2}});
    }
    c.push_back({"two slots at one place take one product each",
                 store({kA, kA, kA}, {kA, kA}),
                 {0, 1, -1}});
    {
        // NaN equals nothing, and infinity minus infinity is NaN, so even identical entries have
        // no distance that passes.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        c.push_back({"positions that are not finite match nothing",
                     store({kA, {nan, 0, 0}, {inf, 0, 0}}, {{nan, 0, 0}, {inf, 0, 0}, kA}),
                     {2, -1, -1}});
    }
    // Both x values are outside the 32-bit integer range, and 1e30 is outside the 64-bit one too,
    // where a plain cast to a cell number would be undefined.
    c.push_back({"far-off places still match only themselves",
                 store({{1e30f, 0, 0}, {-3e9f, 2, 1}}, {{-3e9f, 2, 1}, {1e30f, 0, 0}}),
                 {1, 0}});
    return c;
}

TEST(StoreMatching, EachRuleGivesTheSameAssignmentByScanAndByGrid) {
    for (const MatchCase& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchSlotsByScan(c.input), c.expected);
        EXPECT_EQ(MatchSlotsIndexed(c.input), c.expected);
    }
}

// A store of 10,000 products on 12,000 slots, every third slot doubled by a second
// product, strays near slots and at cell corners, some slots and products left out.
TEST(StoreMatching, ALargeStoreGetsTheSameAssignmentByScanAndByGrid) {
    // The fixed seed repeats the same store on each run of a build.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-2e-5f, 2e-5f);
    std::uniform_int_distribution<int> coin(0, 9);
    SlotMatchInput in;
    for (int shelf = 0; shelf < 200; ++shelf)
        for (int s = 0; s < 60; ++s) {
            // Slots stand six across, five high and two deep: on shelf 0, s = 37 gives x 0.24, y
            // 0.52, z 0.45.
            const float x =
                static_cast<float>(shelf % 20) * 1.5f + static_cast<float>(s % 6) * 0.24f;
            const float y = 0.12f + static_cast<float>(s / 6 % 5) * 0.4f;
            const float z = static_cast<float>(shelf / 20) * 1.25f + (s >= 30 ? 0.45f : 0.0f);
            in.slots.push_back({x, y, z});
            in.slotFree.push_back(coin(rng) != 0 ? 1 : 0);
        }
    std::uniform_int_distribution<std::size_t> pick(0, in.slots.size() - 1);
    while (in.products.size() < 10000) {
        // Slots are drawn with repeats, so several products can compete for one slot and list
        // order decides.
        const Vec3 at = in.slots[pick(rng)];
        const int roll = coin(rng);
        // Six rolls in ten land exactly on the slot, three stray up to 2e-5 per axis, on both
        // sides of the tolerance, and one is rounded to eighths in x and y: a height of 0.12
        // becomes 0.125, too far to match.
        const Vec3 p = roll < 6   ? at
                       : roll < 9 ? at + Vec3{jitter(rng), jitter(rng), jitter(rng)}
                                  : Vec3{std::round(at.x * 8) / 8, std::round(at.y * 8) / 8,
                                         at.z + jitter(rng)};
        in.products.push_back(p);
        in.productLooking.push_back(coin(rng) != 0 ? 1 : 0);
    }
    const SlotMatch scan = MatchSlotsByScan(in);
    const SlotMatch grid = MatchSlotsIndexed(in);
    EXPECT_EQ(grid, scan);
    EXPECT_GT(std::count_if(scan.begin(), scan.end(), [](int p) { return p >= 0; }), 4000)
        << "the store is mostly matched, so the comparison means something";
}

} // namespace
