/*
 * Builds the game's set of clips in one of two forms and copies it into the audio manager. A
 * single assembly routine walks all the clip names and recipes, and the function passed to it
 * decides whether a recipe is run or replaced by zeros of a tabulated length. Each form is a
 * function-local static, built on first request and then shared by reference for the rest of the
 * process. The choice between them is made anew on each request, from the current audio system.
 */
#include "content/audio/game_sounds.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "content/audio/sound_library.h"
#include "engine/audio/audio_system.h"
#include "game/sound/audio_manager.h"

namespace Vellmora::content {

namespace {

using engine::AudioClipPtr;

/// Lengths of the recipes' clips in samples at 44100 Hz. A recipe that changes its
/// length changes its line here (the sound library's test names the line).
struct SilentLength {
    std::string_view name;
    std::size_t samples;
};
// Divide by 44100 for seconds: 88200 is 2 s and 48510 is 1.1 s. The names must match those passed
// in assemble exactly, including the variant number, as a clip without a line here comes out with
// no samples in the silent set.
constexpr SilentLength kSilentLengths[] = {
    {"door_open", 48510},
    {"door_close", 26460},
    {"cabinet_open", 24255},
    {"drawer_open", 26460},
    {"bin_open", 19845},
    {"bin_close", 17640},
    {"sign_flip", 22050},
    {"item_grab", 7938},
    {"breathing", 63945},
    {"jump", 13230},
    {"footstep_0", 9702},
    {"cleaning", 88200},
    {"building", 70560},
    {"locate", 11025},
    {"keyboard_press", 3969},
    {"beep", 5733},
    {"cash_register_done", 46305},
    {"cash_register_error", 22050},
    {"coin", 24255},
    {"objective_assigned", 39690},
    {"objective_completed", 59535},
    {"experience", 57330},
    {"hold_done", 26460},
    {"paper_crease_0", 18522},
    {"paper_crease_1", 15876},
    {"paper_crease_2", 21168},
    {"banknotes_0", 17640},
    {"banknotes_1", 17640},
    {"banknotes_2", 17640},
};

std::string numbered(const char* stem, int i) {
    std::string s(stem);
    s.append(std::to_string(i));
    return s;
}

/// The set built clip by clip: `clip(name, recipe)` gives each one.
template <class Clip> GameSounds assemble(Clip clip) {
    namespace s = sounds;
    // Recipes are passed as uncalled lambdas, so nothing is synthesized unless clip chooses to
    // call them. A new sound needs its field, a line here, a line in the length table and an entry
    // in all().
    GameSounds k;
    k.doorOpen = clip("door_open", [] { return s::doorOpen(); });
    k.doorClose = clip("door_close", [] { return s::doorClose(); });
    k.cabinetOpen = clip("cabinet_open", [] { return s::cabinetOpen(); });
    k.drawerOpen = clip("drawer_open", [] { return s::drawerOpen(); });
    k.binOpen = clip("bin_open", [] { return s::binOpen(); });
    k.binClose = clip("bin_close", [] { return s::binClose(); });
    k.signFlip = clip("sign_flip", [] { return s::signFlip(); });
    k.itemGrab = clip("item_grab", [] { return s::itemGrab(); });
    k.breathing = clip("breathing", [] { return s::breathing(); });
    k.jump = clip("jump", [] { return s::jump(); });
    // Just variant 0 is used, with the number written into the name by hand.
    k.footstep = clip("footstep_0", [] { return s::footstep(0); });
    k.cleaning = clip("cleaning", [] { return s::cleaning(); });
    k.building = clip("building", [] { return s::building(); });
    k.locate = clip("locate", [] { return s::locate(); });
    k.keyboardPress = clip("keyboard_press", [] { return s::keyboardPress(); });
    k.beep = clip("beep", [] { return s::beep(); });
    k.registerDone = clip("cash_register_done", [] { return s::cashRegisterDone(); });
    k.registerError = clip("cash_register_error", [] { return s::cashRegisterError(); });
    k.coin = clip("coin", [] { return s::coin(); });
    k.objectiveAssigned = clip("objective_assigned", [] { return s::objectiveAssigned(); });
    k.objectiveCompleted = clip("objective_completed", [] { return s::objectiveCompleted(); });
    k.experience = clip("experience", [] { return s::experience(); });
    k.holdDone = clip("hold_done", [] { return s::holdDone(); });
    // The variant counts come from the sound library. Raising one adds names such as
    // "paper_crease_3", which need their own lines in the length table.
    for (int i = 0; i < s::kPaperCreaseVariants; ++i)
        k.paper.push_back(clip(numbered("paper_crease_", i), [i] { return s::paperCrease(i); }));
    for (int i = 0; i < s::kBanknoteVariants; ++i)
        k.banknotes.push_back(clip(numbered("banknotes_", i), [i] { return s::banknotes(i); }));
    return k;
}

} // namespace

std::vector<AudioClipPtr> GameSounds::all() const {
    // The 23 single clips are listed by hand, then the variants follow, paper before banknotes.
    // Keep this in step with the struct's fields.
    std::vector<AudioClipPtr> out = {doorOpen,
                                     doorClose,
                                     cabinetOpen,
                                     drawerOpen,
                                     binOpen,
                                     binClose,
                                     signFlip,
                                     itemGrab,
                                     breathing,
                                     jump,
                                     footstep,
                                     cleaning,
                                     building,
                                     locate,
                                     keyboardPress,
                                     beep,
                                     registerDone,
                                     registerError,
                                     coin,
                                     objectiveAssigned,
                                     objectiveCompleted,
                                     experience,
                                     holdDone};
    out.insert(out.end(), paper.begin(), paper.end());
    out.insert(out.end(), banknotes.begin(), banknotes.end());
    return out;
}

std::size_t silentLength(const char* clipName) {
    // A string_view must not be built from a null pointer, so null becomes the empty name, which
    // matches no line and yields 0.
    const std::string_view name(clipName ? clipName : "");
    for (const SilentLength& l : kSilentLengths)
        if (l.name == name) return l.samples;
    return 0;
}

namespace {
// Set once and never cleared, for the whole process. It is atomic so that one thread may ask while
// another is requesting the sounds.
std::atomic<bool> gSynthesized{false};
} // namespace

const GameSounds& synthesizedSounds() {
    // Raised before the set is built, so synthesizedSoundsMade() can already answer true while the
    // first call is still synthesizing.
    gSynthesized = true;
    // The first caller pays for running every recipe; threads arriving meanwhile wait for the
    // static to finish. The name is ignored because the recipe makes the whole clip.
    static const GameSounds set =
        assemble([](const std::string&, auto recipe) -> AudioClipPtr { return recipe(); });
    return set;
}

bool synthesizedSoundsMade() {
    return gSynthesized;
}

const GameSounds& silentSounds() {
    // The mirror image of the synthesized set: the recipe is ignored, and the name alone gives
    // both the clip's name and its length. "beep", for example, becomes 5733 samples of 0.0f.
    static const GameSounds set = assemble([](const std::string& name, auto) -> AudioClipPtr {
        return engine::makeClip(name, std::vector<float>(silentLength(name.c_str()), 0.0f));
    });
    return set;
}

const GameSounds& gameSounds() {
    const engine::AudioSystem* audio = engine::AudioSystem::current();
    // No current audio system counts as no device and gives silence. Since nothing is remembered
    // here, a later call can return the other set once the current system changes.
    return audio && audio->hasDevice() ? synthesizedSounds() : silentSounds();
}

// signFlip and footstep are not handed over, as the audio manager has no part in them. The paper
// and banknote lists are replaced whole, so calling this again does not pile up variants.
void loadSounds(AudioManager& am, const GameSounds& k) {
    am.Door_Wooden_Open = k.doorOpen;
    am.Door_Close = k.doorClose;
    am.Item_Grab = k.itemGrab;
    am.Audio_Breathing = k.breathing;
    am.Audio_Jump = k.jump;
    am.Audio_Cabinet_Open = k.cabinetOpen;
    am.Audio_Drawer_Open = k.drawerOpen;
    am.audioClip_ObjectiveCompleted = k.objectiveCompleted;
    am.audioClip_ObjectiveAssigned = k.objectiveAssigned;
    am.audioClip_Cleaning = k.cleaning;
    am.audioClip_Beep = k.beep;
    am.audioClip_CashRegisterDone = k.registerDone;
    am.audioClip_CashRegisterError = k.registerError;
    am.audioClip_KeyboardPress = k.keyboardPress;
    am.audioClip_Building = k.building;
    am.audioClip_Coin = k.coin;
    am.audioClip_Locate = k.locate;
    am.audioClip_Experience = k.experience;
    am.audioClip_BinOpen = k.binOpen;
    am.audioClip_BinClose = k.binClose;
    am.Audio_PressAndHoldMaintainDone = k.holdDone;
    am.audioClip_PaperCrease = k.paper;
    am.audioClip_Banknotes = k.banknotes;
}

} // namespace Vellmora::content
