/*
 * Takes save notices from the preference store and shows them on a panel one after another. Each
 * frame, once nothing is showing or the shown notice has run out, onUpdate moves newly arrived
 * notices into waiting_ and shows the front one until hideAt_.
 */
#include "game/ui/save_notice_banner.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Vellmora {

void SaveNoticeBanner::onStart() {
    if (engine::GameObject* panel = Panel_SaveNotice.get()) panel->setActive(false);
}

void SaveNoticeBanner::onUpdate() {
    // Real time: a notice on the pause menu must still go away.
    const float now = engine::Time::unscaledTime();
    if (showing_ && now < hideAt_) return;
    // Clears showing_ and hides the panel first, so the next waiting notice can come up in this
    // same frame.
    if (showing_) Click_Dismiss();
    for (engine::SaveNotice& n : engine::Prefs::takeNotices())
        waiting_.push_back(std::move(n));
    if (waiting_.empty()) return;
    show(waiting_.front());
    waiting_.pop_front();
}

void SaveNoticeBanner::Click_Dismiss() {
    showing_ = false;
    if (engine::GameObject* panel = Panel_SaveNotice.get()) panel->setActive(false);
}

float SaveNoticeBanner::SecondsFor(const engine::SaveNotice& notice) const {
    // With the default values a text of 100 characters stays 4 + 0.06 * 100 = 10 seconds; from 267
    // characters on the cap of 20 holds.
    const float reading = secondsPerCharacter * static_cast<float>(notice.text.size());
    return std::min(maxSeconds, baseSeconds + reading);
}

void SaveNoticeBanner::show(const engine::SaveNotice& notice) {
    if (engine::ui::Text* text = Text_SaveNotice.get()) text->text = notice.text;
    if (engine::ui::Image* back = Image_SaveNotice.get()) {
        const bool good = notice.kind == engine::SaveNotice::Kind::SavingWorksAgain;
        back->color = good ? color_good : color_trouble;
    }
    if (engine::GameObject* panel = Panel_SaveNotice.get()) panel->setActive(true);
    showing_ = true;
    hideAt_ = engine::Time::unscaledTime() + SecondsFor(notice);
}

} // namespace Vellmora
