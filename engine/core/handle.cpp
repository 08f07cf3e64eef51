#include "engine/core/handle.h"

#include <cstdlib>
#include <vector>

namespace engine {
namespace {
// Slots live in a vector whose data pointer is mirrored into the static fields
// read by the inline get(); index 0 is never handed out.
std::vector<ObjectTable::Slot>* slotsVector() {
    static auto* v = new std::vector<ObjectTable::Slot>(1);
    return v;
}
std::uint32_t g_freeHead = 0; // 0: no free slot
std::size_t g_live = 0;
} // namespace

ObjectTable::Slot* ObjectTable::s_slots = nullptr;
std::uint32_t ObjectTable::s_count = 0;
Handle ObjectTable::s_next{};

void ObjectTable::bind(Handle handle, Object* object) {
    auto& v = *slotsVector();
    if (handle.index < v.size() && v[handle.index].generation == handle.generation)
        v[handle.index].object = object;
}

Handle ObjectTable::insert(Object* object) {
    auto& v = *slotsVector();
    std::uint32_t index;
    if (g_freeHead != 0) {
        index = g_freeHead;
        g_freeHead = v[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(v.size());
        v.push_back({});
    }
    Slot& s = v[index];
    s.object = object;
    s.generation = s.generation + 1;
    if (s.generation == 0) s.generation = 1;
    s.nextFree = 0;
    s_slots = v.data();
    s_count = static_cast<std::uint32_t>(v.size());
    ++g_live;
    return {index, s.generation};
}

void ObjectTable::remove(Handle handle) {
    auto& v = *slotsVector();
    if (handle.index == 0 || handle.index >= v.size()) return;
    Slot& s = v[handle.index];
    if (s.generation != handle.generation) return;
    s.object = nullptr;
    // Bump now so that every outstanding handle reads empty at once.
    s.generation = s.generation + 1;
    if (s.generation == 0) s.generation = 1;
    s.nextFree = g_freeHead;
    g_freeHead = handle.index;
    --g_live;
}

std::size_t ObjectTable::liveCount() { return g_live; }

} // namespace engine
