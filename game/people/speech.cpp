/*
 * Runs the speech panel and the seller who talks through it. Show_Speach fills in the speaker and
 * starts two routines, one typing the line and one hiding the panel; onUpdate also hides it when
 * time is up or the player has walked off. The seller's Talk starts a turn that onUpdate carries
 * out over the next second. It then shows the next introduction line or, when a saved key says
 * they are done or there are none, opens the shop panel.
 */
#include "game/people/speech.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"
#include "game/core/saved_keys.h"
#include "game/people/civilian_controller.h"
#include "game/people/seller_shop_panel.h"
#include "game/player/hero_player_script.h"

namespace Vellmora {

namespace {

constexpr double kTypingInterval = 0.02; ///< seconds per character
constexpr float kSpeechLifetime = 8.0f;  ///< seconds a line stays up
constexpr float kSpeakerCheckPeriod = 0.5f;
constexpr float kListeningDistance = 6.0f;
/// Frame times add up with rounding: a due time this close counts as reached.
constexpr double kTimeSlack = 1e-6;

} // namespace

// ---- SpeechManager --------------------------------------------------------------------

void SpeechManager::onAwake() {
    instance = this;
}

void SpeechManager::onDestroy() {
    // Cleared just by its holder, so a manager destroyed after another has taken over does not
    // wipe the newer one.
    if (instance.get() == this) instance = nullptr;
}

void SpeechManager::Show_Speach(const std::string& speech, const std::string& speaker,
                                engine::GameObject* speakerObject) {
    LastSpeakerObject = speakerObject;
    if (auto* t = Text_Speaker.get()) t->text = speaker;
    if (auto* t = Text_SpeechText.get()) t->text.clear();
    // The old typing routine has to end before the new one starts, or both would append to the
    // same label. The old hide timer is stopped below for a like reason: it would close this line
    // early.
    stopRoutine(lastRoutine);
    lastRoutine = startRoutine(TypeLine(speech));
    if (auto* panel = Panel_Speech.get()) panel->setActive(true);
    stopRoutine(hideSpeech);
    lastTimePressE = engine::Time::time();
    hideSpeech = startRoutine(HideAfter());
}

void SpeechManager::onUpdate() {
    auto* panel = Panel_Speech.get();
    if (!panel || !panel->activeSelf()) return;
    const float now = engine::Time::time();
    if (now > lastTimePressE + kSpeechLifetime) {
        panel->setActive(false);
        return;
    }
    engine::GameObject* speaker = LastSpeakerObject.get();
    // At most one distance check every half second; a line without a speaker object skips it and
    // ends by time alone.
    if (!speaker || now <= lastTimeCheckSpeaker + kSpeakerCheckPeriod) return;
    lastTimeCheckSpeaker = now;
    const auto* player = HeroPlayerScript::Instance.get();
    if (!player) return;
    const float d =
        engine::distance(player->transform().position(), speaker->transform().position());
    if (d <= kListeningDistance) return;
    panel->setActive(false);
    // Only a wandering customer walks off; one that is shopping or queueing keeps at it.
    if (auto* customer = speaker->getComponent<CivilianController>())
        if (customer->currentStatus == Status::isWalkingAround) customer->GoSomewhere();
    LastSpeakerObject = nullptr;
}

// Takes the text by value: the routine outlives the call, and a reference could dangle by the time
// it resumes.
engine::Routine SpeechManager::TypeLine(std::string speech) {
    // Characters are due every 0.02 s from the start, whatever the frame rate: a frame
    // that passes several due times types them all.
    const double start = engine::Time::timeAsDouble();
    std::size_t next = 0; // byte offset of the next character
    int typed = 0;
    while (next < speech.size()) {
        const double due = start + (typed + 1) * kTypingInterval;
        const double now = engine::Time::timeAsDouble();
        if (now + kTimeSlack < due) co_await engine::Wait(due - now - kTimeSlack);
        auto* label = Text_SpeechText.get();
        if (!label) co_return;
        const double t = engine::Time::timeAsDouble();
        // A frame 0.05 s after the start types the characters due at 0.02 and 0.04 and leaves the
        // one due at 0.06.
        while (next < speech.size() && start + (typed + 1) * kTypingInterval <= t + kTimeSlack) {
            // A sequence cut off at the end of the text claims more bytes than are left; the cap
            // keeps next within the string.
            const std::size_t len =
                std::min(engine::ui::utf8::sequenceLength(static_cast<unsigned char>(speech[next])),
                         speech.size() - next);
            label->text.append(speech, next, len);
            next += len;
            ++typed;
        }
    }
}

engine::Routine SpeechManager::HideAfter() {
    co_await engine::Wait(kSpeechLifetime);
    if (auto* panel = Panel_Speech.get()) panel->setActive(false);
}

// ---- SellerScript ---------------------------------------------------------------------

void SellerScript::onUpdate() {
    if (!isRotating) return;
    rotationTime += engine::Time::deltaTime();
    // Elapsed time doubles as the blend factor, capped at 1: a last frame reaching 1.02 s lands
    // exactly on the target.
    transform().setRotation(
        engine::slerp(startRotation, targetRotation, std::min(rotationTime, 1.0f)));
    if (rotationTime >= 1.0f) isRotating = false;
}

void SellerScript::Talk() {
    startRotation = transform().rotation();
    targetRotation = startRotation;
    if (const auto* player = HeroPlayerScript::Instance.get()) {
        const engine::Vec3 toPlayer = player->transform().position() - transform().position();
        if (toPlayer.normalized() != engine::Vec3::zero())
            targetRotation = engine::Quat::lookRotation(toPlayer);
    }
    isRotating = true;
    rotationTime = 0;

    SellerShopPanel* hud = SellerShopPanel::Get();
    // With no lines to say there is nothing to introduce: straight to the shop.
    if (engine::Prefs::getInt(Keys::MeetBeforeSeller, 0) != 0 || MeetingConversations.empty()) {
        if (hud) hud->Show_Panel_SellerShop();
        return;
    }
    const int count = static_cast<int>(MeetingConversations.size());
    // The list is not empty here, so count - 1 is a valid bound, and an index set out of range is
    // pulled back into it.
    const int index = std::clamp(MeetingConversationIndex, 0, count - 1);
    if (auto* speech = SpeechManager::instance.get())
        speech->Show_Speach(MeetingConversations[static_cast<std::size_t>(index)], Name,
                            &gameObject());
    // With three lines and a start at index 0, calls one to three say them; the third also saves
    // the key, so the fourth opens the shop.
    if (index + 1 == count) {
        engine::Prefs::setInt(Keys::MeetBeforeSeller, 1);
        engine::Prefs::save();
    } else {
        MeetingConversationIndex = index + 1;
    }
}

void SellerScript::Leave() {
    if (SellerShopPanel* panel = SellerShopPanel::Get()) panel->Hide_Panel_SellerShop(false);
}

} // namespace Vellmora
