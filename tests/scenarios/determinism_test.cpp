// The same seed and the same input give the same game, frame for frame.
#include <gtest/gtest.h>

#include <vector>

#include "app/headless_game.h"

namespace {

std::vector<std::uint64_t> playScript(std::uint64_t seed, bool walk = true) {
    app::HeadlessGameOptions o;
    o.seed = seed;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    std::vector<std::uint64_t> hashes;
    game.step(30);
    hashes.push_back(game.stateHash());
    if (walk) game.pressKey(engine::KeyCode::W);
    for (int i = 0; i < 20; ++i) {
        game.moveMouse({3, -1});
        game.step(3);
    }
    game.releaseKey(engine::KeyCode::W);
    hashes.push_back(game.stateHash());
    game.tapKey(engine::KeyCode::E);
    game.holdKey(engine::KeyCode::LeftShift, 30);
    game.runSeconds(5);
    hashes.push_back(game.stateHash());
    return hashes;
}

TEST(Determinism, SameSeedAndInputGiveTheSameGame) {
    const auto a = playScript(11);
    const auto b = playScript(11);
    EXPECT_EQ(a, b);
    // The hash does see the game: the same seed without walking ends elsewhere.
    const auto c = playScript(11, false);
    EXPECT_EQ(a.front(), c.front());
    EXPECT_NE(a.back(), c.back());
}

} // namespace
