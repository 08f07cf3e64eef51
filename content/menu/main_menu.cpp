/*
 * Puts the menu scene together in code: the widget palette, then the 3D backdrop, then one canvas
 * that carries the panels. The MainMenuCanvas component is added to that canvas before the panels
 * are built, because the builders that receive it bind their buttons to its Click_ methods and
 * store in it the objects it works with later. After that a click goes from a button's onClick
 * straight to the component. The loading panel and the new game question are built along with the
 * rest but start inactive.
 */
#include "content/menu/menu_backdrop.h"
#include "content/menu/new_game_confirm.h"
#include "content/scene_parts.h"
#include "content/ui/palette.h"
#include "content/ui/save_notice.h"
#include "content/ui/settings_panel.h"
#include "content/ui/widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/ui_factory.h"
#include "game/core/main_menu_canvas.h"

namespace Vellmora::content {

using namespace engine::ui;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using ui::label;

namespace {

constexpr float kColumnW = 560;

/// The left column: the game's name over a dark band, and the menu buttons.
GameObject* buildMenuColumn(Transform& root, MainMenuCanvas& menu) {
    Image& band = createImage(root, "Panel_MainMenu", {kColumnW + 160, 100},
                              palette::kPanel.withAlpha(0.78f));
    RectTransform& brt = *band.getComponent<RectTransform>();
    // The anchors span the parent's full height, so a y size of 0 means as tall as the parent, and
    // the height of 100 passed above does not last. Across, both anchors sit at 0, so the width is
    // the plain 560 + 160 = 720.
    brt.anchorMin = {0, 0};
    brt.anchorMax = {0, 1};
    brt.pivot = {0, 0.5f};
    brt.anchoredPosition = {0, 0};
    brt.sizeDelta = {kColumnW + 160, 0};
    // The band is a background, so it must not catch pointer hits; the same holds for the edge
    // strip below.
    band.raycastTarget = false;
    Image& edge = createImage(band.transform(), "Edge", {6, 100}, palette::kAccent);
    RectTransform& ert = *edge.getComponent<RectTransform>();
    // Pins the strip to the band's right side and stretches it over the full height, so it follows
    // the band if the width changes.
    ert.anchorMin = {1, 0};
    ert.anchorMax = {1, 1};
    ert.pivot = {1, 0.5f};
    ert.sizeDelta = {6, 0};
    edge.raycastTarget = false;

    Text& title = label(band.transform(), "Title", "Vellmora", 104, TextAnchor::MiddleLeft, {0, 1},
                        {80, -120}, {kColumnW + 40, 124}, true);
    title.shadow = true;
    Text& title2 = label(band.transform(), "TitleMarket", "MARKET", style::kFontTitle,
                         TextAnchor::MiddleLeft, {0, 1}, {86, -236}, {kColumnW, 56}, true);
    title2.color = palette::kAccent;
    label(band.transform(), "Tagline", "Rent a shop, stock the shelves and serve the town.",
          style::kFontBody, TextAnchor::UpperLeft, {0, 1}, {86, -306}, {kColumnW, 90})
        .color = palette::kTextMuted;

    // The buttons stack from the top; hiding Continue closes the gap.
    RectTransform& column = createRect(band.transform(), "Buttons", {kColumnW, 520});
    // Four buttons of 96 with three gaps of 22 take 4 * 96 + 3 * 22 = 450, which fits the height
    // of 520. A fifth button would bring that to 568 and need a taller column.
    column.place({0, 0}, {80, 150}, {kColumnW, 520});
    LinearLayout& layout = column.gameObject().addComponent<LinearLayout>();
    layout.spacing = 22;
    const Vec2 size{kColumnW, 96};
    Button& cont =
        createButton(column.transform(), "ButtonContinue", "Continue", ButtonKind::Primary, size);
    cont.onClick.addListener(menu, &MainMenuCanvas::Click_Continue);
    Button& play =
        createButton(column.transform(), "ButtonPlay", "New Game", ButtonKind::Primary, size);
    play.onClick.addListener(menu, &MainMenuCanvas::Click_PlayGame);
    // New Game sits under Continue in teal so that the two read as different choices.
    play.getComponent<Image>()->color = palette::kSecondary;
    Button& settings =
        createButton(column.transform(), "ButtonSettings", "Settings", ButtonKind::Secondary, size);
    settings.onClick.addListener(menu, &MainMenuCanvas::Click_Settings);
    Button& quit =
        createButton(column.transform(), "ButtonExit", "Quit", ButtonKind::Secondary, size);
    quit.onClick.addListener(menu, &MainMenuCanvas::Click_Exit);
    // The caption is a child object of its button, so it has to be looked up; a button without one
    // is skipped.
    for (Button* b : {&cont, &play, &settings, &quit})
        if (auto* t = b->gameObject().getComponentInChildren<Text>()) t->fontSize = 36;

    label(band.transform(), "Footer", "Desktop: mouse and keyboard  \xC2\xB7  Phone: touch",
          style::kFontSmall, TextAnchor::MiddleLeft, {0, 0}, {86, 56}, {kColumnW, 40})
        .color = palette::kTextMuted;

    // Continue is the one button the component gets hold of as an object; the other three reach it
    // through their clicks.
    menu.ButtonContinue = cont.gameObject();
    return &band.gameObject();
}

/// The loading screen: a card with the bar and its percentage, and the start button
/// that takes the place of the bar once it is full.
void buildLoading(Transform& root, MainMenuCanvas& menu) {
    Image& back = ui::backdrop(root, "Panel_Loading", palette::kBackdrop.withAlpha(0.7f));
    Image& card = ui::card(back.transform(), "Card", "", {900, 440});
    label(card.transform(), "Heading", "Opening the shop", style::kFontTitle,
          TextAnchor::MiddleCenter, {0.5f, 1}, {0, -48}, {820, 64}, true);
    label(card.transform(), "Tip",
          "Tip: price products below three times their cost, or customers walk away.",
          style::kFontBody, TextAnchor::MiddleCenter, {0.5f, 1}, {0, -128}, {780, 90})
        .color = palette::kTextMuted;

    RectTransform& group = createRect(card.transform(), "LoadingGroup", {780, 150});
    // The group and the start button below are both anchored to the card's bottom centre, at 60
    // and 70, so they share the same space and are not meant to be seen together.
    group.place({0.5f, 0}, {0, 60}, {780, 150});
    Image& fill = createBar(group.transform(), "Image_Progress", {780, 36}, palette::kAccent);
    // createBar returns the fill, not the whole bar. The placement therefore goes to the fill's
    // parent; moving the fill itself would shift it inside its own bar.
    ui::place(*fill.transform().parent()->gameObject().getComponent<RectTransform>(), {0.5f, 0},
              {0, 40}, {780, 36});
    fill.fillAmount = 0;
    Text& pct = label(group.transform(), "Text_Progress", "%0", style::kFontTitle,
                      TextAnchor::MiddleCenter, {0.5f, 1}, {0, 0}, {300, 60}, true);
    pct.color = palette::kAccent;

    Button& start =
        createButton(card.transform(), "ButtonStart", "Start", ButtonKind::Primary, {420, 104});
    ui::place(start, {0.5f, 0}, {0, 70}, {420, 104});
    if (auto* t = start.gameObject().getComponentInChildren<Text>())
        t->fontSize = style::kFontTitle;
    start.onClick.addListener(menu, &MainMenuCanvas::Click_Start);
    // The button starts hidden and is handed to the component below, which needs that reference to
    // bring it up.
    start.gameObject().setActive(false);

    menu.Panel_Loading = back.gameObject();
    menu.image_Progress = fill;
    menu.text_Progress = pct;
    menu.ButtonStart = start.gameObject();
    back.gameObject().setActive(false);
}

} // namespace

void buildMainMenuScene(engine::Scene& scene) {
    // Set before the first widget is created: the createButton calls pass a ButtonKind and no
    // colour of their own.
    engine::ui::setPalette(engine::Engine::current(), palette::widgetPalette());
    buildMenuBackdrop(scene);

    Canvas& canvas = createCanvas(scene, "Canvas_MainMenu");
    Transform& root = canvas.transform();
    MainMenuCanvas& menu = canvas.gameObject().addComponent<MainMenuCanvas>();
    menu.SceneName_GamePlay = kGameplayScene;

    menu.Panel_MainMenu = buildMenuColumn(root, menu);
    // The settings panel is built without knowing the menu. It returns references instead, so its
    // close button has to be wired up here.
    SettingsPanelRefs settings = buildSettingsPanel(root);
    settings.close->onClick.addListener(menu, &MainMenuCanvas::Click_Close_Settings);
    menu.Panel_Settings = settings.panel;
    buildNewGameConfirm(root, menu);
    buildLoading(root, menu);
    // Right of the menu column, where nothing else is: a save that could not be read,
    // or a session that saves nothing, is said before the player chooses.
    buildSaveNotice(root, {1, 0}, {-48, 48}, 1040);
}

} // namespace Vellmora::content
