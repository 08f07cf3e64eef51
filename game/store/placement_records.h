#pragma once
// The placement records of fittings, order boxes and products in the store: for a name
// N, the counter N + "_Count" (the highest index issued, -1 when none) and per live
// record i the keys N + i + "_PosX" ... "_RotZ" (and "_ScaleX" ... for fittings, which
// nothing writes). Indices only grow: a deleted record leaves a gap.
//
// A record is there when its position keys are; records are found among the stored
// keys rather than by counting up to the counter, so a corrupt or huge counter costs
// nothing and a coordinate of exactly 0 is a coordinate like any other.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace Vellmora::records {

/// Indices from 0 to the stored counter of `name` whose record has a position,
/// ascending.
std::vector<int> Indices(std::string_view name);

/// Issues the next index of `name`, writes the record there and saves the store.
int Write(std::string_view name, engine::Vec3 position, engine::Vec3 angles);

/// Rewrites the position and angles of record `index` (a box thrown to a new place) and
/// saves the store; false, writing nothing, when the record is gone: writing it would
/// bring a deleted box back at the next start. The counter stays.
bool Move(std::string_view name, int index, engine::Vec3 position, engine::Vec3 angles);

/// Deletes record `index` of a fitting or order box (the stem key, position, angles and
/// scale) and saves the store; it deletes nothing when the record has no position, but
/// still saves, so that the storage count written just before (a fitting taken back)
/// is committed with it. The counter stays.
void Delete(std::string_view name, int index);

/// One record as read back. Missing angles or scale take the given defaults.
struct Placement {
    engine::Vec3 position;
    engine::Vec3 angles;
    engine::Vec3 scale{1, 1, 1};
};

/// Reads record `index` of `name`; false when a stored position, angle or scale is not
/// a finite number (or a position key holds no number at all).
bool Read(std::string_view name, int index, engine::Vec3 defaultAngles, engine::Vec3 defaultScale,
          bool withScale, Placement& out);

/// Counts records skipped because they were not finite and says so in one log line.
class SkippedRecords {
public:
    void Add(std::string_view name, int index);
    /// One line for all of them, if there were any.
    void Report(std::string_view what) const;
    int count() const { return count_; }

private:
    int count_ = 0;
    std::string first_;
};

} // namespace Vellmora::records
