#pragma once
// A small store for the buying, placing and layout tests: a ground with a walled room
// on it (a floor slab, wall faces tagged "Wall", an open doorway at the front, -z), the room's
// interior volume tagged "Shop", a player with a HUD probe, the game manager as a
// holder of the economy's settings (inactive), a delivery point, and the inventory
// manager with a catalogue of four small items and one product kind:
//
//   "Crate Shelf"  decoration, price 100, experience 0 (a 1 x 1.4 x 0.5 m box)
//   "Cabinet"      decoration, price 240, experience 3
//   "Sign Poster"  poster,     price 30,  experience 0 (0.6 x 0.8 m, 8 cm deep)
//   "Soap Box"     product box, price 40, experience 0
//   "Soap"         the product kind
//
// The inventory panel's containers are plain rects, the entries the game's own
// template. A restart (the store kept) rebuilds the same world.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/math/vec.h"
#include "game/core/game_enums.h"
#include "hud_probe.h"
#include "world_fixture.h"

namespace Vellmora {
class InventoryManager;
class EquipmentScript;
class ObjectPlacing;
class PlacementFitView;
} // namespace Vellmora

namespace testing_support {

struct PlacementWorldOptions {
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    /// Where the player stands (feet), and the point the eye looks at.
    engine::Vec3 feet{0, 0, -2.5f};
    engine::Vec3 lookAt{0, 0, 0};
    /// Money and experience the store holds before the world is built.
    int money = 1000;
    int experience = 1;
    /// Called after every save with the store as a disk would hold it then.
    std::function<void(const engine::PreferenceStore&)> onSave;
};

class PlacementWorld {
public:
    explicit PlacementWorld(PlacementWorldOptions options = {});

    static constexpr const char* kShelf = "Crate Shelf";
    static constexpr const char* kCabinet = "Cabinet";
    static constexpr const char* kPoster = "Sign Poster";
    static constexpr const char* kBox = "Soap Box";
    static constexpr const char* kProduct = "Soap";
    static constexpr engine::Vec3 kDeliveryPoint{10, 0, -10};
    /// Inner faces of the room's walls, and the doorway's half width.
    static constexpr float kInner = 4.0f;
    static constexpr float kDoorHalf = 1.0f;
    /// The top of the store's floor slab (the ground outside is at 0).
    static constexpr float kFloorTop = 0.08f;

    WorldFixture& f() { return *fixture_; }
    engine::Scene& scene() { return fixture_->scene(); }
    Vellmora::InventoryManager& inventory() { return *inventory_; }
    Vellmora::AdvancedGameManager& gm() { return *gm_; }
    Vellmora::PlacementFitView& fitView() { return *fitView_; }
    PlayerParts& player() { return player_; }
    std::string banner() const { return hud_.bannerText(); }
    engine::GameObject* shopVolume() { return shopVolume_; }
    engine::GameObject* locatingInfo() { return locatingInfo_; }

    /// The panel entry of an item (none when the panel has none).
    Vellmora::EquipmentScript* entry(const std::string& name);
    /// Storage count as the store holds it.
    int stored(const std::string& name);
    void setStored(const std::string& name, int count);
    /// Turns the eye to look at `point`.
    void look(engine::Vec3 point);
    /// Takes an item out of storage, as a click on its storage entry does.
    void use(const std::string& name);
    /// The hologram being placed, and its placement component.
    engine::GameObject* hologram();
    Vellmora::ObjectPlacing* placing();
    Vellmora::Mode mode() const;
    /// Fittings of this name standing in the store (not holograms).
    int standing(const std::string& name);
    /// Restarts the scene as the game's restart does, keeping the store.
    void restart();

private:
    void build(engine::Scene& s);

    PlacementWorldOptions options_;
    std::unique_ptr<WorldFixture> fixture_;
    HudProbe hud_;
    PlayerParts player_;
    Vellmora::InventoryManager* inventory_ = nullptr;
    Vellmora::AdvancedGameManager* gm_ = nullptr;
    Vellmora::PlacementFitView* fitView_ = nullptr;
    engine::GameObject* shopVolume_ = nullptr;
    engine::GameObject* locatingInfo_ = nullptr;
    bool built_ = false;
};

} // namespace testing_support
