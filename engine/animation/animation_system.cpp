/*
 * Keeps three lists of enabled components and advances them in turn after the update. Components
 * register through attach() and detach(), and each slot holds its component's index in the list,
 * so removal needs no search. Poses can enable or disable components while a list is being walked,
 * so removal then only leaves a null hole, which is closed up once no walk is running.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_biped.h"

namespace engine {

AnimationSystem* AnimationSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<AnimationSystem>() : nullptr;
}

template <class T>
void AnimationSystem::insert(List<T>& list, T& item, detail::AnimationSlot& slot) {
    // A slot that already has an index is registered; adding it again would advance the component
    // twice a frame.
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(list.items.size());
    list.items.push_back(&item);
    list.slots.push_back(&slot);
}

template <class T> void AnimationSystem::erase(List<T>& list, detail::AnimationSlot& slot) {
    if (slot.index < 0) return;
    const auto i = static_cast<std::size_t>(slot.index);
    // The entry is nulled rather than removed, so the indices a running tick() relies on do not
    // shift.
    list.items[i] = nullptr;
    list.slots[i] = nullptr;
    slot.index = -1;
    ++list.holes;
    if (iterating_ == 0) compact(list);
}

template <class T> void AnimationSystem::compact(List<T>& list) {
    if (list.holes == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.items.size(); ++r) {
        if (!list.items[r]) continue;
        list.items[w] = list.items[r];
        list.slots[w] = list.slots[r];
        // Survivors keep their order but move down, so their slots must follow: with entry 1 of
        // three gone, index 2 becomes 1.
        list.slots[w]->index = static_cast<int>(w);
        ++w;
    }
    list.items.resize(w);
    list.slots.resize(w);
    list.holes = 0;
}

template <class T> void AnimationSystem::tick(List<T>& list, float dt) {
    ++iterating_;
    // Index loop over the count at the start: a pose may enable players (they start
    // next frame) or disable them (their entries turn null).
    const std::size_t n = list.items.size();
    // The entry is read afresh at each step, since an attach during advance() may reallocate the
    // vector.
    for (std::size_t i = 0; i < n; ++i)
        if (T* item = list.items[i]) item->advance(dt);
    --iterating_;
    if (iterating_ == 0) compact(list);
}

void AnimationSystem::afterUpdate() {
    const float dt = Engine::current().clock().deltaTime();
    // The count is taken per list, so an animator enabled by a clip player here still advances
    // this frame.
    tick(animations_, dt);
    tick(animators_, dt);
    tick(bipeds_, dt);
}

void AnimationSystem::attach(Animation& a, detail::AnimationSlot& slot) {
    insert(animations_, a, slot);
}
void AnimationSystem::detach(Animation&, detail::AnimationSlot& slot) {
    erase(animations_, slot);
}
void AnimationSystem::attach(Animator& a, detail::AnimationSlot& slot) {
    insert(animators_, a, slot);
}
void AnimationSystem::detach(Animator&, detail::AnimationSlot& slot) {
    erase(animators_, slot);
}
void AnimationSystem::attach(ProceduralBiped& b, detail::AnimationSlot& slot) {
    insert(bipeds_, b, slot);
}
void AnimationSystem::detach(ProceduralBiped&, detail::AnimationSlot& slot) {
    erase(bipeds_, slot);
}

std::size_t AnimationSystem::registeredCount() const {
    return animations_.items.size() - animations_.holes + animators_.items.size() -
           animators_.holes + bipeds_.items.size() - bipeds_.holes;
}

} // namespace engine
