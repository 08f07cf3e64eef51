/*
 * Keeps placements as separate float keys in Prefs, built from a name, an index and a suffix,
 * beside one counter per name. Write issues an index, Indices finds the live ones again, and Read,
 * Move and Delete work on one of them. The "_PosX" key alone decides whether a record exists for
 * Indices, Move and Delete, so it has to be written and removed together with the rest. The three
 * functions that change records each end with a save.
 */
#include "game/store/placement_records.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/saturating.h"
#include "game/core/saved_keys.h"

namespace Vellmora::records {

namespace {

constexpr std::string_view kPosX = "_PosX";
// NaN serves as the fallback for positions because no finite coordinate could be told apart from a
// real one; the finite check then rejects it.
constexpr float kAbsent = std::numeric_limits<float>::quiet_NaN();

/// The index of a key N + i + "_PosX", or -1 when the key is not one (another name
/// that starts with N, a suffix other than "_PosX", a number as std::to_string would
/// not write it, or one beyond int).
int indexOf(std::string_view key, std::string_view name) {
    // For the name "Shelf", "Shelf12_PosX" leaves the digits "12" and gives 12, while
    // "Shelf12_PosY" fails here, so a record is found once and not once per key.
    if (!key.starts_with(name) || !key.ends_with(kPosX)) return -1;
    const std::string_view digits =
        key.substr(name.size(), key.size() - name.size() - kPosX.size());
    // The largest int, 2147483647, has ten digits; the cap also keeps the sum below far inside
    // long long.
    if (digits.empty() || digits.size() > 10) return -1;
    // "0" passes but "07" does not: keys are rebuilt from the number, and 7 would lead to a
    // different key.
    if (digits.size() > 1 && digits.front() == '0') return -1;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max()) return -1;
    return static_cast<int>(value);
}

bool finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

engine::Vec3 readVec(std::string_view name, int index, std::string_view x, std::string_view y,
                     std::string_view z, engine::Vec3 fallback) {
    return {engine::Prefs::getFloat(Keys::Record(name, index, x), fallback.x),
            engine::Prefs::getFloat(Keys::Record(name, index, y), fallback.y),
            engine::Prefs::getFloat(Keys::Record(name, index, z), fallback.z)};
}

void writePlace(std::string_view name, int i, engine::Vec3 position, engine::Vec3 angles) {
    engine::Prefs::setFloat(Keys::Record(name, i, "_PosX"), position.x);
    engine::Prefs::setFloat(Keys::Record(name, i, "_PosY"), position.y);
    engine::Prefs::setFloat(Keys::Record(name, i, "_PosZ"), position.z);
    engine::Prefs::setFloat(Keys::Record(name, i, "_RotX"), angles.x);
    engine::Prefs::setFloat(Keys::Record(name, i, "_RotY"), angles.y);
    engine::Prefs::setFloat(Keys::Record(name, i, "_RotZ"), angles.z);
}

} // namespace

std::vector<int> Indices(std::string_view name) {
    const int counter = engine::Prefs::getInt(Keys::RecordCount(name), -1);
    std::vector<int> found;
    // A missing counter reads as -1, so position keys without a counter yield no records.
    if (counter < 0) return found;
    for (const std::string& key : engine::Prefs::keysWithPrefix(name)) {
        const int i = indexOf(key, name);
        if (i >= 0 && i <= counter) found.push_back(i);
    }
    // Sorted as numbers, so 2 comes before 10 whatever order the keys arrive in.
    std::sort(found.begin(), found.end());
    return found;
}

int Write(std::string_view name, engine::Vec3 position, engine::Vec3 angles) {
    // A counter below -1 starts again at 0; one at the top of int stays there.
    const int last = std::max(engine::Prefs::getInt(Keys::RecordCount(name), -1), -1);
    // A counter of 4 gives record 5, and a missing one gives record 0. The addition saturates
    // because a plain +1 at the top of int would overflow.
    const int n = sat::add(last, 1);
    engine::Prefs::setInt(Keys::RecordCount(name), n);
    writePlace(name, n, position, angles);
    engine::Prefs::save();
    return n;
}

bool Move(std::string_view name, int index, engine::Vec3 position, engine::Vec3 angles) {
    if (!engine::Prefs::hasKey(Keys::Record(name, index, kPosX))) return false;
    writePlace(name, index, position, angles);
    engine::Prefs::save();
    return true;
}

// Since the counter is left alone, deleting record 7 when the counter is 7 makes the next Write
// issue 8, not 7 again.
void Delete(std::string_view name, int index) {
    if (engine::Prefs::hasKey(Keys::Record(name, index, kPosX))) {
        engine::Prefs::deleteKey(Keys::RecordStem(name, index));
        for (std::string_view suffix : {"_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ",
                                        "_ScaleX", "_ScaleY", "_ScaleZ"})
            engine::Prefs::deleteKey(Keys::Record(name, index, suffix));
    }
    engine::Prefs::save();
}

// `out` is filled in even when the result is false, so callers must check the result before using
// it. Defaults apply per component: a record lacking only "_RotY" takes just the y of
// defaultAngles. Without `withScale`, stored scale keys are ignored.
bool Read(std::string_view name, int index, engine::Vec3 defaultAngles, engine::Vec3 defaultScale,
          bool withScale, Placement& out) {
    // The position has no default: a key that holds something other than a number
    // reads as absent, and the record as not finite.
    out.position = readVec(name, index, "_PosX", "_PosY", "_PosZ", {kAbsent, kAbsent, kAbsent});
    out.angles = readVec(name, index, "_RotX", "_RotY", "_RotZ", defaultAngles);
    out.scale = withScale ? readVec(name, index, "_ScaleX", "_ScaleY", "_ScaleZ", defaultScale)
                          : defaultScale;
    return finite(out.position) && finite(out.angles) && finite(out.scale);
}

void SkippedRecords::Add(std::string_view name, int index) {
    // The post-increment lets only the first call store its stem; later calls just raise the
    // count.
    if (count_++ == 0) first_ = Keys::RecordStem(name, index);
}

void SkippedRecords::Report(std::string_view what) const {
    if (count_ == 0) return;
    engine::log::warn("skipped ", count_, " saved ", what, " record", count_ == 1 ? "" : "s",
                      " whose position, angles or scale are not finite numbers (first: ", first_,
                      ")");
}

} // namespace Vellmora::records
