#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::QualitySettings {

namespace {
std::vector<QualityLevel> makeLevels() {
    QualityLevel low{"Low", false, 512, 20.0f, 1, 0, 0.75f, 2};
    QualityLevel medium{"Medium", true, 1024, 30.0f, 4, 0, 1.0f, 4};
    QualityLevel high{"High", true, 2048, 45.0f, 9, 4, 1.0f, 8};
    low.surfaceRelief = false;
    low.ambientOccluders = 2;
    low.stars = false;
    medium.ambientOccluders = 6;
    medium.stars = false;
    return {low, medium, high};
}
// Until the player picks one: High on the desktop; Medium in a phone's browser, where
// multisampling and a large shadow map cost a phone's GPU most of its frame.
#if defined(__EMSCRIPTEN__)
constexpr int kDefaultLevel = 1;
#else
constexpr int kDefaultLevel = 2;
#endif
struct State {
    std::vector<QualityLevel> levels = makeLevels();
    int index = kDefaultLevel;
    QualityLevel effective = levels[kDefaultLevel];
    std::uint64_t version = 1;
};
/// Each engine has its own: a new game starts from the defaults.
State& state() {
    return Engine::current().settings<State>();
}
} // namespace

const std::vector<QualityLevel>& levels() {
    return state().levels;
}

std::vector<std::string> names() {
    std::vector<std::string> n;
    for (const QualityLevel& l : state().levels)
        n.push_back(l.name);
    return n;
}

int level() {
    return state().index;
}

void setQualityLevel(int index, bool applyExpensiveChanges) {
    State& s = state();
    const int clamped = std::clamp(index, 0, static_cast<int>(s.levels.size()) - 1);
    if (clamped != index)
        log::warn("QualitySettings: level ", index, " does not exist, using ", clamped);
    QualityLevel next = s.levels[static_cast<std::size_t>(clamped)];
    if (!applyExpensiveChanges) {
        next.antiAliasing = s.effective.antiAliasing;
        next.renderScale = s.effective.renderScale;
        next.shadowMapSize = s.effective.shadowMapSize;
    }
    s.index = clamped;
    s.effective = std::move(next);
    ++s.version;
}

const QualityLevel& current() {
    return state().effective;
}
std::uint64_t version() {
    return state().version;
}

} // namespace engine::QualitySettings
