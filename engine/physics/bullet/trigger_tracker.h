#pragma once
// Private: which trigger pairs overlap, and the enter / stay / exit reports.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

class World;

class TriggerTracker {
public:
    /// A pair of colliders, ordered by handle key (a < b).
    struct Pair {
        std::uint64_t ka = 0, kb = 0;
        Ref<Collider> a, b;
        /// Its enter has gone out; a pair that ends before that ends silently.
        bool announced = false;
        bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
        bool sameKeys(const Pair& o) const { return ka == o.ka && kb == o.kb; }
    };

    explicit TriggerTracker(World& world) : world_(world) {}

    /// After a simulation step: reads the overlaps and sends the reports.
    void update();
    /// Removes (and returns, in order) every pair of this collider.
    std::vector<Pair> takePairsOf(Handle collider);
    /// Removes the pairs of this collider whose other side is not a trigger.
    std::vector<Pair> takeSolidPairsOf(Handle collider);
    void dispatchExits(const std::vector<Pair>& exits);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    void deliver(Kind kind, const Pair& pair);
    void deliverSide(Kind kind, Collider& self, const Ref<Collider>& other);
    Pair* find(const Pair& p);

    World& world_;
    std::vector<Pair> pairs_;                   ///< sorted
    std::vector<Pair> found_;                   ///< scratch
    std::vector<std::pair<Kind, Pair>> events_; ///< scratch
    std::vector<Ref<Component>> receivers_;     ///< scratch
};

} // namespace engine::physics_detail
