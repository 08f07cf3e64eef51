/*
 * Keeps one list of raw pointers for each kind of render component. Most kinds are searched
 * linearly on adding and removing, which rejects duplicates and keeps the order of enabling. Mesh
 * renderers instead remember their position in a slot, so both operations take constant time but
 * removal shuffles the list.
 */
#include "engine/render/render_registry.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {
template <class T> void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
// Closes the gap by shifting later items, which keeps their order; an absent item is ignored.
template <class T> void removeOrdered(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}
} // namespace

RenderRegistry& RenderRegistry::instance() {
    static RenderRegistry registry;
    return registry;
}

void RenderRegistry::add(Camera& c) {
    addOnce(cameras_, c);
}
void RenderRegistry::remove(Camera& c) {
    removeOrdered(cameras_, c);
}
void RenderRegistry::add(Light& l) {
    addOnce(lights_, l);
}
void RenderRegistry::remove(Light& l) {
    removeOrdered(lights_, l);
}
void RenderRegistry::add(SpriteRenderer& s) {
    addOnce(sprites_, s);
}
void RenderRegistry::remove(SpriteRenderer& s) {
    removeOrdered(sprites_, s);
}
void RenderRegistry::add(ParticleSystem& p) {
    addOnce(particles_, p);
}
void RenderRegistry::remove(ParticleSystem& p) {
    removeOrdered(particles_, p);
}
void RenderRegistry::add(TextMesh& t) {
    addOnce(texts_, t);
}
void RenderRegistry::remove(TextMesh& t) {
    removeOrdered(texts_, t);
}
void RenderRegistry::add(AmbientOccluder& o) {
    addOnce(occluders_, o);
}
void RenderRegistry::remove(AmbientOccluder& o) {
    removeOrdered(occluders_, o);
}

// Mesh renderers are many: swap-remove through the slot each renderer keeps.
void RenderRegistry::add(MeshRenderer& r, detail::RegistrySlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(meshes_.size());
    meshes_.push_back(&r);
}

void RenderRegistry::remove(MeshRenderer& r, detail::RegistrySlot& slot) {
    const int i = slot.index;
    // The slot counts only if the list really holds this renderer there; otherwise nothing
    // changes.
    if (i < 0 || i >= static_cast<int>(meshes_.size()) ||
        meshes_[static_cast<std::size_t>(i)] != &r)
        return;
    MeshRenderer* last = meshes_.back();
    meshes_[static_cast<std::size_t>(i)] = last;
    // Must precede the reset of `slot` below: when `r` is itself the last item, this writes to its
    // own slot and -1 has to win.
    last->registrySlot().index = i;
    meshes_.pop_back();
    slot.index = -1;
}

} // namespace engine
