#pragma once
// The panel that shows what the save has to tell the player, for the menu and the HUD.
#include "engine/core/transform.h"
#include "engine/math/vec.h"

namespace Vellmora {
class SaveNoticeBanner;
}

namespace Vellmora::content {

/// A notice panel `width` canvas units wide under `parent` at `anchor` + `pos`, hidden
/// until the save has something to say, with its SaveNoticeBanner on an always-active
/// holder.
SaveNoticeBanner& buildSaveNotice(engine::Transform& parent, engine::Vec2 anchor, engine::Vec2 pos,
                                  float width);

} // namespace Vellmora::content
