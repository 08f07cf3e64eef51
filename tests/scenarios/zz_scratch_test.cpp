/*
 * Plays one continuous run through the headless game: rent the shop, open and close the store,
 * stock it and open it again from beside a box. The bot drives the same game that the printouts
 * read, so each step starts from the state the previous one left. Step results are printed as
 * verdict number and detail, with no expectations on them, so a step that doesn't succeed doesn't
 * stop the run.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/headless_game.h"
#include "app/autopilot/autopilot.h"
#include "app/autopilot/steps.h"
#include "engine/core/game_object.h"
#include "game/core/advanced_game_manager.h"
#include "game/world/shop_script.h"
using namespace app::autopilot;
TEST(Scratch, Sign) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    game.runSeconds(2.5);
    Bot bot(game, false);
    // Captures the game by reference, so each call shows the player's position and the manager's
    // mode at that moment.
    auto pr=[&](const char* w){auto p=game.playerPosition(); std::printf("%s: player %.2f %.2f %.2f mode %d\n", w, p.x,p.y,p.z,(int)Vellmora::AdvancedGameManager::Instance->CurrentMode);};
    auto r = rentTheShop(bot, "X"); std::printf("rent %d %s\n", (int)r.verdict, r.detail.c_str());
    const auto* sign = game.get<Vellmora::HangingSignScript>();
    auto sp = sign->gameObject().transform().position();
    std::printf("sign %s at %.2f %.2f %.2f\n", sign->gameObject().name().c_str(), sp.x, sp.y, sp.z);
    pr("after rent");
    r = setStoreOpen(bot, true); std::printf("open %d %s\n", (int)r.verdict, r.detail.c_str());
    r = enterTheStore(bot); std::printf("enter %d %s\n", (int)r.verdict, r.detail.c_str()); pr("in store");
    r = setStoreOpen(bot, false); std::printf("close from inside %d %s\n", (int)r.verdict, r.detail.c_str()); pr("after");
    r = openTheCatalogue(bot); buy(bot, "Water Box"); closeTheInventory(bot);
    r = takeOutOfStorage(bot, "Water Box"); std::printf("takeout %d %s\n", (int)r.verdict, r.detail.c_str());
    // Listed after the takeout, so that the box just brought out can be among them.
    auto boxes = boxesLyingAbout(bot);
    r = pickUpBox(bot, boxes.at(0)); std::printf("pick %d %s\n", (int)r.verdict, r.detail.c_str()); pr("at box");
    r = setStoreOpen(bot, true); std::printf("open from alley %d %s\n", (int)r.verdict, r.detail.c_str()); pr("after");
}
