/*
 * Finds the overlapping trigger pairs after a simulation step and sends enter, stay and exit to
 * the components concerned. Contact pairs are gathered afresh from Bullet's manifolds and merged
 * with the sorted list of the step before, while pairs of two fixed colliders stay in a table and
 * are tested again only for colliders queued by touch. Both sources end up as events in one list,
 * sorted by handle keys, and are checked against the tables again just before delivery. The fixed
 * table, the partner sets and the set of listened-to keys describe the same pairs and must change
 * together.
 */
#include "engine/physics/bullet/trigger_tracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet/access.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

// Bullet keeps contact points across a small gap too, and a negative distance means real overlap:
// -0.01 counts, 0 and 0.01 do not. The pointer leads into the manifold and is good only until that
// changes.
const btManifoldPoint* firstPenetration(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& pt = m.getContactPoint(i);
        if (pt.getDistance() < 0.0f) return &pt;
    }
    return nullptr;
}

// Orders the two sides so that a pair has one identity whichever way round it is found: keys 9 and
// 4 give ka = 4 and kb = 9, with the references swapped to match. The result starts out
// unannounced.
TriggerTracker::Pair makePair(Collider& x, Collider& y) {
    TriggerTracker::Pair p;
    p.ka = x.handle().key();
    p.kb = y.handle().key();
    Collider* a = &x;
    Collider* b = &y;
    if (p.kb < p.ka) {
        std::swap(p.ka, p.kb);
        std::swap(a, b);
    }
    p.a = Ref<Collider>(a);
    p.b = Ref<Collider>(b);
    return p;
}

/// Whether two fixed colliders' shapes overlap, by the same test as the contacts of
/// moving things (the contact algorithm, and some penetration, not a touch). Both may
/// rest: the first is woken for the test, so that the algorithm runs at all.
bool overlapping(btCollisionWorld& world, btCollisionDispatcher& dispatcher, btCollisionObject& a,
                 btCollisionObject& b) {
    const int state = a.getActivationState();
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, a state that
    // triggers are created with.
    a.forceActivationState(ACTIVE_TAG);
    const btCollisionObjectWrapper wa(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(), -1,
                                      -1);
    const btCollisionObjectWrapper wb(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(), -1,
                                      -1);
    bool hit = false;
    // With no shared manifold passed in, the algorithm gets its own, so the contacts kept for the
    // simulation are not disturbed.
    if (btCollisionAlgorithm* algo =
            dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS)) {
        btManifoldResult result(&wa, &wb);
        algo->processCollision(&wa, &wb, world.getDispatchInfo(), &result);
        btManifoldArray manifolds;
        algo->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size() && !hit; ++i)
            hit = firstPenetration(*manifolds[i]) != nullptr;
        // The dispatcher hands out algorithms from its own memory, so the destructor is run by
        // hand and the memory given back, not deleted. The destructor also releases the manifolds,
        // which is why the result is read before.
        algo->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algo);
    }
    a.forceActivationState(state);
    return hit;
}

// Collects the colliders whose broadphase boxes meet the queried box. Rigid bodies carry another
// tag, so colliderOf gives null for them and they drop out.
struct Candidates final : btBroadphaseAabbCallback {
    std::vector<ColliderProxy*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        if (ColliderProxy* p =
                colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(p);
        return true;
    }
};

} // namespace

// Only queues the collider; update does the work and skips repeats. The reference keeps the
// handle, so the old pairs of a collider that is gone by then can still be looked up and ended.
void TriggerTracker::touch(Collider& c) {
    touched_.emplace_back(c);
}

bool TriggerTracker::isLoud(const Pair& p) const {
    const Collider* a = p.a.get();
    const Collider* b = p.b.get();
    return (a && a->gameObject().triggerListeners() > 0) ||
           (b && b->gameObject().triggerListeners() > 0);
}

// Partners are stored in both directions, so the pairs of either side can be found without a walk
// through the whole table.
void TriggerTracker::addFixed(const Pair& p) {
    const Key k = keyOf(p);
    fixed_[k] = p;
    partners_[p.ka].insert(p.kb);
    partners_[p.kb].insert(p.ka);
    if (isLoud(p)) loud_.insert(k);
}

// The key must be in the table, as the lookup is not checked, and must not refer to the key stored
// there, as it is read again after the erase. The returned copy carries the announced flag, which
// decides whether an exit is due.
TriggerTracker::Pair TriggerTracker::removeFixed(const Key& k) {
    auto it = fixed_.find(k);
    Pair p = it->second;
    fixed_.erase(it);
    loud_.erase(k);
    const auto drop = [&](std::uint64_t self, std::uint64_t other) {
        auto pit = partners_.find(self);
        if (pit == partners_.end()) return;
        pit->second.erase(other);
        if (pit->second.empty()) partners_.erase(pit);
    };
    drop(k.a, k.b);
    drop(k.b, k.a);
    return p;
}

// Compares what the collider overlaps now with the partners on record, and appends the differences
// to gone and added. A null collider, or one that is no longer fixed, overlaps nothing here, so
// all its fixed pairs end up in gone.
void TriggerTracker::refreshFixed(Collider* c, std::uint64_t key, std::vector<Pair>& gone,
                                  std::vector<Pair>& added) {
    // Where it is now: the fixed colliders it overlaps, when it is fixed itself.
    std::unordered_map<std::uint64_t, Collider*> now;
    ColliderProxy* p = c ? Access::link(*c).proxy : nullptr;
    if (p && p->fixed() && p->object) {
        btVector3 lo, hi;
        p->object->getCollisionShape()->getAabb(p->object->getWorldTransform(), lo, hi);
        Candidates cands;
        world_.bt().broadphase.aabbTest(lo, hi, cands);
        for (ColliderProxy* q : cands.found) {
            if (q == p || !q->fixed() || !q->object) continue;
            // A pair needs at least one trigger; two solids are of no interest.
            if (p->role != Role::Trigger && q->role != Role::Trigger) continue;
            if (&q->collider->gameObject() == &c->gameObject()) continue;
            if (!overlapping(world_.bt().world, world_.bt().dispatcher, *p->object, *q->object))
                continue;
            now.emplace(q->handle.key(), q->collider);
        }
    }
    // Pairs it had that are over.
    if (auto it = partners_.find(key); it != partners_.end()) {
        // Copied, because removeFixed edits this very set and erases it once it is empty.
        const std::vector<std::uint64_t> before(it->second.begin(), it->second.end());
        for (std::uint64_t other : before)
            if (!now.count(other))
                gone.push_back(removeFixed({std::min(key, other), std::max(key, other)}));
    }
    // Pairs that are new.
    for (const auto& [other, collider] : now) {
        const Key k{std::min(key, other), std::max(key, other)};
        // A pair already on record keeps its entry, and with it the announced flag; replacing it
        // would send a second enter.
        if (fixed_.count(k)) continue;
        const Pair pair = makePair(*c, *collider);
        addFixed(pair);
        added.push_back(pair);
    }
}

// Decides anew, for the fixed pairs of objects whose listeners changed, whether they get stay
// reports. Such pairs may rest for good, so nothing else would notice a new listener. If the
// pair's enter has already gone round, that listener starts with a stay.
void TriggerTracker::heedListenerChanges() {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    for (const Ref<GameObject>& r : e->lifecycle().takeTriggerListenerChanges()) {
        GameObject* g = r.get();
        if (!g) continue;
        for (const auto& comp : g->components()) {
            auto* c = dynamic_cast<Collider*>(comp.get());
            if (!c) continue;
            auto it = partners_.find(c->handle().key());
            if (it == partners_.end()) continue;
            for (std::uint64_t other : it->second) {
                const std::uint64_t self = c->handle().key();
                const Key k{std::min(self, other), std::max(self, other)};
                auto f = fixed_.find(k);
                if (f == fixed_.end()) continue;
                if (isLoud(f->second))
                    loud_.insert(k);
                else
                    loud_.erase(k);
            }
        }
    }
}

// Runs in a fixed order: listener changes, pairs from contacts, fixed pairs of touched colliders,
// the merge into events, and delivery last. No report goes out until the tables are complete for
// this step, since a report may change them.
void TriggerTracker::update() {
    heedListenerChanges();

    // Pairs with a side that moves on its own, from the simulation's contacts.
    found_.clear();
    btCollisionDispatcher& dispatcher = world_.bt().dispatcher;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        // Bullet can hold a manifold for two objects whose boxes meet while the shapes do not.
        if (m.getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        // Only trigger objects lack contact response; solid pairs are the solver's.
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        const btManifoldPoint* pt = firstPenetration(m);
        if (!pt) continue;
        // The indices of the contact point tell which part of a compound body was hit.
        ColliderProxy* p0 = world_.resolve(o0, pt->m_index0);
        ColliderProxy* p1 = world_.resolve(o1, pt->m_index1);
        if (!p0 || !p1 || p0 == p1) continue;
        if (p0->role != Role::Trigger && p1->role != Role::Trigger) continue;
        if (p0->fixed() && p1->fixed()) continue; // the fixed pairs' own (a stale contact)
        if (p0->body && p0->body == p1->body) continue;
        if (&p0->collider->gameObject() == &p1->collider->gameObject()) continue;
        found_.push_back(makePair(*p0->collider, *p1->collider));
    }
    // Several manifolds can yield the same pair. The order is needed by unique, by the merge below
    // and by the binary search in find.
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.sameKeys(y); }),
                 found_.end());

    // Fixed pairs of the fixed colliders that were placed, moved or changed.
    std::vector<Pair> gone, added;
    std::vector<Ref<Collider>> touched;
    // Taken out first, so that colliders touched by the reports below wait in the member list for
    // the next update.
    touched.swap(touched_);
    std::unordered_set<std::uint64_t> seen;
    for (const Ref<Collider>& r : touched) {
        const std::uint64_t key = r.handle().key();
        if (!seen.insert(key).second) continue;
        refreshFixed(r.get(), key, gone, added);
    }
    std::sort(gone.begin(), gone.end());
    std::sort(added.begin(), added.end());
    // A change is done once a report stands for it (an exit, an enter, or a stay for a
    // pair that merely moved between the two kinds).
    std::vector<bool> goneDone(gone.size()), addedDone(added.size());
    // Gives the position in a sorted list, or -1 when the pair is not there; gone and added are
    // sorted above for this.
    const auto indexIn = [](const std::vector<Pair>& list, const Pair& p) -> std::ptrdiff_t {
        auto it = std::lower_bound(list.begin(), list.end(), p);
        return it != list.end() && it->sameKeys(p) ? it - list.begin() : -1;
    };
    // Found again in the same step (both sides touched): it simply goes on.
    for (std::size_t a = 0; a < added.size(); ++a)
        if (const auto g = indexIn(gone, added[a]); g >= 0) {
            fixed_[keyOf(added[a])].announced = gone[static_cast<std::size_t>(g)].announced;
            addedDone[a] = goneDone[static_cast<std::size_t>(g)] = true;
        }

    // Merge the sorted contact pairs: in both = stay, only new = enter, only old = exit;
    // a pair that moved between the kinds (a side got or lost a body) goes on.
    events_.clear();
    // For example, with 1-2 and 1-5 before and 1-5 and 3-4 now, 1-2 exits, 1-5 stays and 3-4
    // enters.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j])) {
            const Pair& old = pairs_[i++];
            if (const auto a = indexIn(added, old);
                a >= 0 && !addedDone[static_cast<std::size_t>(a)]) {
                // The pair lives in the fixed table from now on, so its flag moves there; without
                // it the later stays and the exit would be held back.
                fixed_[keyOf(old)].announced = old.announced;
                addedDone[static_cast<std::size_t>(a)] = true;
                events_.push_back({Kind::Stay, old});
            } else {
                events_.push_back({Kind::Exit, old});
            }
        } else if (i == pairs_.size() || found_[j] < pairs_[i]) {
            Pair& now = found_[j++];
            if (const auto g = indexIn(gone, now);
                g >= 0 && !goneDone[static_cast<std::size_t>(g)]) {
                now.announced = gone[static_cast<std::size_t>(g)].announced;
                goneDone[static_cast<std::size_t>(g)] = true;
                events_.push_back({Kind::Stay, now});
            } else {
                events_.push_back({Kind::Enter, now});
            }
        } else {
            // Pairs from contacts are made new every step with the flag down, so it is carried
            // over before the lists are swapped.
            found_[j].announced = pairs_[i].announced;
            events_.push_back({Kind::Stay, found_[j++]});
            ++i;
        }
    }
    // From here pairs_ holds this step's contacts, which is what find must see during delivery.
    pairs_.swap(found_);
    for (std::size_t g = 0; g < gone.size(); ++g)
        if (!goneDone[g]) events_.push_back({Kind::Exit, gone[g]});
    for (std::size_t a = 0; a < added.size(); ++a)
        if (!addedDone[a]) events_.push_back({Kind::Enter, added[a]});
    // Listened-to fixed pairs that have no report yet this step get their stay.
    for (const Key& k : loud_) {
        // This throws for a missing key, so loud_ may hold only keys that are in fixed_. Pairs in
        // added are left out, having been dealt with above.
        const Pair& p = fixed_.at(k);
        if (indexIn(added, p) < 0) events_.push_back({Kind::Stay, p});
    }
    // Reports within a step go in the order of the colliders' handles.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const auto& x, const auto& y) { return x.second < y.second; });

    // Reports may disable colliders (ending their pairs at once) or start new ones:
    // each report is checked against the tables as they are when its turn comes.
    std::vector<std::pair<Kind, Pair>> events;
    events.swap(events_);
    for (const auto& [kind, pair] : events) {
        if (kind == Kind::Exit) {
            if (pair.announced) deliver(kind, pair);
            continue;
        }
        // Looked up for each event, and not used after deliver, because a report can remove pairs
        // and leave the pointer dangling. The flag goes up before the enter is delivered, so a
        // receiver that disables the collider at once still causes an exit.
        Pair* current = find(pair);
        if (!current) continue; // ended by an earlier report
        if (kind == Kind::Enter)
            current->announced = true;
        else if (!current->announced)
            continue;
        deliver(kind, pair);
    }
    events.clear();
    events_.swap(events); // keeps the capacity for the next step
}

// Searches the sorted contact pairs first, then the fixed table. The pointer holds until either is
// changed.
TriggerTracker::Pair* TriggerTracker::find(const Pair& p) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
    if (it != pairs_.end() && it->sameKeys(p)) return &*it;
    auto f = fixed_.find(keyOf(p));
    return f != fixed_.end() ? &f->second : nullptr;
}

// Closes the gaps in place, so the remaining contact pairs stay sorted. Unannounced pairs are
// returned as well; dispatchExits passes over them.
std::vector<TriggerTracker::Pair> TriggerTracker::takePairsOf(Handle collider) {
    const std::uint64_t k = collider.key();
    std::vector<Pair> out;
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        if (it->ka == k || it->kb == k)
            out.push_back(*it);
        else
            *keep++ = *it;
    }
    pairs_.erase(keep, pairs_.end());
    if (auto it = partners_.find(k); it != partners_.end()) {
        const std::vector<std::uint64_t> others(it->second.begin(), it->second.end());
        for (std::uint64_t other : others)
            out.push_back(removeFixed({std::min(k, other), std::max(k, other)}));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Meant for a trigger that turns solid: its pairs with other triggers still have a trigger side
// and remain. A partner that no longer exists counts as not a trigger, so that pair is taken too.
std::vector<TriggerTracker::Pair> TriggerTracker::takeSolidPairsOf(Handle collider) {
    const std::uint64_t k = collider.key();
    const auto otherIsTrigger = [k](const Pair& p) {
        const Collider* other = p.ka == k ? p.b.get() : p.a.get();
        return other && other->isTrigger();
    };
    std::vector<Pair> out;
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        if ((it->ka == k || it->kb == k) && !otherIsTrigger(*it))
            out.push_back(*it);
        else
            *keep++ = *it;
    }
    pairs_.erase(keep, pairs_.end());
    if (auto it = partners_.find(k); it != partners_.end()) {
        const std::vector<std::uint64_t> others(it->second.begin(), it->second.end());
        for (std::uint64_t other : others) {
            const Key key{std::min(k, other), std::max(k, other)};
            if (!otherIsTrigger(fixed_.at(key))) out.push_back(removeFixed(key));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The pairs must be out of the tables already, so that a report which removes a collider cannot
// end them a second time.
void TriggerTracker::dispatchExits(const std::vector<Pair>& exits) {
    for (const Pair& p : exits)
        if (p.announced) deliver(Kind::Exit, p);
}

// The second side is resolved after the first has had its reports, which may have destroyed it.
void TriggerTracker::deliver(Kind kind, const Pair& pair) {
    if (Collider* a = pair.a.get()) deliverSide(kind, *a, pair.b);
    if (Collider* b = pair.b.get()) deliverSide(kind, *b, pair.a);
}

void TriggerTracker::deliverSide(Kind kind, Collider& self, const Ref<Collider>& other) {
    if (!other) return;
    // Gathered first: a report may add or remove components.
    receivers_.clear();
    const auto gather = [this](const GameObject& g) {
        for (const auto& c : g.components())
            if ((c->phases() & Component::kTrigger) && c->isActiveAndEnabled())
                receivers_.emplace_back(c.get());
    };
    GameObject& own = self.gameObject();
    gather(own);
    // A body on the collider's own object is left out here, or its components would be told twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
        gather(rb->gameObject());
    if (receivers_.empty()) return;
    // Worked on as a copy, because a report can end other pairs and so re-enter this method, which
    // clears receivers_.
    const auto receivers = receivers_;
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        Collider* o = other.get();
        // Both sides are resolved again for each receiver: once the other collider is gone the
        // rest hear nothing, and a component disabled by an earlier report is skipped.
        if (!o) return;
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (kind) {
        case Kind::Enter:
            c->onTriggerEnter(*o);
            break;
        case Kind::Stay:
            c->onTriggerStay(*o);
            break;
        case Kind::Exit:
            c->onTriggerExit(*o);
            break;
        }
    }
}

} // namespace engine::physics_detail
