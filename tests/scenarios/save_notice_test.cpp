// What the save has to say reaches the player on screen, once: a save that could not
// be read on the main menu, saving that fails and works again during play.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/save/sqlite_store.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/temp_dir.h"

namespace {

bool showing(app::HeadlessGame& game, const std::string& words) {
    return game.find("Panel_SaveNotice") &&
           game.text("Text_SaveNotice").find(words) != std::string::npos;
}

void enterTown(app::HeadlessGame& game) {
    ASSERT_TRUE(game.pressButton("ButtonPlay"));
    ASSERT_TRUE(game.runUntil([&] { return game.find("ButtonStart") != nullptr; }, 600));
    ASSERT_TRUE(game.pressButton("ButtonStart"));
    ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 60));
    game.step(2);
}

TEST(SaveNotice, ADamagedSaveIsToldOnTheMenuOnce) {
    testsupport::TempDir dir;
    const std::string path = dir.file("save.sqlite3");
    testsupport::writeFile(path, "not a save at all");
    std::string moved;
    app::HeadlessGameOptions o;
    o.store = std::shared_ptr<engine::PreferenceStore>(engine::openSqliteStore(path, &moved));
    ASSERT_FALSE(moved.empty());
    app::HeadlessGame game(o);
    game.step(2);
    ASSERT_TRUE(showing(game, "could not be read")) << game.text("Text_SaveNotice");
    EXPECT_TRUE(showing(game, moved)) << "the player is told where the old save is";

    ASSERT_TRUE(game.runUntil([&] { return !game.find("Panel_SaveNotice"); }, 60 * 25))
        << "a notice goes away by itself";
    enterTown(game);
    game.runSeconds(1);
    EXPECT_EQ(game.find("Panel_SaveNotice"), nullptr) << "told once, not again in the town";
}

// Another program holds the save's write lock while the player changes a setting in
// the pause menu: the HUD says that saving fails; once the lock goes, that it works
// again, and the setting is on disk.
TEST(SaveNotice, SavingThatFailsAndRecoversIsToldOnTheHud) {
    testsupport::TempDir dir;
    const std::string path = dir.file("save.sqlite3");
    engine::SqliteStoreOptions options;
    options.busyTimeoutMs = 0;
    options.retryDelayMs = 5;
    options.maxRetryDelayMs = 20;
    float chosen = 0;
    {
        app::HeadlessGameOptions o;
        o.store = std::shared_ptr<engine::PreferenceStore>(engine::openSqliteStore(path, options));
        app::HeadlessGame game(o);
        game.step(1);
        enterTown(game);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        game.tapKey(engine::KeyCode::Escape);
        ASSERT_TRUE(game.pressButton("Button_Settings"));
        game.step(2);
        engine::GameObject* slider = game.find("Slider_Mouse");
        ASSERT_NE(slider, nullptr);
        const engine::ui::Rect track =
            slider->getComponent<engine::ui::RectTransform>()->screenRect();
        game.clickAt({track.x + track.width * 0.8f, track.center().y});
        chosen = game.store().getFloat("MouseSensivity", -1);
        ASSERT_GT(chosen, 1.0f);
        ASSERT_TRUE(game.runUntil([&] { return showing(game, "Saving is failing"); }, 120))
            << game.text("Text_SaveNotice");

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_TRUE(game.pressButton("Button_SaveNoticeOk"));
        ASSERT_TRUE(game.runUntil([&] { return showing(game, "Saving works again"); }, 120))
            << game.text("Text_SaveNotice");
    }
    EXPECT_EQ(engine::openSqliteStore(path)->getFloat("MouseSensivity", -1), chosen);
}

} // namespace
