// Working the register as the player does: standing in the counter's volume and
// clicking the products, the keypad's keys and the banknotes in the drawer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/checkout_counter.h"
#include "../support/hud_probe.h"
#include "../support/world_fixture.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/render/camera.h"

using namespace Vellmora;
using testing_support::FixtureCustomer;
using testing_support::label;
using testing_support::PlayerParts;
using testing_support::WorldFixture;

namespace {

struct Till {
    PlayerParts p;
    CashRegister* reg = nullptr;
    FixtureCustomer* customer = nullptr;
    AudioManager* sounds = nullptr;
    std::vector<engine::Ref<engine::GameObject>> basket;
    std::unique_ptr<WorldFixture> f;

    Till() {
        f = std::make_unique<WorldFixture>([&](engine::Scene& s) {
            testing_support::addAudioManager(s);
            testing_support::addBindings(s).givingChangeOption = GivingChangeOption::Both;
            testing_support::placedList(s);
            reg = &testing_support::placeRegister(s, {});
            // Where the cashier stands, in the counter's volume.
            p = testing_support::addPlayer(s, reg->pointPlayerStand->transform().position() +
                                                  engine::Vec3{0, 0.02f, 0});
            p.hero->LayersToCheck = engine::LayerMask::all().without(engine::Layers::IgnoreRaycast);
            engine::GameObject& c = s.createObject("Customer");
            customer = &c.addComponent<FixtureCustomer>();
            customer->pay = 20;
            basket.emplace_back(testing_support::takenProduct(s, c, "Milk", 6, 0));
            basket.emplace_back(testing_support::takenProduct(s, c, "Jam", 8, 0));
        });
        f->frames(3);
        sounds = AudioManager::Instance.get();
    }

    /// Looks at the object and clicks it, a moment after the last click.
    void click(const engine::GameObject& g) {
        f->seconds(0.3);
        const engine::Vec3 at = g.transform().position() + engine::Vec3{0, 0.02f, 0};
        testing_support::lookAt(p, at);
        const engine::Vec3 onScreen = engine::Camera::main()->worldToScreenPoint(at);
        f->input->movePointer({onScreen.x, onScreen.y});
        f->tap(engine::KeyCode::Mouse0);
    }
    /// A part of the register by name, wherever it lies under it.
    const engine::GameObject& part(const std::string& name) {
        if (const engine::GameObject* g = under(reg->transform(), name)) return *g;
        ADD_FAILURE() << "no " << name;
        return reg->gameObject();
    }
    static const engine::GameObject* under(const engine::Transform& t, const std::string& name) {
        for (const engine::Transform* c : t.children()) {
            if (c->gameObject().name() == name) return &c->gameObject();
            if (const engine::GameObject* g = under(*c, name)) return g;
        }
        return nullptr;
    }
    /// The register's and the sale's sounds all silenced but `only`.
    void onlySound(ClipPtr only) {
        for (ClipPtr* c :
             {&sounds->audioClip_Beep, &sounds->audioClip_KeyboardPress,
              &sounds->audioClip_CashRegisterDone, &sounds->audioClip_CashRegisterError,
              &sounds->audioClip_Coin, &sounds->audioClip_Experience})
            *c = nullptr;
        sounds->audioClip_Banknotes.clear();
        sounds->audioClip_CashRegisterError = only;
        f->seconds(2); // what was playing ends
    }
    std::size_t voices() {
        return engine::AudioSystem::current()->withMixer(
            [](engine::Mixer& m) { return m.activeVoices(); });
    }
};

TEST(CheckoutClicks, ThePlayerScansKeysInTheChangeAndConfirmsAtTheCounter) {
    Till t;
    ASSERT_EQ(t.p.hero->currentCashRegister, t.reg) << "standing in the counter's volume";
    t.reg->PutProductsYouGrabbed(*t.customer, t.basket);

    t.click(*t.basket[0]);
    EXPECT_EQ(label(t.reg->Text_Total), "$6");
    t.click(*t.basket[0]); // still under the pointer, gliding away: scanned already
    EXPECT_EQ(label(t.reg->Text_Total), "$6");
    t.click(*t.basket[1]);
    EXPECT_EQ(label(t.reg->Text_Total), "$14");
    ASSERT_EQ(label(t.reg->Text_CustomerPaid), "$20");
    t.f->frames(1); // the drawer's banknotes wake

    t.click(t.part("Banknote 5"));
    EXPECT_EQ(label(t.reg->Text_Change), "$5");
    t.click(t.part("Key Delete"));
    t.click(t.part("Key Delete"));
    EXPECT_EQ(label(t.reg->Text_Change), "");
    t.click(t.part("Key 7"));
    EXPECT_EQ(label(t.reg->Text_Change), "$7");

    // Wrong change: the error sign, and the error sound.
    t.onlySound(t.sounds->audioClip_CashRegisterError);
    ASSERT_EQ(t.voices(), 0u);
    t.click(t.part("Key Confirm"));
    EXPECT_TRUE(t.reg->Sprite_Wrong->activeSelf());
    EXPECT_EQ(t.voices(), 1u) << "the error sound";
    t.f->seconds(1.1);

    t.click(t.part("Key Delete"));
    t.click(t.part("Key 6"));
    t.onlySound(nullptr);
    const int money = engine::Prefs::getInt("Money", 1000);
    t.click(t.part("Key Confirm"));
    EXPECT_EQ(engine::Prefs::getInt("Money", 1000), money + 14);
    EXPECT_TRUE(t.reg->Sprite_ShoppingDone->activeSelf());
    EXPECT_EQ(t.voices(), 0u) << "no error sound for the right change";
}

} // namespace
