/*
 * Keeps a sprite renderer in the shared render registry from being enabled until it is disabled.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_registry.h"

namespace engine {

void SpriteRenderer::onEnable() { RenderRegistry::instance().add(*this); }
void SpriteRenderer::onDisable() { RenderRegistry::instance().remove(*this); }

} // namespace engine
