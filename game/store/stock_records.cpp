/*
 * Stores each placement as six separate float preferences, one for each axis of position and
 * angle. All three functions build their keys from the same suffix table, so what Write stores is
 * what Delete removes and Exists looks for.
 */
#include "game/store/stock_records.h"

#include <array>

#include "engine/core/engine.h"
#include "game/core/saved_keys.h"

namespace Vellmora::records {

namespace {

// The order must match the values array in Write, which pairs the two by index.
constexpr std::array<std::string_view, 6> kSuffixes = {"_PosX", "_PosY", "_PosZ",
                                                       "_RotX", "_RotY", "_RotZ"};

} // namespace

void Write(std::string_view name, int index, engine::Vec3 position, engine::Vec3 angles) {
    const std::array<float, 6> values = {position.x, position.y, position.z,
                                         angles.x,   angles.y,   angles.z};
    for (std::size_t k = 0; k < kSuffixes.size(); ++k)
        engine::Prefs::setFloat(Keys::Record(name, index, kSuffixes[k]), values[k]);
}

void Delete(std::string_view name, int index) {
    for (std::string_view suffix : kSuffixes)
        engine::Prefs::deleteKey(Keys::Record(name, index, suffix));
}

// Tests the first suffix alone, so the other five keys are not checked.
bool Exists(std::string_view name, int index) {
    return engine::Prefs::hasKey(Keys::Record(name, index, kSuffixes[0]));
}

} // namespace Vellmora::records
