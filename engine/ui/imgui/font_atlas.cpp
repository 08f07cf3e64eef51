#include "engine/ui/imgui/font_atlas.h"

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font.h"

namespace engine::ui::detail {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
/// Pixel sizes baked into the atlas; text in between is drawn from the next size up.
constexpr std::array<float, 5> kSizes = {16, 22, 30, 42, 60};

// Latin-1 plus the few symbols the game prints: bullet, ellipsis, euro, arrows, check.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0x2026, 0x2026, 0x20AC, 0x20AC,
                               0x2190, 0x2193, 0x2713, 0x2713, 0x2715, 0x2715, 0};

struct Fonts {
    // The font files' bytes, kept for the atlas's lifetime (ImGui does not own them).
    std::vector<char> regularFile, boldFile;
    std::unique_ptr<ImFontAtlas> atlas;
    std::array<ImFont*, kSizes.size()> regular{};
    std::array<ImFont*, kSizes.size()> bold{};
    bool dejaVu = false;
};

/// The whole file, or nothing when it cannot be read. ImGui's own file loading aborts
/// the program on a file it cannot open (missing, or no file handle left).
std::vector<char> readFontFile(const char* path) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return {};
    std::vector<char> bytes;
    char chunk[64 * 1024];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return failed ? std::vector<char>{} : bytes;
}

Fonts build() {
    Fonts f;
    f.atlas = std::make_unique<ImFontAtlas>();
    f.regularFile = readFontFile(kRegularPath);
    f.boldFile = readFontFile(kBoldPath);
    if (!f.regularFile.empty() && !f.boldFile.empty()) {
        const auto add = [&](std::vector<char>& file, float size, ImFontConfig cfg) {
            cfg.FontDataOwnedByAtlas = false;
            return f.atlas->AddFontFromMemoryTTF(file.data(), static_cast<int>(file.size()), size,
                                                 &cfg, kRanges);
        };
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            ImFontConfig cfg;
            // Horizontal oversampling only pays off for small sizes; it triples the atlas.
            cfg.OversampleH = kSizes[i] < 30 ? 2 : 1;
            cfg.OversampleV = 1;
            f.regular[i] = add(f.regularFile, kSizes[i], cfg);
            f.bold[i] = add(f.boldFile, kSizes[i], cfg);
        }
        f.dejaVu = f.regular[0] && f.bold[0];
    }
    if (!f.dejaVu) {
        log::warn("ui: DejaVu fonts cannot be read (install fonts-dejavu-core); using the "
                  "built-in font");
        f.atlas->Clear();
        ImFont* fallback = f.atlas->AddFontDefault();
        f.regular.fill(fallback);
        f.bold.fill(fallback);
    }
    // Builds the atlas on the CPU; the renderer uploads these pixels when it starts.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    f.atlas->GetTexDataAsRGBA32(&pixels, &w, &h);
    return f;
}

Fonts& fonts() {
    static Fonts f = build();
    return f;
}

} // namespace

ImFontAtlas& sharedFontAtlas() {
    return *fonts().atlas;
}

ImFont* pickFont(float pixelSize, bool bold) {
    Fonts& f = fonts();
    const auto& set = bold ? f.bold : f.regular;
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] >= pixelSize * 0.97f) return set[i];
    return set.back();
}

} // namespace engine::ui::detail

namespace engine::ui::font {

float lineWidth(std::string_view text, float pixelSize, bool bold) {
    if (text.empty() || !(pixelSize > 0)) return 0.0f;
    ImFont* f = detail::pickFont(pixelSize, bold);
    return f->CalcTextSizeA(pixelSize, 1e9f, 0.0f, text.data(), text.data() + text.size()).x;
}

float lineHeight(float pixelSize, bool bold) {
    if (!(pixelSize > 0)) return 0.0f;
    // ImGui fonts advance by their nominal size; keep that so measuring and drawing agree.
    (void)detail::pickFont(pixelSize, bold);
    return pixelSize;
}

std::size_t wrapLength(std::string_view text, float pixelSize, bool bold, float maxWidth) {
    if (text.empty()) return 0;
    ImFont* f = detail::pickFont(pixelSize, bold);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const float scale = pixelSize / f->FontSize;
    const char* cut = f->CalcWordWrapPositionA(scale, begin, end, std::max(1.0f, maxWidth));
    if (cut <= begin) {
        // Not even one character fits: take one whole UTF-8 sequence anyway.
        const char* p = begin + 1;
        while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
            ++p;
        cut = p;
    }
    return static_cast<std::size_t>(cut - begin);
}

bool haveDejaVu() {
    return detail::fonts().dejaVu;
}

} // namespace engine::ui::font
