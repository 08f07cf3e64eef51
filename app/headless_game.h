#pragma once
// The headless game: the whole game, the same scenes and code paths, driven frame
// by frame without a window, GPU or sound device. Whole-game tests and bots use it:
//
//   app::HeadlessGame game;                       // a fresh save, the main menu
//   game.pressButton("ButtonPlay");               // the menu's new-game button
//   game.runUntil([&] { return game.find("ButtonStart"); }, 600);
//   game.pressButton("ButtonStart");
//   game.runUntil([&] { return game.inGameplay(); }, 600);
//   EXPECT_EQ(game.text("Text_Money"), "1000");
//
// Frames are 1/60 s of game time. Input given now reaches the game in the next
// frame stepped. Keep this interface stable: scenario tests are written against it.
//
// Playing as the player (walkTo, face, interact) goes through the player's input only,
// on the scheme the game runs: the view turns with mouse movement or a drag on the
// look pad, walking holds W or pushes the on-screen stick, interacting taps E or the
// Interact button. Nothing moves or turns the player directly:
//
//   game.walkTo("MoneyBag_0");                     // along the town's paths
//   game.interact("MoneyBag_0");                   // aim the crosshair, press E
//   EXPECT_EQ(game.text("Text_Money"), "1250");
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/math/vec.h"
#include "engine/save/preference_store.h"
#include "game/core/game_enums.h"

namespace app {

class PlayerDriver;

enum class StartAt { MainMenu, Gameplay };

/// Fill the fields one by one (designated initializers that leave fields out trip
/// -Wmissing-field-initializers with GCC 12).
struct HeadlessGameOptions {
    /// The save; a fresh memory store when null.
    std::shared_ptr<engine::PreferenceStore> store;
    std::uint64_t seed = 1;
    Vellmora::ControllerType scheme = Vellmora::ControllerType::PC;
    StartAt start = StartAt::MainMenu;
    /// The answer about personalised ads the store holds when it has none: no, as for a
    /// player who answered on an earlier start, so that play begins at once. Empty: a
    /// first start, where the game asks before anything else.
    std::optional<bool> adConsent = false;
    /// Share of the house network's ad loads that are filled. A game driven for a
    /// whole-game test plays without full-screen ads breaking into its steps (0); a test
    /// of the ads asks for them (1), and empty keeps the game's own setting.
    std::optional<float> adFillRate = 0.0f;
    /// Draw with the offscreen renderer (software GL) so that screenshots can be taken.
    bool render = false;
    int width = 1280;
    int height = 720;
};

class HeadlessGame {
public:
    /// Thrown by a step past the frame limit (setFrameLimit), between two frames: a run
    /// of a set length ends wherever its player is.
    struct FrameLimitReached : std::exception {
        const char* what() const noexcept override { return "the run's length is over"; }
    };

    explicit HeadlessGame(HeadlessGameOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Scene& scene();
    engine::PreferenceStore& store() { return *store_; }
    std::shared_ptr<engine::PreferenceStore> sharedStore() const { return store_; }
    bool inGameplay();
    bool inMainMenu();
    Vellmora::ControllerType scheme() const { return scheme_; }

    // ---- time ----
    void step(int frames = 1);
    /// Frames stepped since the game was made.
    std::int64_t framesStepped() const { return frames_; }
    /// After `frames` frames in all, the next step throws FrameLimitReached; 0: no limit.
    void setFrameLimit(std::int64_t frames) { frameLimit_ = frames; }
    /// The longest simulation of one frame since the last reset, in seconds of this
    /// thread's processor time (so other programs on the machine do not count), and the
    /// frame it was.
    double slowestFrameSeconds() const { return slowestFrame_; }
    std::int64_t slowestFrameNumber() const { return slowestFrameNumber_; }
    void resetSlowestFrame() { slowestFrame_ = 0, slowestFrameNumber_ = -1; }
    /// Steps `seconds` worth of frames (60 a second, whatever the time scale).
    void runSeconds(double seconds);
    /// Steps until `condition` holds, at most `maxFrames`; returns whether it held.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);

    // ---- input ----
    engine::ScriptedInput& input() { return *input_; }
    void pressKey(engine::KeyCode key);
    void releaseKey(engine::KeyCode key);
    /// Press in the next frame, release in the one after; steps both frames.
    void tapKey(engine::KeyCode key);
    /// Holds the key for `frames` frames (stepping them), then releases it.
    void holdKey(engine::KeyCode key, int frames);
    /// Moves the mouse by `delta` pixels (y up) in the next frame.
    void moveMouse(engine::Vec2 delta);
    /// Presses and releases the left button at a screen point (pixels, origin bottom
    /// left); steps two frames.
    void clickAt(engine::Vec2 pixel);
    /// Clicks the active button on an object of this name (or its child), as the
    /// widget system would; false when there is none.
    bool pressButton(std::string_view name);
    /// Focuses the active text input of this name, types `text` and ends the edit.
    bool typeInto(std::string_view name, std::string_view text);

    // ---- playing as the player ----
    /// Walks to `point` (world metres; its height does not count) along the navigation
    /// path from where the player stands (a straight line where the town has none),
    /// turning towards each corner. True once the player stands still within
    /// `tolerance` metres of it; false when `maxFrames` run out first, when the player
    /// makes no headway for two seconds (a wall, a closed door, a panel holding play)
    /// or when there is no player.
    bool walkTo(engine::Vec3 point, float tolerance = 0.3f, int maxFrames = 3600);
    /// Walks up to the first active object of this name until the player stands still
    /// within `distance` metres (flat) of the point the crosshair would aim at.
    bool walkTo(std::string_view name, float distance = 1.0f, int maxFrames = 3600);
    /// Turns the view until the crosshair rests on the object: on its interactable
    /// when it has one (in reach), else on the middle of its colliders. False when that
    /// does not happen within `maxFrames`.
    bool face(std::string_view name, int maxFrames = 240);
    /// Turns the view until it looks at `point` (within a degree).
    bool face(engine::Vec3 point, int maxFrames = 240);
    /// Faces the object and interacts with it: taps E, or on the touch scheme the
    /// Interact button the HUD shows for it. False, without pressing, when the
    /// crosshair cannot be brought onto it. A hold-to-repair job wants the key held:
    /// face it and use holdKey.
    bool interact(std::string_view name);
    /// Where the player stands (feet), or the origin without a player.
    engine::Vec3 playerPosition();

    // ---- looking ----
    /// The first active object with this name in the active scene, else among the
    /// objects kept across scenes (the advertisements and their question).
    engine::GameObject* find(std::string_view name);
    /// The text a player sees on the object: a widget text or world text on it or its
    /// children; empty when there is none.
    std::string text(std::string_view name);
    template <class T> T* get() { return scene().findObjectOfType<T>(); }
    template <class T> std::vector<T*> all() { return scene().findObjectsOfType<T>(); }
    /// Writes a PNG of the last frame drawn (only with `render`).
    bool screenshot(const std::string& path);
    /// With `render`, whether the frames stepped are drawn (on at first). Stepping with
    /// drawing off is as quick as a headless run; step a few frames with it on again
    /// before a screenshot.
    void drawFrames(bool on) { engine_->setDrawing(on); }
    /// A hash of the game state that the same seed and input reproduce: every live
    /// object's name, activity and placement, and the store's contents.
    std::uint64_t stateHash();
    /// The bodies that wait for a later feature which this game has run into, by name
    /// ("InventoryManager::Buy"): a test that claims a feature checks that none of that
    /// feature's names is among them.
    std::vector<std::string> stubsReached() const;
    /// Whether one of them starts with `prefix`.
    bool reachedStub(std::string_view prefix) const;

private:
    void frame();

    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<engine::ScriptedInput> input_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<PlayerDriver> player_;
    Vellmora::ControllerType scheme_;
    std::int64_t frames_ = 0;
    std::int64_t frameLimit_ = 0;
    double slowestFrame_ = 0;
    std::int64_t slowestFrameNumber_ = -1;
};

} // namespace app
