#pragma once
// Screenshots without a display: `--screenshot FILE --frames N [--size WxH]` renders N
// frames offscreen and writes what the player would see to FILE (PNG).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

struct ScreenshotOptions {
    std::string path;
    /// Frames to run before the picture is taken (at least 1).
    int frames = 1;
    int width = 1280;
    int height = 720;
    /// Ask the engine to quit once the file is written.
    bool quitWhenDone = true;
};

/// Reads the screenshot arguments; nullopt when `--screenshot` is absent. Bad values
/// are reported in `error` (and nullopt returned).
std::optional<ScreenshotOptions> parseScreenshotArgs(int argc, const char* const* argv,
                                                     std::string* error = nullptr);

/// Writes RGBA8 pixels (rows bottom to top, as GL reads them) to a PNG file.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
/// Reads the current renderer's last frame and writes it; false without a GPU renderer.
bool saveScreenshot(Engine& engine, const std::string& path);

/// Takes the picture at the end of the asked frame.
class ScreenshotModule : public EngineModule {
public:
    explicit ScreenshotModule(ScreenshotOptions options) : options_(std::move(options)) {}
    void endOfFrame() override;
    bool done() const { return done_; }
    bool succeeded() const { return succeeded_; }
    const ScreenshotOptions& options() const { return options_; }

private:
    ScreenshotOptions options_;
    int frames_ = 0;
    bool done_ = false;
    bool succeeded_ = false;
};

} // namespace engine
