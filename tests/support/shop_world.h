#pragma once
// A small gameplay world for the shop, tool panel and speech tests: a stand-in store
// (root, interior, the anchors the shop hangs its props on, a door with a leaf), the
// game manager, the HUD's shop-name, tool and speech panels with a notice banner and
// an inventory panel, a player with a camera look, a clock, the seller and the staff.
//
// The managers publish themselves here rather than in their own start-up, and the
// game manager and the clock are switched off, so that only the code under test
// decides what happens.
#include <string>
#include <utility>
#include <vector>

#include "content/scene_parts.h"
#include "engine/core/scene.h"
#include "game/core/game_enums.h"

namespace Vellmora {
class AdvancedGameManager;
class GameCanvas;
class HeroPlayerScript;
class CameraScript;
class DayNightManager;
class ShopScript;
class HangingSignScript;
class SellerScript;
class SpeechManager;
class MechanicSelectionManager;
} // namespace Vellmora

namespace engine::ui {
class Text;
}

namespace testing_support {

struct ShopWorldOptions {
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    /// The store-front anchors' +z points to the street (true) or into the store.
    bool anchorsFaceStreet = false;
    /// A door with its moving leaf, as the world's door builder makes it.
    bool door = true;
};

struct ShopWorld {
    Vellmora::content::TownAnchors town;
    Vellmora::content::HudRefs hudRefs;
    Vellmora::AdvancedGameManager* gm = nullptr;
    Vellmora::GameCanvas* hud = nullptr;
    engine::GameObject* banner = nullptr;
    engine::ui::Text* bannerText = nullptr;
    engine::GameObject* inventoryPanel = nullptr;
    engine::GameObject* player = nullptr;
    Vellmora::HeroPlayerScript* hero = nullptr;
    Vellmora::CameraScript* look = nullptr;
    Vellmora::DayNightManager* clock = nullptr;
    Vellmora::ShopScript* shop = nullptr;
    Vellmora::HangingSignScript* hangingSign = nullptr;
    Vellmora::SellerScript* seller = nullptr;
    Vellmora::SpeechManager* speech = nullptr;
    Vellmora::MechanicSelectionManager* tools = nullptr;
    Vellmora::content::StaffRefs staff;

    /// Money and experience as the store holds them and as the last refresh saw them.
    void setPlayer(int money, int experience);
    /// Whether the HUD's notice banner is built yet (it is another part's work): a
    /// probe notice is shown and taken down again.
    bool noticesBuilt();
    /// The banner's text, empty when hidden.
    std::string notice() const;
    /// Notices the shop raised since the world was built, in order (text, positive).
    std::vector<std::pair<std::string, bool>> shopNotices;
    /// Whether the game manager's economy is built yet (another part's work).
    bool economyBuilt();
};

/// Builds the world into `scene` (from a scene build function, or into a live scene).
ShopWorld buildShopWorld(engine::Scene& scene, const ShopWorldOptions& options = {});

} // namespace testing_support
