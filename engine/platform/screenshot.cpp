/*
 * Turns command-line options into a screenshot request and carries it out. ScreenshotModule counts
 * finished frames, and on the asked one saveScreenshot reads the pixels from the Renderer service
 * and writePng stores them. The outcome is kept in the module, so a caller can check it after the
 * run.
 */
#include "engine/platform/screenshot.h"

#include <stb/stb_image_write.h>

#include <charconv>
#include <cstring>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
bool parseInt(const char* s, int& out) {
    const char* end = s + std::strlen(s);
    auto r = std::from_chars(s, end, out);
    // The whole string must be used up: "12" passes, while "12px", an empty string or a number too
    // large for int fails.
    return r.ec == std::errc() && r.ptr == end;
}
} // namespace

std::optional<ScreenshotOptions> parseScreenshotArgs(int argc, const char* const* argv, std::string* error) {
    ScreenshotOptions o;
    bool wanted = false;
    auto fail = [&](std::string msg) -> std::optional<ScreenshotOptions> {
        if (error) *error = std::move(msg);
        return std::nullopt;
    };
    // Starts past the program name. Unknown arguments are skipped, so other options can share the
    // command line.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--screenshot") {
            if (!hasValue) return fail("--screenshot needs a file name");
            o.path = argv[++i];
            wanted = true;
        } else if (a == "--frames") {
            if (!hasValue || !parseInt(argv[i + 1], o.frames) || o.frames < 1)
                return fail("--frames needs a whole number of at least 1");
            ++i;
        } else if (a == "--size") {
            if (!hasValue) return fail("--size needs WIDTHxHEIGHT");
            const std::string v = argv[++i];
            // For "1280x720" the split is at index 4, giving 1280 and 720. In "640x480x2" the
            // second part is "480x2", which parseInt refuses.
            const auto x = v.find('x');
            if (x == std::string::npos || !parseInt(v.substr(0, x).c_str(), o.width) ||
                !parseInt(v.substr(x + 1).c_str(), o.height) || o.width < 1 || o.height < 1 ||
                o.width > 8192 || o.height > 8192)
                return fail("--size needs WIDTHxHEIGHT between 1 and 8192");
        }
    }
    if (!wanted) return std::nullopt;
    return o;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sides are tested first, so a negative one never reaches the unsigned product. A 1280x720
    // picture needs 3,686,400 bytes.
    if (width < 1 || height < 1 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        log::error("screenshot: no pixels to write to ", path);
        return false;
    }
    // PNG rows go top to bottom: start at the last GL row with a negative stride.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With 2x3 pixels the stride is 8, so writing starts at byte 16 and steps back to 8 and 0.
    const std::uint8_t* last = rgba.data() + stride * static_cast<std::size_t>(height - 1);
    if (!stbi_write_png(path.c_str(), width, height, 4, last, -static_cast<int>(stride))) {
        log::error("screenshot: cannot write ", path);
        return false;
    }
    return true;
}

bool saveScreenshot(Engine& engine, const std::string& path) {
    Renderer* r = engine.service<Renderer>();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!r || !r->readPixels(px, w, h)) {
        log::error("screenshot: the renderer has no picture (", r ? r->backendName() : "none", ")");
        return false;
    }
    return writePng(path, w, h, px);
}

void ScreenshotModule::endOfFrame() {
    if (done_) return;
    // With frames = 3 the first two calls return here and the third takes the picture.
    if (++frames_ < options_.frames) return;
    // Set before the attempt, so a failed write is not tried again on later frames.
    done_ = true;
    succeeded_ = saveScreenshot(Engine::current(), options_.path);
    if (succeeded_) log::info("screenshot: wrote ", options_.path, " after ", frames_, " frames");
    // Quits after a failure too, so a run that cannot write its file still ends.
    if (options_.quitWhenDone) Engine::current().requestQuit();
}

} // namespace engine
