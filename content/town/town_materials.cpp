/*
 * Makes the town's materials on demand and keeps them for reuse. A request is looked up by
 * surface, colour and pattern; on a miss, make chooses the shader and its settings, applyPattern
 * adds the pattern, and the result is stored. Callers with the same key share one object, so
 * changing a returned material changes it everywhere it is used.
 */
#include "content/town/town_materials.h"

#include <memory>

namespace Vellmora::town {

namespace {

engine::MaterialPtr make(Surface surface, engine::Color color) {
    std::shared_ptr<engine::Material> m;
    // There is no default: a new Surface needs its own case, or m stays null and get dereferences
    // it.
    switch (surface) {
    case Surface::Matte:
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.06f);
        break;
    case Surface::Satin:
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.3f);
        break;
    case Surface::Metal:
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.55f);
        break;
    case Surface::Glass:
        // Forces full alpha, so a see-through palette colour still gives an opaque pane.
        m = std::make_shared<engine::Material>("Standard", color.withAlpha(1.0f));
        m->setFloat("_Glossiness", 0.9f);
        break;
    case Surface::ClearGlass:
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.9f);
        m->transparent = true;
        break;
    case Surface::Glow:
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.3f);
        m->enableKeyword("_EMISSION");
        m->setColor("_EmissionColor", color * 0.35f);
        break;
    case Surface::Interior:
        // Daylight bouncing in through the windows: it fades with the ambient light,
        // so that an empty room is dark at night unless a lamp lights it.
        m = std::make_shared<engine::Material>("Standard", color);
        m->setFloat("_Glossiness", 0.12f);
        m->setFloat("_Bounce", 0.6f);
        break;
    case Surface::Water:
        m = std::make_shared<engine::Material>("Water", color);
        m->setFloat("_Glossiness", 0.9f);
        break;
    }
    return m;
}

} // namespace

engine::MaterialPtr TownMaterials::get(Surface surface, engine::Color color, Pattern pattern) {
    // Colours must match exactly; a slightly different shade gets a material of its own.
    for (const Entry& e : entries_)
        if (e.surface == surface && e.color == color && e.pattern == pattern) return e.material;
    engine::MaterialPtr m = make(surface, color);
    applyPattern(*m, pattern);
    entries_.push_back({surface, color, pattern, std::move(m)});
    // m was moved from above, so the stored entry supplies the result.
    return entries_.back().material;
}

} // namespace Vellmora::town
