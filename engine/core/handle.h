#pragma once
// Salted handles: an index into the object table plus a generation that changes
// every time the slot is reused, so a stale handle never reaches a new object.
#include <cstdint>
#include <functional>

namespace engine {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; ///< 0 means "no object"

    constexpr bool valid() const { return generation != 0; }
    constexpr bool operator==(const Handle&) const = default;
    constexpr std::uint64_t key() const {
        return (static_cast<std::uint64_t>(generation) << 32) | index;
    }
};

class Object;

/// Process-wide table of live engine objects (game objects and components).
/// Single-threaded: the engine's frame loop is the only user.
class ObjectTable {
public:
    static Handle insert(Object* object);
    static void remove(Handle handle);
    /// The live object, or nullptr once it has been destroyed.
    static Object* get(Handle handle) {
        if (handle.index < s_count && s_slots[handle.index].generation == handle.generation)
            return s_slots[handle.index].object;
        return nullptr;
    }
    static std::size_t liveCount();
    /// Reserves a slot for an object that will be built later (template copies need
    /// the handles of every copy before the copies exist).
    static Handle reserve() { return insert(nullptr); }
    /// The handle the next constructed Object takes instead of a fresh one.
    static void setNextHandle(Handle handle) { s_next = handle; }
    static Handle takeNextHandle() {
        const Handle h = s_next;
        s_next = {};
        return h;
    }
    static void bind(Handle handle, Object* object);

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t nextFree = 0;
    };

private:
    static Slot* s_slots;
    static std::uint32_t s_count;
    static Handle s_next;
};

/// Base of everything a handle can name. Not copyable as an identity: a copy is a
/// new object with a new handle.
class Object {
public:
    Object() : handle_(acquire()) {}
    Object(const Object&) : handle_(acquire()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::remove(handle_); }

    Handle handle() const { return handle_; }

private:
    Handle acquire() {
        const Handle reserved = ObjectTable::takeNextHandle();
        if (reserved.valid()) {
            ObjectTable::bind(reserved, this);
            return reserved;
        }
        return ObjectTable::insert(this);
    }
    Handle handle_;
};

} // namespace engine

template <> struct std::hash<engine::Handle> {
    std::size_t operator()(const engine::Handle& h) const noexcept {
        return std::hash<std::uint64_t>{}(h.key());
    }
};
