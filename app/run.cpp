#include "app/run.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/preference_store.h"

namespace app {

int run(const Options& options) {
    const std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    engine::EngineConfig cfg;
    cfg.seed = options.seedGiven ? options.seed : 1;
    cfg.screenWidth = options.width;
    cfg.screenHeight = options.height;
    cfg.store = engine::openSqliteStore((std::filesystem::path(dataDir) / "save.sqlite3").string());
    engine::Engine engine(std::move(cfg));
    const std::int64_t frames =
        options.frames ? *options.frames
                       : static_cast<std::int64_t>((options.seconds ? *options.seconds : 5.0) * 60.0);
    for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
    return 0;
}

} // namespace app
