#pragma once
// Plays as the player through the input alone, for the headless game's verbs (walk to,
// face, interact). It reads what a player would see and know (where the body stands,
// where the view points, what the crosshair rests on, the town's walkable paths) and
// acts only as a player can: mouse movement or a drag on the look pad to turn, W or
// the on-screen stick to walk, S or letting go of the stick to stop, E or the
// Interact button to interact. It never moves or turns the player itself.
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/math/vec.h"
#include "game/core/game_enums.h"

namespace app {

namespace driver {
class Look;
class Legs;
} // namespace driver

class PlayerDriver {
public:
    /// `step` runs one frame of the game.
    PlayerDriver(engine::ScriptedInput& input, Vellmora::ControllerType scheme,
                 std::function<void()> step);
    ~PlayerDriver();
    PlayerDriver(const PlayerDriver&) = delete;
    PlayerDriver& operator=(const PlayerDriver&) = delete;

    /// Walks along the navigation path (a straight line when there is none) until
    /// `arrived(feet)` holds with the body at rest; false after `maxFrames`, when the
    /// body makes no headway for two seconds, or without a player.
    bool walk(engine::Vec3 goal, const std::function<bool(engine::Vec3 feet)>& arrived,
              int maxFrames);
    /// Turns the view until it looks at `point` (within a degree) or, when `target` is
    /// given, until the crosshair's interactable is the target's; false after
    /// `maxFrames` or when the view does not follow the look input.
    bool face(engine::Vec3 point, const engine::Ref<engine::GameObject>& target, int maxFrames);
    /// Presses and releases interact (E, or the touch scheme's Interact button while it
    /// is shown); false when the touch button is not there to press.
    bool pressInteract();

    /// Whether the crosshair's interactable is on `target` (or the target is on it).
    static bool targets(const engine::GameObject& target);
    /// Where to aim at an object: the middle of its solid colliders (of its children's
    /// when it has none of its own), or its position when there are none.
    static engine::Vec3 aimPoint(const engine::GameObject& target);

private:
    void frame();

    engine::ScriptedInput& input_;
    Vellmora::ControllerType scheme_;
    std::function<void()> step_;
    std::unique_ptr<driver::Look> look_;
    std::unique_ptr<driver::Legs> legs_;
};

} // namespace app
