#include "engine/physics/bullet/pair_index.h"

#include <set>

namespace engine::physics_detail {

namespace {

const PairIndex::Partners kNone;

} // namespace

btBroadphasePair* PairIndex::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (pair && getNumOverlappingPairs() != before) link(a, b);
    return pair;
}

void* PairIndex::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                       btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) unlink(a, b);
    return info;
}

void PairIndex::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* other : partnersOf(proxy))
        if (btBroadphasePair* pair = findPair(proxy, other))
            cleanOverlappingPair(*pair, dispatcher);
}

void PairIndex::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                      btDispatcher* dispatcher) {
    // The plain cache walks the pair array from the front and removes each pair of the
    // proxy where it finds it; the last pair fills the gap and is looked at next. The
    // pair at the lowest position goes first here too, so the array ends up the same.
    const Partners& others = partnersOf(proxy);
    if (others.empty()) return;
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    std::set<int> at;
    for (btBroadphaseProxy* other : others)
        if (btBroadphasePair* pair = findPair(proxy, other))
            at.insert(static_cast<int>(pair - &pairs[0]));
    while (!at.empty()) {
        const int i = *at.begin();
        at.erase(at.begin());
        const int last = pairs.size() - 1;
        const bool lastIsOurs = last != i && at.erase(last) > 0;
        btBroadphasePair& pair = pairs[i];
        removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        if (lastIsOurs) at.insert(i);
    }
}

const PairIndex::Partners& PairIndex::partnersOf(btBroadphaseProxy* proxy) const {
    const auto it = partners_.find(proxy);
    return it == partners_.end() ? kNone : it->second;
}

void PairIndex::link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    partners_[a].insert(b);
    partners_[b].insert(a);
}

void PairIndex::unlink(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        const auto it = partners_.find(from);
        if (it == partners_.end()) continue;
        it->second.erase(to);
        if (it->second.empty()) partners_.erase(it);
    }
}

} // namespace engine::physics_detail
