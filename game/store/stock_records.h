#pragma once
// The placement records of products and order boxes as stocking writes them: a world
// position and world angles under a name and a record index (N + i + "_PosX" ...).
#include <string_view>

#include "engine/math/vec.h"

namespace Vellmora::records {

/// Writes the six position and angle keys of record `index` of `name` (no save).
void Write(std::string_view name, int index, engine::Vec3 position, engine::Vec3 angles);
/// Deletes them (no save).
void Delete(std::string_view name, int index);
/// Whether record `index` of `name` has a position.
bool Exists(std::string_view name, int index);

} // namespace Vellmora::records
