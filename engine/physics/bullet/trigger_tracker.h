#pragma once
// Private: which trigger pairs overlap, and the enter / stay / exit reports.
//
// Two kinds of pair. Pairs with a side that moves on its own (a body, a trigger on a
// body, a character controller) are read from the simulation's contacts every step.
// Pairs of two fixed colliders (static solids and triggers without a body) cannot
// change while both rest: they are found again only when one of them is placed,
// moved or changed, so a full shop of resting products inside the shop's volume costs
// nothing per step. Their stay reports go out only while a side has a component that
// takes trigger reports.
#include <cstdint>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

class World;
struct ColliderProxy;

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

    /// A fixed collider was placed, moved, resized, made a trigger or solid, or stopped
    /// being fixed: its fixed pairs are found again at the next update.
    void touch(Collider& c);
    /// After a simulation step: reads the overlaps and sends the reports.
    void update();
    /// Removes (and returns, in order) every pair of this collider.
    std::vector<Pair> takePairsOf(Handle collider);
    /// Removes the pairs of this collider whose other side is not a trigger.
    std::vector<Pair> takeSolidPairsOf(Handle collider);
    void dispatchExits(const std::vector<Pair>& exits);
    std::size_t pairCount() const { return pairs_.size() + fixed_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct Key {
        std::uint64_t a, b;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    static Key keyOf(const Pair& p) { return {p.ka, p.kb}; }

    void deliver(Kind kind, const Pair& pair);
    void deliverSide(Kind kind, Collider& self, const Ref<Collider>& other);
    /// The pair as the tables hold it now, or null when it has ended.
    Pair* find(const Pair& p);

    // Fixed pairs.
    void refreshFixed(Collider* c, std::uint64_t key, std::vector<Pair>& gone,
                      std::vector<Pair>& added);
    void addFixed(const Pair& p);
    Pair removeFixed(const Key& k);
    bool isLoud(const Pair& p) const;
    void heedListenerChanges();

    World& world_;
    std::vector<Pair> pairs_; ///< from the contacts, sorted
    std::unordered_map<Key, Pair, KeyHash> fixed_;
    /// Each fixed collider's partners in fixed pairs.
    std::unordered_map<std::uint64_t, std::unordered_set<std::uint64_t>> partners_;
    /// Fixed pairs with a side that takes trigger reports: they get stays.
    std::set<Key> loud_;
    std::vector<Ref<Collider>> touched_;

    std::vector<Pair> found_;                   ///< scratch
    std::vector<std::pair<Kind, Pair>> events_; ///< scratch
    std::vector<Ref<Component>> receivers_;     ///< scratch
};

} // namespace engine::physics_detail
