/*
 * Folds, replays and serializes sets of save changes. encodeChangeSet lays out a flag byte, a
 * 32-bit entry count, then for each entry a tag, the key and, unless it is a delete, the value.
 * decodeChangeSet walks the same layout through Reader, which checks how many bytes are left
 * before it reads. The put helpers and Reader must stay mirror images, or bytes already written
 * stop decoding.
 */
#include "engine/save/change_set.h"

#include <cstdint>
#include <utility>

#include "engine/core/std_compat.h"

namespace engine {
namespace {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the save format stores 32-bit values");

// One byte per entry says what follows. A delete-all is a flag of the whole set.
enum Tag : std::uint8_t { kSetInt = 0, kSetFloat = 1, kSetString = 2, kDelete = 3 };
constexpr std::uint8_t kClearAllFlag = 1;

// Shifts out the lowest byte first, whatever the machine's own byte order: 300 (0x12c) becomes 2c
// 01 00 00.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putBytes(std::string& out, std::string_view bytes) {
    putU32(out, static_cast<std::uint32_t>(bytes.size()));
    out.append(bytes);
}

// A cursor over bytes it does not own, so the caller's buffer must outlive it. Reads return false
// when too few bytes are left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    bool done() const { return rest_.empty(); }
    bool u8(std::uint8_t& v) {
        if (rest_.empty()) return false;
        v = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (rest_.size() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t{static_cast<std::uint8_t>(rest_[static_cast<std::size_t>(i)])}
                 << (8 * i);
        rest_.remove_prefix(4);
        return true;
    }
    bool bytes(std::string& v) {
        std::uint32_t n = 0;
        // The length comes from the input, so it is compared with what is left before copying: a
        // length of 10 with 3 bytes left fails.
        if (!u32(n) || rest_.size() < n) return false;
        v.assign(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return true;
    }

private:
    std::string_view rest_;
};

} // namespace

void ChangeSet::merge(ChangeSet&& later) {
    if (later.clearAll) {
        *this = std::move(later);
        return;
    }
    // Deletes are carried over as empty values instead of dropping the entry, since the key may
    // still exist in the map this set is applied to.
    for (auto& [key, value] : later.changes)
        changes.insert_or_assign(key, std::move(value));
}

void ChangeSet::applyTo(PrefMap& map) const {
    // Clearing has to come first; after the loop it would wipe the values written since the
    // delete-all.
    if (clearAll) map.clear();
    for (const auto& [key, value] : changes) {
        if (!value) {
            map.erase(key);
        } else if (const int* i = std::get_if<int>(&*value)) {
            map.setInt(key, *i);
        } else if (const float* f = std::get_if<float>(&*value)) {
            map.setFloat(key, *f);
        } else {
            map.setString(key, std::get<std::string>(*value));
        }
    }
}

std::size_t ChangeSet::payloadBytes() const {
    std::size_t n = 0;
    for (const auto& [key, value] : changes) {
        // The 4 is the size of an int or a float. Strings and deletes get it too, so key "hp"
        // counts 6 even when it is deleted.
        n += key.size() + 4;
        if (const std::string* s = value ? std::get_if<std::string>(&*value) : nullptr)
            n += s->size();
    }
    return n;
}

void encodeChangeSet(const ChangeSet& changes, std::string& out) {
    out.clear();
    // 5 is the flag byte plus the count. Besides its text an entry needs at most 9 bytes (tag, key
    // length, number or string length), so this reserve is enough.
    out.reserve(5 + changes.changes.size() * 10 + changes.payloadBytes());
    out.push_back(static_cast<char>(changes.clearAll ? kClearAllFlag : 0));
    putU32(out, static_cast<std::uint32_t>(changes.changes.size()));
    for (const auto& [key, value] : changes.changes) {
        if (!value) {
            out.push_back(static_cast<char>(kDelete));
            putBytes(out, key);
        } else if (const int* i = std::get_if<int>(&*value)) {
            out.push_back(static_cast<char>(kSetInt));
            putBytes(out, key);
            putU32(out, static_cast<std::uint32_t>(*i));
        } else if (const float* f = std::get_if<float>(&*value)) {
            out.push_back(static_cast<char>(kSetFloat));
            putBytes(out, key);
            putU32(out, compat::bit_cast<std::uint32_t>(*f));
        } else {
            out.push_back(static_cast<char>(kSetString));
            putBytes(out, key);
            putBytes(out, std::get<std::string>(*value));
        }
    }
}

bool decodeChangeSet(std::string_view bytes, ChangeSet& out) {
    // Nothing from the caller's earlier set survives. When false is returned, entries read before
    // the bad one can still be in `out`.
    out = ChangeSet{};
    Reader in(bytes);
    std::uint8_t flags = 0;
    std::uint32_t count = 0;
    // Only bit 0 may be set: a flag byte of 2 or 3 is refused.
    if (!in.u8(flags) || (flags & ~kClearAllFlag) != 0 || !in.u32(count)) return false;
    out.clearAll = (flags & kClearAllFlag) != 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        std::uint8_t tag = 0;
        std::string key;
        if (!in.u8(tag) || !in.bytes(key)) return false;
        std::optional<PrefMap::Value> value;
        std::uint32_t word = 0;
        switch (tag) {
        case kSetInt:
            if (!in.u32(word)) return false;
            value.emplace(std::in_place_type<int>, static_cast<int>(word));
            break;
        case kSetFloat:
            if (!in.u32(word)) return false;
            value.emplace(std::in_place_type<float>, compat::bit_cast<float>(word));
            break;
        case kSetString: {
            std::string s;
            if (!in.bytes(s)) return false;
            value.emplace(std::in_place_type<std::string>, std::move(s));
            break;
        }
        case kDelete:
            break;
        default:
            return false;
        }
        out.changes.insert_or_assign(std::move(key), std::move(value));
    }
    // Bytes left over after the last entry also make the input invalid.
    return in.done();
}

} // namespace engine
