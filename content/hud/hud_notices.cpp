#include <memory>

#include "content/hud/hud_parts.h"
#include "content/ui/icons.h"
#include "content/ui/widgets.h"
#include "engine/animation/animation.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::AnimationClip;
using engine::Color;
using engine::Interpolation;
using engine::Keyframe;
using engine::Vec3;

namespace {

constexpr Interpolation kEase = Interpolation::Ease;

/// The banner drops in from a little above and pops to size.
std::shared_ptr<AnimationClip> bannerIn() {
    auto c = std::make_shared<AnimationClip>("BannerIn");
    c->position("", {{0, {0, 36, 0}, kEase}, {0.22f, {0, -4, 0}, kEase}, {0.32f, {0, 0, 0}}});
    c->scale(
        "", {{0, {0.86f, 0.86f, 1}, kEase}, {0.22f, {1.03f, 1.03f, 1}, kEase}, {0.32f, {1, 1, 1}}});
    c->alpha("", {{0, 0.0f}, {0.16f, 0.96f}});
    c->alpha("Text_Warning", {{0, 0.0f}, {0.16f, 1.0f}});
    return c;
}

/// The money notice pops, floats up towards the money pill and fades.
std::shared_ptr<AnimationClip> spendGet() {
    auto c = std::make_shared<AnimationClip>("SpendGet");
    c->position(
        "",
        {{0, {0, -30, 0}, kEase}, {0.3f, {0, 0, 0}}, {1.0f, {0, 6, 0}, kEase}, {1.6f, {0, 46, 0}}});
    c->scale("",
             {{0, {0.6f, 0.6f, 1}, kEase}, {0.14f, {1.18f, 1.18f, 1}, kEase}, {0.3f, {1, 1, 1}}});
    c->alpha("Text_SpendGetNotification", {{0, 1.0f}, {1.0f, 1.0f, kEase}, {1.6f, 0.0f}});
    return c;
}

/// Eyelids: the whole-screen dark layer fades while the lids slide apart, close
/// halfway once (a sleepy blink) and open fully.
std::shared_ptr<AnimationClip> blink(float open) {
    auto c = std::make_shared<AnimationClip>("Blink");
    c->alpha("", {{0, 1.0f}, {0.3f, 1.0f, kEase}, {1.1f, 0.0f}});
    c->position("LidTop", {{0, {0, 0, 0}},
                           {0.35f, {0, 0, 0}, kEase},
                           {0.95f, {0, 300, 0}, kEase},
                           {1.25f, {0, 110, 0}, kEase},
                           {2.1f, {0, open, 0}}});
    c->position("LidBottom", {{0, {0, 0, 0}},
                              {0.35f, {0, 0, 0}, kEase},
                              {0.95f, {0, -300, 0}, kEase},
                              {1.25f, {0, -110, 0}, kEase},
                              {2.1f, {0, -open, 0}}});
    return c;
}

/// Falling asleep: the lids droop, open a crack and shut; then the screen goes dark.
std::shared_ptr<AnimationClip> gotoSleep(float open) {
    auto c = std::make_shared<AnimationClip>("GotoSleep");
    c->alpha("", {{0, 0.0f}, {1.4f, 0.0f, kEase}, {2.0f, 1.0f}});
    c->position("LidTop", {{0, {0, open, 0}, kEase},
                           {1.1f, {0, 140, 0}, kEase},
                           {1.4f, {0, 220, 0}, kEase},
                           {1.9f, {0, 0, 0}}});
    c->position("LidBottom", {{0, {0, -open, 0}, kEase},
                              {1.1f, {0, -140, 0}, kEase},
                              {1.4f, {0, -220, 0}, kEase},
                              {1.9f, {0, 0, 0}}});
    return c;
}

std::shared_ptr<AnimationClip> bloodEffect() {
    auto c = std::make_shared<AnimationClip>("BloodEffect");
    c->alpha("", {{0, 0.0f}, {0.08f, 0.85f, kEase}, {0.95f, 0.0f}});
    return c;
}

/// One eyelid: a wide dark shape from the middle of the screen outwards, its inner
/// edge rounded like a lid.
void lid(engine::Transform& parent, const char* name, bool top) {
    Image& l = createImage(parent, name, {100, 100}, Color::rgb8(4, 3, 3));
    RectTransform& rt = *l.getComponent<RectTransform>();
    rt.anchorMin = {0, 0.5f};
    rt.anchorMax = {1, 0.5f};
    rt.pivot = {0.5f, top ? 0.0f : 1.0f};
    rt.anchoredPosition = {0, top ? -40.0f : 40.0f};
    rt.sizeDelta = {200, 1000};
    l.cornerRadius = 500;
    l.raycastTarget = false;
}

} // namespace

void buildNotices(HudBuild& b) {
    Image& banner = createPanel(b.notices, "Panel_WarningPanel", {860, 92});
    ui::place(banner, {0.5f, 1}, {0, -150}, {860, 92});
    banner.cornerRadius = 46;
    banner.borderWidth = 0;
    banner.raycastTarget = false;
    banner.color = b.canvas.color_positive;
    Text& text = ui::label(banner.transform(), "Text_Warning", "", 34, TextAnchor::MiddleCenter,
                           {0.5f, 0.5f}, {0, 0}, {820, 80}, true);
    text.wrap = false;
    text.overflow = TextOverflow::Ellipsis;
    text.shadow = true;
    engine::Animation& anim = banner.gameObject().addComponent<engine::Animation>();
    anim.addClip(bannerIn());
    banner.gameObject().setActive(false);
    b.canvas.Panel_WarningPanel = banner.gameObject();

    // Under the status pills, so that the amount floats up towards the money.
    RectTransform& notice = createRect(b.notices, "Panel_SpendGetNotification", {420, 76});
    notice.place({0, 1}, {44, -222}, {420, 76});
    Text& amount = ui::label(notice.transform(), "Text_SpendGetNotification", "", 54,
                             TextAnchor::MiddleLeft, {0, 0.5f}, {0, 0}, {420, 76}, true);
    amount.wrap = false;
    amount.shadow = true;
    engine::Animation& pop = notice.gameObject().addComponent<engine::Animation>();
    pop.addClip(spendGet());
    notice.gameObject().setActive(false);
    b.canvas.Panel_SpendGetNotification = notice.gameObject();
    b.canvas.Text_SpendGetNotification = amount;
}

void buildEffects(HudBuild& b) {
    Image& blood =
        createImage(b.effects, "Image_Sprite_Blood", {100, 100}, Color{0.78f, 0.04f, 0.04f, 0});
    blood.getComponent<RectTransform>()->stretch();
    blood.sprite = icons::vignette();
    blood.raycastTarget = false;
    engine::Animation& bloodAnim = blood.gameObject().addComponent<engine::Animation>();
    bloodAnim.addClip(bloodEffect());
    bloodAnim.playAutomatically = false;
    blood.gameObject().setActive(false);
    b.canvas.Image_Sprite_Blood = blood.gameObject();

    // The dark layer and the two lids; the lids travel far enough to leave any screen.
    constexpr float kOpen = 1400;
    Image& eyes = createImage(b.effects, "image_Blinking", {100, 100}, Color::rgb8(8, 6, 6));
    eyes.getComponent<RectTransform>()->stretch();
    eyes.raycastTarget = false;
    lid(eyes.transform(), "LidTop", true);
    lid(eyes.transform(), "LidBottom", false);
    engine::Animation& anim = eyes.gameObject().addComponent<engine::Animation>();
    anim.addClip(blink(kOpen));
    anim.addClip(gotoSleep(kOpen));
    anim.defaultClip = "Blink";
    // The wake-up sequence shows it when play starts.
    eyes.gameObject().setActive(false);
    b.canvas.image_Blinking = eyes.gameObject();
}

} // namespace Vellmora::content::hud
