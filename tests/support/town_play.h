#pragma once
// What a player does in the town, played through the headless game's verbs.
#include <string>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"

namespace testing_support {

/// A money bag the game remembers once collected, a short walk from where a new game
/// starts, and what it holds.
inline constexpr const char* kNearBag = "MoneyBag_6";
inline constexpr int kNearBagAmount = 150;

/// Walks up to the money bag and picks it up with the interact input; true when the
/// bag is gone.
inline bool collectBag(app::HeadlessGame& game, const char* bag = kNearBag) {
    if (!game.walkTo(bag) || !game.interact(bag)) return false;
    game.step(2);
    return game.find(bag) == nullptr;
}

/// Opens the store's door with the interact input and walks in to stand 1.5 m before
/// the middle of its floor, facing in; true once there. `middle` gets that middle (on
/// the ground).
inline bool stepIntoTheStore(app::HeadlessGame& game, engine::Vec3* middle = nullptr) {
    if (!game.walkTo("StoreDoor") || !game.interact("StoreDoor")) return false;
    game.runSeconds(0.6); // the shared cooldown of interactions
    const engine::GameObject* interior = game.find("Store interior");
    if (!interior) return false;
    const engine::Vec3 c = interior->transform().position();
    if (middle) *middle = {c.x, 0, c.z};
    return game.walkTo(engine::Vec3{c.x, 0, c.z - 1.5f}, 0.4f);
}

/// Takes an item out of storage as the player does: the tool panel (the tool key, or
/// the round Tools button by the right thumb on the touch scheme), the hammer, then the
/// item's entry.
inline bool takeOutOfStorage(app::HeadlessGame& game, const char* item, bool touch) {
    if (touch) {
        if (!game.pressButton("Button_Tools")) return false;
    } else {
        game.tapKey(engine::KeyCode::Tab);
    }
    game.step(2);
    if (!game.pressButton("Button_Build")) return false;
    game.step(2);
    const bool taken = game.pressButton(std::string("Entry ") + item);
    game.step(2);
    return taken;
}

} // namespace testing_support
