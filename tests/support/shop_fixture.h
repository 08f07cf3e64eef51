#pragma once
// A test fixture that runs the shop world (shop_world.h) in an engine with widgets,
// animation, sound (no device), physics and the null renderer. reload() builds the
// scene again on the same save, as a restart of the game scene does.
#include <gtest/gtest.h>

#include "engine/animation/animation_module.h"
#include "engine/audio/audio_module.h"
#include "engine/navigation/navigation_module.h"
#include "engine/physics/physics_module.h"
#include "engine/platform/platform_module.h"
#include "engine/ui/ui_module.h"
#include "engine_fixture.h"
#include "game/world/shop_notice.h"
#include "shop_world.h"

namespace testing_support {

class ShopFixture : public ::testing::Test {
protected:
    ShopFixture() {
        f.eng->setScreenSize(1920, 1080);
        engine::ui::installUi(*f.eng);
        engine::installNullRenderer(*f.eng);
        engine::installPhysics(*f.eng);
        engine::installNavigation(*f.eng);
        engine::installAnimation(*f.eng);
        engine::installAudio(*f.eng, false);
        f.extraBuild = [this](engine::Scene& s) { w = buildShopWorld(s, options); };
        Vellmora::ShopNotice::observer = [this](const std::string& text, bool positive) {
            w.shopNotices.emplace_back(text, positive);
        };
    }
    ~ShopFixture() override { Vellmora::ShopNotice::observer = nullptr; }

    /// Builds the world (again) and runs its first frame.
    void load() {
        f.eng->scenes().loadImmediately(0);
        f.frames(1);
    }
    void reload() { load(); }

    EngineFixture f;
    ShopWorldOptions options;
    ShopWorld w;
};

} // namespace testing_support
