#include "engine/physics/bullet/trigger_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet/proxies.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

namespace {

const btManifoldPoint* firstPenetration(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& pt = m.getContactPoint(i);
        if (pt.getDistance() < 0.0f) return &pt;
    }
    return nullptr;
}

} // namespace

void TriggerTracker::update() {
    found_.clear();
    btCollisionDispatcher& dispatcher = world_.bt().dispatcher;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        // Only trigger objects lack contact response; solid pairs are the solver's.
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        const btManifoldPoint* pt = firstPenetration(m);
        if (!pt) continue;
        ColliderProxy* p0 = world_.resolve(o0, pt->m_index0);
        ColliderProxy* p1 = world_.resolve(o1, pt->m_index1);
        if (!p0 || !p1 || p0 == p1) continue;
        if (p0->role != Role::Trigger && p1->role != Role::Trigger) continue;
        if (p0->body && p0->body == p1->body) continue;
        if (&p0->collider->gameObject() == &p1->collider->gameObject()) continue;
        Pair pair;
        pair.ka = p0->handle.key();
        pair.kb = p1->handle.key();
        Collider* a = p0->collider;
        Collider* b = p1->collider;
        if (pair.kb < pair.ka) {
            std::swap(pair.ka, pair.kb);
            std::swap(a, b);
        }
        pair.a = Ref<Collider>(a);
        pair.b = Ref<Collider>(b);
        found_.push_back(pair);
    }
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.sameKeys(y); }),
                 found_.end());

    // Merge the sorted lists: in both = stay, only new = enter, only old = exit.
    events_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        if (j == found_.size() || (i < pairs_.size() && pairs_[i] < found_[j])) {
            events_.push_back({Kind::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || found_[j] < pairs_[i]) {
            events_.push_back({Kind::Enter, found_[j++]});
        } else {
            found_[j].announced = pairs_[i].announced;
            events_.push_back({Kind::Stay, found_[j++]});
            ++i;
        }
    }
    pairs_.swap(found_);
    // Reports may disable colliders (ending their pairs at once) or start new ones:
    // each report is checked against the table as it is when its turn comes.
    std::vector<std::pair<Kind, Pair>> events;
    events.swap(events_);
    for (const auto& [kind, pair] : events) {
        if (kind == Kind::Exit) {
            if (pair.announced) deliver(kind, pair);
            continue;
        }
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

TriggerTracker::Pair* TriggerTracker::find(const Pair& p) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p);
    return it != pairs_.end() && it->sameKeys(p) ? &*it : nullptr;
}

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
    return out;
}

std::vector<TriggerTracker::Pair> TriggerTracker::takeSolidPairsOf(Handle collider) {
    const std::uint64_t k = collider.key();
    std::vector<Pair> out;
    auto keep = pairs_.begin();
    for (auto it = pairs_.begin(); it != pairs_.end(); ++it) {
        const Collider* other = it->ka == k ? it->b.get() : (it->kb == k ? it->a.get() : nullptr);
        if ((it->ka == k || it->kb == k) && !(other && other->isTrigger()))
            out.push_back(*it);
        else
            *keep++ = *it;
    }
    pairs_.erase(keep, pairs_.end());
    return out;
}

void TriggerTracker::dispatchExits(const std::vector<Pair>& exits) {
    for (const Pair& p : exits)
        if (p.announced) deliver(Kind::Exit, p);
}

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
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own)
        gather(rb->gameObject());
    const auto receivers = receivers_;
    for (const Ref<Component>& r : receivers) {
        Component* c = r.get();
        Collider* o = other.get();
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
