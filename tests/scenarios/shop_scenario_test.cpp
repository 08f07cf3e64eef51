// The shop through the whole game, played as the player: walking up to the store's keys
// to rent and name it, flipping its sign, the tool panel with the staff, and crossing
// the road to meet the seller.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/key_code.h"
#include "engine/ui/text.h"
#include "game/core/advanced_game_manager.h"
#include "game/people/speech.h"
#include "game/player/fps_hand_rotator.h"
#include "game/ui/game_canvas.h"
#include "game/world/shop_script.h"

using namespace Vellmora;

namespace {

/// A new game in the gameplay scene, past its start-up sequence.
struct Game {
    // Two games built on one store act as a restart: what the first saved is what the second
    // loads. Called with no argument, the store is null and the test reads saved values through
    // game.store() instead.
    explicit Game(std::shared_ptr<engine::PreferenceStore> store = nullptr)
        : game(app::HeadlessGameOptions{.store = std::move(store),
                                        .start = app::StartAt::Gameplay}) {
        game.runSeconds(2.5);
    }
    /// Why the whole game cannot run this yet, or empty.
    std::string missing() {
        // Stops at the first part not found, so its name is what the failed assertion prints. The
        // tests call this before anything else because banner() and the mode checks dereference
        // these Instance pointers without a null check.
        if (!game.get<ShopScript>()) return "the town's store premises";
        if (!AdvancedGameManager::Instance) return "the game manager";
        if (!GameCanvas::Instance || !game.find("Text_Money")) return "the HUD";
        return {};
    }
    /// Walks up to the object, aims at it and interacts, then waits out the shared
    /// cooldown of interactions.
    void interact(const char* name) {
        // A failed ASSERT here leaves only this helper: the failure is recorded, but the calling
        // test goes on to its next line.
        ASSERT_TRUE(game.walkTo(name)) << name;
        ASSERT_TRUE(game.interact(name)) << name;
        game.runSeconds(0.6);
    }
    // Gives an empty string when the panel is absent, hidden or has no text, so comparing with the
    // expected words also proves that the panel is showing.
    std::string banner() {
        engine::GameObject* panel = GameCanvas::Instance->Panel_WarningPanel.get();
        if (!panel || !panel->activeInHierarchy()) return {};
        auto* t = panel->getComponentInChildren<engine::ui::Text>();
        return t ? t->text : std::string();
    }
    app::HeadlessGame game;
};

// A macro rather than a function, because ASSERT_EQ returns from the function it stands in: here
// it must end the test itself before a missing part is used.
#define ASSERT_THE_GAME_IS_WHOLE(g) ASSERT_EQ((g).missing(), "") << "the game lacks a part"

TEST(ShopScenario, RentNameAndColourTheStoreThenFindItSoAfterARestart) {
    auto save = std::shared_ptr<engine::PreferenceStore>(engine::makeMemoryStore());
    {
        // The inner block destroys the first game before the second is made, while `save` outlives
        // both.
        Game g(save);
        ASSERT_THE_GAME_IS_WHOLE(g);
        EXPECT_EQ(g.game.text("Text_ShopSign"), "FOR RENT: $350");
        // The name comes from the object that carries ShopScript, so the test doesn't depend on
        // what the scene calls it.
        g.interact(g.game.get<ShopScript>()->gameObject().name().c_str());
        ASSERT_TRUE(g.game.find("Panel_ShopName"));
        ASSERT_TRUE(g.game.typeInto("InputField_ShopName", "Corner Market"));
        // The sign already shows the typed name, before the confirm button is pressed.
        EXPECT_EQ(g.game.text("Text_ShopSign"), "Corner Market");
        ASSERT_TRUE(g.game.pressButton("Button_Color_Green"));
        ASSERT_TRUE(g.game.pressButton("Button_ShopName_Confirm"));
        g.game.step(2);
        EXPECT_FALSE(g.game.find("Panel_ShopName"));
        // The $350 on the sign has been paid once: a second charge would leave 300.
        EXPECT_EQ(g.game.text("Text_Money"), "650");
        EXPECT_EQ(g.game.text("Text_Experience"), "2");
        EXPECT_EQ(save->getInt("IsRented1", 0), 1);
        EXPECT_EQ(save->getString("ShopName1", ""), "Corner Market");
        EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::Free);
    }
    Game again(save);
    ASSERT_THE_GAME_IS_WHOLE(again);
    EXPECT_EQ(again.game.text("Text_ShopSign"), "Corner Market");
    EXPECT_FALSE(again.game.find("ShopKeys")) << "the keys went with the rental";
    EXPECT_EQ(again.game.text("Text_Money"), "650");
}

TEST(ShopScenario, TheHangingSignOpensAndClosesTheStore) {
    Game g;
    ASSERT_THE_GAME_IS_WHOLE(g);
    auto* sign = g.game.get<HangingSignScript>();
    ASSERT_NE(sign, nullptr);
    const std::string name = sign->gameObject().name();
    EXPECT_FALSE(AdvancedGameManager::Instance->isShopOpen)
        << "a store with a hanging sign starts closed";
    // Uses the game's own interact, without the helper's 0.6 second wait, so that the banner is
    // read straight after the sign is flipped. The wait then comes by hand before the second flip.
    ASSERT_TRUE(g.game.walkTo(name));
    ASSERT_TRUE(g.game.interact(name));
    EXPECT_TRUE(AdvancedGameManager::Instance->isShopOpen);
    EXPECT_EQ(g.banner(), "Store is Open!");
    g.game.runSeconds(0.6);
    ASSERT_TRUE(g.game.interact(name));
    EXPECT_FALSE(AdvancedGameManager::Instance->isShopOpen);
    EXPECT_EQ(g.banner(), "Store is Closed!");
}

TEST(ShopScenario, TheToolPanelPicksToolsAndHiresTheStaff) {
    Game g;
    ASSERT_THE_GAME_IS_WHOLE(g);
    g.game.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(g.game.find("Panel_MechanicSelection"));
    EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::InMechanicSelecting);
    EXPECT_EQ(g.game.text("Text_Cashier_Salary"), "Salary:$5");

    ASSERT_TRUE(g.game.pressButton("Button_Hire_Cashier"));
    EXPECT_TRUE(g.game.find("Cashier"));
    EXPECT_EQ(g.game.store().getInt("cashierHired", 0), 1);
    ASSERT_TRUE(g.game.pressButton("Button_Hire_Cashier_Remover"));
    EXPECT_FALSE(g.game.find("Cashier"));
    // The fallback is the opposite of the expected value, here 1 against 0, so a key that was
    // never written fails the check instead of passing by default.
    EXPECT_EQ(g.game.store().getInt("cashierHired", 1), 0);
    ASSERT_TRUE(g.game.pressButton("Button_Hire_Cleaner"));
    EXPECT_TRUE(g.game.find("Cleaner"));

    ASSERT_TRUE(g.game.pressButton("Button_Clean"));
    EXPECT_FALSE(g.game.find("Panel_MechanicSelection"));
    EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::Free);
    EXPECT_EQ(FPSHandRotator::CurrentHand(), Hand_Type::Clean);

    g.game.tapKey(engine::KeyCode::Tab);
    ASSERT_TRUE(g.game.pressButton("Button_Build"));
    EXPECT_EQ(FPSHandRotator::CurrentHand(), Hand_Type::Build);
    // Unlike Clean, choosing Build leaves the selecting mode on, and it takes another Tab to
    // return to Free.
    EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::InMechanicSelecting);
    g.game.tapKey(engine::KeyCode::Tab);
    EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::Free);
}

TEST(ShopScenario, TheSellerIntroducesHerselfThenOpensHerShop) {
    Game g;
    ASSERT_THE_GAME_IS_WHOLE(g);
    auto* seller = g.game.get<SellerScript>();
    ASSERT_NE(seller, nullptr);
    const std::string name = seller->gameObject().name();
    // Across the road to her (the speech closes once the player is more than 6 away).
    ASSERT_TRUE(g.game.walkTo(name));
    // A copy, so the loop keeps its own lines whatever the conversation does to the seller's list.
    const auto lines = seller->MeetingConversations;
    for (const std::string& line : lines) {
        g.interact(name.c_str());
        // Allows 0.02 seconds a character plus 0.1 for the whole line to appear: 50 characters get
        // 1.1 seconds, on top of the 0.6 already spent in interact.
        g.game.runSeconds(0.02 * static_cast<double>(line.size()) + 0.1);
        EXPECT_EQ(g.game.text("Text_SpeechText"), line);
        EXPECT_EQ(g.game.text("Text_Speaker"), seller->Name);
    }
    EXPECT_EQ(g.game.store().getInt("Meet_Before_Seller", 0), 1);
    // With every introduction line heard and the meeting saved, the next interaction opens her
    // list instead of speaking.
    g.interact(name.c_str());
    EXPECT_EQ(AdvancedGameManager::Instance->CurrentMode, Mode::InSellerList);
}

} // namespace
