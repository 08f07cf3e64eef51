#pragma once
// The self-playing run of the game executable: `--headless --autopilot [--days N]`,
// and the run without a display. It plays and prints a short summary of each day and
// of the whole run.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/save/preference_store.h"
#include "game/core/game_enums.h"

namespace app::autopilot {

struct AutopilotRun {
    int days = 1;
    /// Frames the run may take at most (0: as long as the days take).
    std::int64_t maxFrames = 0;
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    std::uint64_t seed = 1;
    /// The save to play on; a fresh memory save when null.
    std::shared_ptr<engine::PreferenceStore> store;
    /// Where the save lives, for the summary ("in memory" when there is no file).
    std::string saveName;
    /// Share of the house network's ad loads that are filled; empty: the game's own
    /// setting, so that the full-screen ads come as they do for a player.
    std::optional<float> adFillRate;
    /// A journal of the bot's actions for the crash harness; empty: none.
    std::string journalPath;
};

/// Plays, printing each day's summary to `out`; returns the exit code: 0 when every day
/// ended in bed and no step failed, 1 otherwise.
int runAutopilot(const AutopilotRun& run, std::FILE* out);

} // namespace app::autopilot
