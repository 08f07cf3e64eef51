#pragma once
// The first steps of a new game as a player takes them, with keys and mouse or with
// the thumbs on a touch screen: from where the player wakes, straight on to the edge
// of the pavement in front of the shop, then turning left bit by bit until the
// crosshair's prompt offers the rent.
#include <string>

#include "app/headless_game.h"
#include "content/town/town_plan.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"
#include "game/player/hero_player_script.h"

namespace testing_support {

inline constexpr const char* kRentPrompt = "Store premises\n(E) Rent";

/// Walks up to the pavement's edge; false when the player never got there.
inline bool walkToThePavementEdge(app::HeadlessGame& game) {
    auto* player = game.get<Vellmora::HeroPlayerScript>();
    if (!player) return false;
    auto z = [&] { return player->transform().position().z; };
    const float edge = Vellmora::town::kForecourt.minZ;
    for (int i = 0; i < 60 && z() < edge - 0.3f; ++i) {
        game.holdKey(engine::KeyCode::W, 3);
        game.step(12);
    }
    return z() > edge - 0.6f && z() < edge;
}

/// Turns left until the prompt reads `prompt`; false when it never does.
inline bool turnUntilPrompt(app::HeadlessGame& game, const std::string& prompt) {
    for (int i = 0; i < 120; ++i) {
        game.moveMouse({-3, 0});
        game.step(2);
        if (game.text("Text_Info") == prompt) return true;
    }
    return false;
}

// ---- touch: the stick under the left thumb, the look pad under the right ----

/// The stick's resting centre on a 1280x720 screen (pixels, origin bottom left).
inline constexpr engine::Vec2 kStickAt{200, 187};
/// A point of the look pad clear of every button.
inline constexpr engine::Vec2 kLookPadAt{760, 420};

inline void finger(app::HeadlessGame& game, engine::InputEvent::Type type, int id,
                   engine::Vec2 at) {
    game.input().finger(type, id, at);
    game.step(1);
}

/// Pushes the stick forward in short strokes up to the pavement's edge.
inline bool walkToThePavementEdgeByTouch(app::HeadlessGame& game) {
    using T = engine::InputEvent::Type;
    auto* player = game.get<Vellmora::HeroPlayerScript>();
    if (!player) return false;
    auto z = [&] { return player->transform().position().z; };
    const float edge = Vellmora::town::kForecourt.minZ;
    for (int i = 0; i < 60 && z() < edge - 0.3f; ++i) {
        finger(game, T::FingerDown, 1, kStickAt);
        finger(game, T::FingerMove, 1, kStickAt + engine::Vec2{0, 90});
        game.step(2);
        finger(game, T::FingerUp, 1, kStickAt + engine::Vec2{0, 90});
        game.step(12);
    }
    return z() > edge - 0.6f && z() < edge;
}

/// Drags the look pad to the left (the view turns left) until the prompt reads
/// `prompt`, then rests the finger before lifting it, so that the view does not
/// glide on.
inline bool turnUntilPromptByTouch(app::HeadlessGame& game, const std::string& prompt) {
    using T = engine::InputEvent::Type;
    engine::Vec2 at = kLookPadAt;
    finger(game, T::FingerDown, 2, at);
    bool found = false;
    for (int i = 0; i < 200 && !found; ++i) {
        at.x -= 2;
        finger(game, T::FingerMove, 2, at);
        found = game.text("Text_Info") == prompt;
    }
    game.step(4);
    finger(game, T::FingerUp, 2, at);
    return found;
}

} // namespace testing_support
