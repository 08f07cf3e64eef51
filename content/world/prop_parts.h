#pragma once
// The props of the town the player acts on, one builder per kind, and the pieces they
// share (solid shapes, decal pictures, the progress ring of a job).
#include <string>

#include "engine/core/scene.h"
#include "engine/math/vec.h"
#include "engine/render/texture.h"

namespace engine::ui {
class Image;
}

namespace Vellmora {
class ItemScript;
}

namespace Vellmora::content::props {

/// A door leaf runs from its hinge along the hinge's +x and swings inwards (away from
/// the side the hinge faces) when it opens.
inline constexpr float kDoorThickness = 0.06f;
/// Degrees the leaf turns when open, and how long the swing takes.
inline constexpr float kDoorOpenAngle = 95.0f;
inline constexpr float kDoorSwingSeconds = 0.8f;

/// "Bin_3" and the like. (Written out: GCC 12 at -O3 warns falsely on "B" + to_string(i).)
std::string indexed(const char* base, int i);

/// A visible box (no collider) of `size` centred at `center` under `parent`.
engine::GameObject& addBlock(engine::Scene& scene, engine::Transform& parent, std::string name,
                             engine::Vec3 center, engine::Vec3 size, engine::Color color);
/// A root object placed where `anchor` is (its world position and yaw).
engine::GameObject& createAt(engine::Scene& scene, std::string name,
                             const engine::GameObject& anchor, engine::Vec3 offset = {});

/// Pictures drawn once per run.
engine::SpritePtr ringSprite();
engine::SpritePtr crackSprite();
engine::SpritePtr stainSprite(engine::Color tint, int seed);

/// The progress ring of a hold-to-maintain job: a small canvas of its own under the
/// job (so that copies of a template get their own), a radial fill around the
/// crosshair, hidden until the player works on the job. Sets `item.imageToFill`.
engine::ui::Image& addJobRing(engine::Scene& scene, engine::GameObject& job, ItemScript& item);

/// A swinging door with its frame-less leaf "Leaf" at the hinge `anchor`.
engine::GameObject& buildDoor(engine::Scene& scene, const engine::GameObject& anchor,
                              std::string name, engine::Color color, engine::Vec2 size);
/// A bin whose lid opens when the player comes near and which swallows thrown boxes.
engine::GameObject& buildBin(engine::Scene& scene, const engine::GameObject& spot, int index);
/// A loose box to carry and throw; tracked so that one thrown away stays gone.
engine::GameObject& buildLooseBox(engine::Scene& scene, const engine::GameObject& spot, int index);
/// A money bag paying `amount`; `trackedId` empty: it comes back after a restart.
engine::GameObject& buildMoneyBag(engine::Scene& scene, const engine::GameObject& spot, int index,
                                  int amount, const std::string& trackedId);
/// An old paper pinned to a post, with a note that shows when it is read.
engine::GameObject& buildOldPaper(engine::Scene& scene, const engine::GameObject& spot, int index,
                                  const std::string& note);
/// A broken fence section to repair with the hammer.
engine::GameObject& buildRepairJob(engine::Scene& scene, const engine::GameObject& spot, int index);
/// A dirt template (inactive, outside the scene) to clean with the broom.
engine::GameObject& buildDirtTemplate(engine::Scene& scene, std::string name, engine::Color tint,
                                      int seed);
/// The player's bed.
engine::GameObject& buildBed(engine::Scene& scene, const engine::GameObject& spot);

} // namespace Vellmora::content::props
