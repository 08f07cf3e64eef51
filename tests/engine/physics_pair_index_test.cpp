// The broadphase's pair cache that keeps each proxy's partners: every change leaves the
// pair array exactly as the plain hashed cache leaves it (the world steps through the
// pairs in that order), and the partners it keeps are the pairs there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/bullet/pair_index.h"

using engine::physics_detail::PairIndex;

namespace {

using PairList = std::vector<std::pair<int, int>>;

PairList pairsOf(btOverlappingPairCache& cache) {
    PairList out;
    const btBroadphasePairArray& a = cache.getOverlappingPairArray();
    for (int i = 0; i < a.size(); ++i)
        out.emplace_back(a[i].m_pProxy0->m_uniqueId, a[i].m_pProxy1->m_uniqueId);
    return out;
}

struct Proxies {
    std::vector<std::unique_ptr<btBroadphaseProxy>> all;
    explicit Proxies(int n) {
        for (int i = 0; i < n; ++i) {
            all.push_back(std::make_unique<btBroadphaseProxy>(btVector3(0, 0, 0),
                                                              btVector3(1, 1, 1), nullptr, 1, 1));
            all.back()->m_uniqueId = i + 1;
        }
    }
    btBroadphaseProxy* operator[](int i) const { return all[static_cast<std::size_t>(i)].get(); }
};

/// The partners the index keeps, checked against the pairs in the array.
void expectPartnersMatch(PairIndex& index, const Proxies& proxies) {
    const PairList pairs = pairsOf(index);
    for (const auto& p : proxies.all) {
        std::vector<int> kept, real;
        for (btBroadphaseProxy* other : index.partnersOf(p.get()))
            kept.push_back(other->m_uniqueId);
        for (const auto& [a, b] : pairs) {
            if (a == p->m_uniqueId) real.push_back(b);
            if (b == p->m_uniqueId) real.push_back(a);
        }
        std::sort(kept.begin(), kept.end());
        std::sort(real.begin(), real.end());
        ASSERT_EQ(kept, real) << "proxy " << p->m_uniqueId;
    }
}

} // namespace

TEST(PhysicsPairIndex, EveryChangeLeavesThePairsInThePlainCachesOrder) {
    const Proxies proxies(40);
    PairIndex index;
    btHashedOverlappingPairCache plain;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, 39), what(0, 9);
    for (int step = 0; step < 4000; ++step) {
        const int a = pick(random);
        int b = pick(random);
        if (b == a) b = (a + 1) % 40;
        switch (what(random)) {
        case 0: // a proxy leaves the world
            index.removeOverlappingPairsContainingProxy(proxies[a], nullptr);
            plain.removeOverlappingPairsContainingProxy(proxies[a], nullptr);
            break;
        case 1: // a moved proxy's contacts are measured afresh
            index.cleanProxyFromPairs(proxies[a], nullptr);
            plain.cleanProxyFromPairs(proxies[a], nullptr);
            break;
        case 2:
        case 3: // two boxes stop overlapping (or never did)
            index.removeOverlappingPair(proxies[a], proxies[b], nullptr);
            plain.removeOverlappingPair(proxies[a], proxies[b], nullptr);
            break;
        default: // two boxes overlap (again)
            index.addOverlappingPair(proxies[a], proxies[b]);
            plain.addOverlappingPair(proxies[a], proxies[b]);
            break;
        }
        ASSERT_EQ(pairsOf(index), pairsOf(plain)) << "after step " << step;
    }
    EXPECT_GT(index.getNumOverlappingPairs(), 0);
    expectPartnersMatch(index, proxies);
}

TEST(PhysicsPairIndex, AProxyWithManyPairsLeavesNoneBehindAndOthersKeepTheirs) {
    const Proxies proxies(30);
    PairIndex index;
    btHashedOverlappingPairCache plain;
    // Proxy 0 (a floor under everything) pairs with all; a few others pair among
    // themselves, interleaved so that the floor's pairs sit all over the array.
    for (int i = 1; i < 30; ++i) {
        for (btOverlappingPairCache* c : {static_cast<btOverlappingPairCache*>(&index),
                                          static_cast<btOverlappingPairCache*>(&plain)}) {
            c->addOverlappingPair(proxies[0], proxies[i]);
            if (i % 3 == 0) c->addOverlappingPair(proxies[i], proxies[i - 1]);
        }
    }
    index.removeOverlappingPairsContainingProxy(proxies[0], nullptr);
    plain.removeOverlappingPairsContainingProxy(proxies[0], nullptr);
    EXPECT_EQ(pairsOf(index), pairsOf(plain));
    EXPECT_TRUE(index.partnersOf(proxies[0]).empty());
    EXPECT_EQ(index.getNumOverlappingPairs(), 9);
    expectPartnersMatch(index, proxies);
}
