#pragma once
// Private: the broadphase's pair cache with each proxy's partners kept beside it. Taking
// a proxy out of the world (a collider removed, a body destroyed, a moved collider's
// contacts measured afresh) visits that proxy's pairs only, instead of every pair in the
// world: a store of thousands of products on shelves holds tens of thousands of pairs,
// and recreating its fittings takes hundreds of proxies out at once.
//
// Pairs are added, removed and ordered exactly as the plain hashed cache does it, so
// the world steps as before.
#include <btBulletDynamicsCommon.h>

#include <unordered_map>
#include <unordered_set>

namespace engine::physics_detail {

class PairIndex : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

    using Partners = std::unordered_set<btBroadphaseProxy*>;
    /// The proxies paired with `proxy`, in no particular order.
    const Partners& partnersOf(btBroadphaseProxy* proxy) const;

private:
    void link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void unlink(btBroadphaseProxy* a, btBroadphaseProxy* b);

    std::unordered_map<btBroadphaseProxy*, Partners> partners_;
};

} // namespace engine::physics_detail
