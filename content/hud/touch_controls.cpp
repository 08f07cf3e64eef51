// The touch scheme's controls, laid out for a phone held in landscape: the stick
// where the left thumb rests, the look pad under everything else, and the action
// buttons in an arc around the right thumb.
#include "game/player/touch_controls.h"
#include "content/scene_parts.h"
#include "engine/ui/ui_factory.h"
#include "game/player/first_person_controller.h"
#include "game/player/hero_player_script.h"
#include "game/player/interact_hold_button.h"
#include "game/ui/game_canvas.h"
#include "game/ui/hidden_while_suspended.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Vec2;
namespace ui = engine::ui;

// Canvas units on a 1080-unit-high canvas that follows the screen's height: on a
// phone about 67 mm high in landscape one unit is about 0.06 mm.
constexpr Vec2 kReference{1920, 1080};
constexpr float kStickBase = 300;           ///< base ring diameter, about 19 mm
constexpr float kStickKnob = 140;           ///< knob diameter, about 9 mm
constexpr float kStickRange = 100;          ///< knob travel from the centre, about 6 mm
constexpr Vec2 kStickRest{300, 280};        ///< from the bottom-left corner
constexpr Vec2 kStickZoneMax{0.42f, 0.72f}; ///< the lower-left part of the screen
// Buttons, centres measured from the bottom-right corner; the right thumb rests on
// Interact, the others lie a short reach away.
constexpr float kInteractSize = 230;
constexpr Vec2 kInteractAt{-240, 260};
constexpr float kGrabSize = 170;
constexpr Vec2 kGrabAt{-480, 170};
constexpr float kSmallSize = 150;
constexpr Vec2 kToolsAt{-170, 520};
constexpr Vec2 kJumpAt{-450, 420};

constexpr Color kFace{0.08f, 0.1f, 0.13f, 0.55f};
constexpr Color kRim{1, 1, 1, 0.55f};

/// A fixed-size widget whose centre sits `centre` away from the parent's `corner`.
void centreAt(ui::RectTransform& rt, Vec2 corner, Vec2 centre, float size) {
    rt.anchorMin = rt.anchorMax = corner;
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = centre;
    rt.sizeDelta = {size, size};
}

ui::Image& disc(engine::Transform& parent, const char* name, float size, Color face) {
    ui::Image& img = ui::createImage(parent, name, {size, size}, face);
    img.cornerRadius = size * 0.5f;
    img.borderWidth = 3;
    img.borderColor = kRim;
    return img;
}

void label(engine::Transform& parent, const char* text) {
    ui::Text& t =
        ui::createText(parent, "Label", text, ui::style::kFontBody, ui::TextAnchor::MiddleCenter);
    t.getComponent<ui::RectTransform>()->stretch();
    t.bold = true;
    t.color = Color::white();
    t.raycastTarget = false;
}

ui::Button& roundButton(engine::Transform& parent, const char* name, const char* text, float size,
                        Vec2 at) {
    ui::Button& b = ui::createButton(parent, name, text, ui::ButtonKind::Ghost, {size, size});
    ui::Image* img = b.getComponent<ui::Image>();
    img->color = kFace;
    img->cornerRadius = size * 0.5f;
    img->borderWidth = 3;
    img->borderColor = kRim;
    centreAt(*b.getComponent<ui::RectTransform>(), {1, 0}, at, size);
    return b;
}

ui::RectTransform& fullScreen(engine::Transform& parent, const char* name) {
    ui::RectTransform& rt = ui::createRect(parent, name);
    rt.stretch();
    return rt;
}

engine::GameObject& buildLookPad(engine::Transform& root) {
    ui::RectTransform& rt = fullScreen(root, "LookPad");
    rt.gameObject().addComponent<EmptyGraphic>();
    rt.gameObject().addComponent<Touchpad>();
    return rt.gameObject();
}

engine::GameObject& buildJoystick(engine::Transform& root) {
    ui::RectTransform& zone = ui::createRect(root, "Joystick");
    zone.anchorMin = {0, 0};
    zone.anchorMax = kStickZoneMax;
    zone.sizeDelta = {0, 0};
    zone.anchoredPosition = {0, 0};
    zone.gameObject().addComponent<EmptyGraphic>();
    ui::Image& base = disc(zone.transform(), "JoystickBase", kStickBase, {1, 1, 1, 0.12f});
    ui::Image& knob = disc(zone.transform(), "Stick", kStickKnob, {1, 1, 1, 0.5f});
    for (ui::Image* img : {&base, &knob}) {
        img->raycastTarget = false; // the zone takes the touch
        centreAt(*img->getComponent<ui::RectTransform>(), {0, 0}, kStickRest,
                 img == &base ? kStickBase : kStickKnob);
    }
    auto& stick = zone.gameObject().addComponent<SimpleJoystick>();
    stick.MovementRange = kStickRange;
    stick.JoystickBase = &base;
    stick.Stick = &knob;
    stick.TouchZone = &zone;
    return zone.gameObject();
}

struct Buttons {
    engine::GameObject* panel = nullptr;
    engine::GameObject* interact = nullptr;
};

Buttons buildButtons(engine::Transform& root) {
    Buttons out;
    ui::RectTransform& panel = fullScreen(root, "TouchButtons");
    out.panel = &panel.gameObject();
    engine::Transform& p = panel.transform();

    // Held, not clicked: the player interacts every frame while the thumb stays.
    ui::Image& interact = disc(p, "Button_Interact", kInteractSize, kFace);
    centreAt(*interact.getComponent<ui::RectTransform>(), {1, 0}, kInteractAt, kInteractSize);
    label(interact.transform(), "Interact");
    interact.gameObject().addComponent<InteractHoldButton>().targetImage = &interact;
    // Shown by the HUD while an interactable is under the crosshair.
    interact.gameObject().setActive(false);
    out.interact = &interact.gameObject();

    roundButton(p, "Button_Grab", "Grab", kGrabSize, kGrabAt).onClick.addListener([] {
        if (HeroPlayerScript* hero = HeroPlayerScript::Instance.get()) hero->GrabBack();
    });
    roundButton(p, "Button_Tools", "Tools", kSmallSize, kToolsAt).onClick.addListener([] {
        if (GameCanvas* hud = GameCanvas::Instance.get()) hud->Click_Tab();
    });
    roundButton(p, "Button_Jump", "Jump", kSmallSize, kJumpAt).onClick.addListener([] {
        if (FirstPersonController* move = FirstPersonController::Instance.get()) move->Jump();
    });
    return out;
}

} // namespace

void buildTouchControls(engine::Scene& scene, HudRefs& hud) {
    // A canvas of their own, drawn just beneath the HUD's: the HUD's buttons and
    // panels get a touch first, the look pad whatever no one else takes.
    const ui::Canvas* hudCanvas = hud.canvas ? hud.canvas->getComponent<ui::Canvas>() : nullptr;
    ui::Canvas& canvas =
        ui::createCanvas(scene, "TouchControls", hudCanvas ? hudCanvas->sortOrder - 1 : 0);
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 1.0f; // thumb sizes follow the screen's height
    engine::Transform& root = canvas.transform();
    // Hidden while a panel covers play.
    canvas.gameObject().addComponent<HiddenWhileSuspended>();

    // Draw order is creation order: pad, then stick, then buttons on top.
    engine::GameObject& pad = buildLookPad(root);
    engine::GameObject& stick = buildJoystick(root);
    const Buttons buttons = buildButtons(root);

    GameCanvas* gc = hud.hud ? hud.hud->getComponent<GameCanvas>() : nullptr;
    if (!gc) return;
    gc->Panels_Mobile.emplace_back(&pad);
    gc->Panels_Mobile.emplace_back(&stick);
    gc->Panels_Mobile.emplace_back(buttons.panel);
    gc->Button_Interact = buttons.interact;
}

} // namespace Vellmora::content
