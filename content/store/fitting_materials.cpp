/*
 * Hands out one shared material per finish and colour: fittingMaterial looks the pair up in a map
 * kept for the run, and make fills the entry on first use.
 */
#include "content/store/fitting_materials.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace Vellmora::content {

namespace {

std::uint32_t keyOf(engine::Color c) {
    // Clamps, then rounds to one of 256 steps: 0.5 becomes 128. Colours that round alike share a
    // material, which keeps the first one's colour.
    const auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

engine::MaterialPtr make(Finish finish, engine::Color color) {
    if (finish == Finish::Lit) return std::make_shared<engine::Material>("Unlit", color);
    auto m = std::make_shared<engine::Material>("Standard", color);
    const float gloss = finish == Finish::Matte   ? 0.06f
                        : finish == Finish::Satin ? 0.3f
                        : finish == Finish::Gloss ? 0.7f
                                                  : 0.55f;
    m->setFloat("_Glossiness", gloss);
    m->enableKeyword("_EMISSION");
    m->setColor("_EmissionColor", engine::Color(0, 0, 0, 1));
    return m;
}

} // namespace

engine::MaterialPtr fittingMaterial(Finish finish, engine::Color color) {
    static std::map<std::pair<int, std::uint32_t>, engine::MaterialPtr> cache;
    // A new pair gets a null pointer here, filled just below. Changing the returned material
    // changes every piece that uses it.
    engine::MaterialPtr& m = cache[{static_cast<int>(finish), keyOf(color)}];
    if (!m) m = make(finish, color);
    return m;
}

} // namespace Vellmora::content
