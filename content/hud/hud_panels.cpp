/*
 * Builds the inventory and map overlays under the panels layer, leaves both inactive and stores
 * their root objects in GameCanvas, which shows and hides them. Button presses come back through
 * listeners: closing the inventory picks its route from the current mode, tabs call the selector
 * on the inventory's root, and zoom buttons call the Minimap on the map camera. That camera draws
 * into a texture which the map panel displays, so the texture has to exist before either is set
 * up.
 */
#include "content/hud/hud_parts.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/effects.h"
#include "engine/ui/ui_factory.h"
#include "game/core/advanced_game_manager.h"
#include "game/store/equipment.h"
#include "game/ui/map_and_pointer.h"
#include "game/ui/mechanic_selection_manager.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

namespace {

constexpr Vec2 kInventorySize{1440, 880};

/// The close button of the inventory panel works in both of its uses: the seller's
/// catalogue closes back to walking; the storage opened from the tool panel closes
/// together with the tool panel, so that the player is never left frozen with no
/// panel on screen (on a phone there is no Escape key to get out).
void closeInventory() {
    GameCanvas* hud = GameCanvas::Instance.get();
    if (!hud) return;
    const AdvancedGameManager* gm = AdvancedGameManager::Instance.get();
    // Without a game manager the mode counts as Free, so the button still reaches the plain
    // Hide_Inventory branch.
    const Mode mode = gm ? gm->CurrentMode : Mode::Free;
    if (mode == Mode::InSellerList) {
        hud->Hide_Panel_SellerShop(false);
    } else if (mode == Mode::InMechanicSelecting && MechanicSelectionManager::Instance) {
        MechanicSelectionManager::Instance->Toogle_Panel_MechanicSelection();
    } else {
        // Also reached in InMechanicSelecting when no MechanicSelectionManager exists, so a press
        // closes the inventory even then.
        hud->Hide_Inventory();
    }
}

/// One stroke of a plus or minus sign, centred on a button.
void glyphBar(engine::Transform& button, bool upright) {
    // A minus is one flat 40 by 10 bar; a plus is the same bar crossed by an upright one, so the
    // zoom buttons need no lettering.
    const Vec2 size = upright ? Vec2{10, 40} : Vec2{40, 10};
    Image& bar = createImage(button, "Glyph", size, palette::kText);
    ui::place(bar, {0.5f, 0.5f}, {0, 0}, size);
    bar.cornerRadius = 4;
    bar.raycastTarget = false;
}

} // namespace

void buildInventoryPanel(HudBuild& b) {
    Image& back = ui::backdrop(b.panels, "Panel_Inventory");
    Image& card = ui::card(back.transform(), "Card", "Inventory", kInventorySize);
    engine::Transform& c = card.transform();
    Button& close =
        createButton(c, "Button_CloseInventory", "\xE2\x9C\x95", ButtonKind::Ghost, {88, 88});
    ui::place(close, {1, 1}, {-20, -16}, {88, 88});
    if (auto* t = close.gameObject().getComponentInChildren<Text>()) t->fontSize = 40;
    // The listener captures nothing: closeInventory looks up the canvas and the mode at each
    // press, since the same panel can be opened in different modes.
    close.onClick.addListener([] { closeInventory(); });

    PanelInventoryTabsSelector& tabs = back.gameObject().addComponent<PanelInventoryTabsSelector>();
    struct Tab {
        const char* button;
        const char* label;
        const char* page;
        const char* container;
    };
    const Tab defs[] = {
        {"Tab_Decoration", "Fittings", "Page_Decoration", "Container_Decoration"},
        {"Tab_Poster", "Posters", "Page_Poster", "Container_Poster"},
        {"Tab_Sellables", "Products", "Page_Sellables", "Container_Sellables"},
    };
    for (int i = 0; i < 3; ++i) {
        const Tab& d = defs[i];
        Button& tab = createButton(c, d.button, d.label, ButtonKind::Ghost, {260, 84});
        // Tabs are 260 wide and step by 280, giving x offsets of 40, 320 and 600 with gaps of 20.
        // The step must stay larger than the width.
        ui::place(tab, {0, 1}, {40 + 280.0f * static_cast<float>(i), -110}, {260, 84});
        Outline& outline = tab.gameObject().addComponent<Outline>();
        outline.effectColor = palette::kAccent;
        outline.effectDistance = {4, -4};
        outline.setEnabled(false);
        // The listener outlives this function, so it keeps a Ref and tests it at each press, and
        // it copies i so that each button selects its own page.
        engine::Ref<PanelInventoryTabsSelector> selector(tabs);
        tab.onClick.addListener([selector, i] {
            if (PanelInventoryTabsSelector* s = selector.get()) s->Select(i);
        });

        ScrollRect& page = createScrollView(c, d.page, {0, 0});
        // The top inset of 214 clears the header: the tabs start 110 down and are 84 high, ending
        // at 194, and the divider sits at 206. Change these together.
        page.getComponent<RectTransform>()->stretch(32, 32, 32, 214);
        page.content->gameObject().setName(d.container);
        if (auto* list = page.content->gameObject().getComponent<LinearLayout>())
            list->spacing = 12;
        // Only the first page starts active, so the three overlapping pages don't show at once.
        if (i != 0) page.gameObject().setActive(false);

        // Both lists are filled in the same pass, so index i in Tabs, in TabContents and in the
        // Select call means the same tab. Adding to just one list would break that.
        tabs.Tabs.emplace_back(tab.gameObject());
        tabs.TabContents.emplace_back(page.gameObject());
    }
    ui::divider(c, "Divider", -206, 32);
    back.gameObject().setActive(false);
    b.canvas.Panel_Inventory = back.gameObject();
}

void buildMapPanel(HudBuild& b) {
    constexpr int kPixels = 1024;
    engine::TexturePtr target = engine::Texture::renderTarget(kPixels, kPixels);
    target->name = "map";

    engine::GameObject& camObject = b.scene.createObject("MapPanelCamera");
    // Pitched 90 degrees to look straight down from a height of 120; with clip planes at 1 and 400
    // it covers heights from 119 down to -280.
    camObject.transform().setPosition({0, 120, 0});
    camObject.transform().setEulerAngles({90, 0, 0});
    engine::Camera& cam = camObject.addComponent<engine::Camera>();
    cam.projection = engine::Camera::Projection::Orthographic;
    cam.orthographicSize = 50;
    cam.nearClipPlane = 1;
    cam.farClipPlane = 400;
    cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgb8(122, 170, 98);
    cam.targetTexture = target;
    cam.depth = -10;
    Minimap& minimap = camObject.addComponent<Minimap>();
    // The camera starts inactive like the panel, and the canvas gets a reference to each, because
    // they are separate objects and hiding one doesn't hide the other.
    camObject.setActive(false);
    b.canvas.MapPanelCamera = camObject;

    Image& back = ui::backdrop(b.panels, "MapPanel");
    Image& card = ui::card(back.transform(), "Card", "Town map", {1080, 940});
    engine::Transform& c = card.transform();
    Image& frame = createImage(c, "Frame", {780, 780}, palette::kTrack);
    // The frame spans 40 to 820 across the 1080 wide card. The 180 wide buttons, inset 40 from the
    // right, begin at 860, which leaves a gap of 40 between them and the map.
    ui::place(frame, {0, 0}, {40, 40}, {780, 780});
    frame.cornerRadius = 20;
    frame.raycastTarget = false;
    RawImage& view = createRawImage(frame.transform(), "MapImage", {760, 760}, target);
    view.getComponent<RectTransform>()->stretch(10, 10, 10, 10);
    view.cornerRadius = 14;
    view.raycastTarget = false;
    // The player is always in the middle of the map: the camera follows them.
    Image& you = createImage(frame.transform(), "You", {22, 22}, palette::kAccent);
    ui::place(you, {0.5f, 0.5f}, {0, 0}, {22, 22});
    you.cornerRadius = 11;
    you.borderWidth = 3;
    you.borderColor = palette::kText;
    you.raycastTarget = false;

    engine::Ref<Minimap> zoomTarget(minimap);
    Button& zoomIn = createButton(c, "Button_ZoomIn", "", ButtonKind::Secondary, {180, 96});
    glyphBar(zoomIn.transform(), false);
    glyphBar(zoomIn.transform(), true);
    ui::place(zoomIn, {1, 1}, {-40, -130}, {180, 96});
    zoomIn.onClick.addListener([zoomTarget] {
        if (Minimap* m = zoomTarget.get()) m->Click_ZoomIn();
    });
    Button& zoomOut = createButton(c, "Button_ZoomOut", "", ButtonKind::Secondary, {180, 96});
    glyphBar(zoomOut.transform(), false);
    ui::place(zoomOut, {1, 1}, {-40, -244}, {180, 96});
    zoomOut.onClick.addListener([zoomTarget] {
        if (Minimap* m = zoomTarget.get()) m->Click_ZoomOut();
    });
    Button& close = createButton(c, "Button_CloseMap", "Close", ButtonKind::Primary, {180, 96});
    ui::place(close, {1, 0}, {-40, 40}, {180, 96});
    close.onClick.addListener(b.canvas, &GameCanvas::ToogleMap);
    // The hint names keys, so it is made only for the PC scheme. The close button covers 40 to 136
    // above the card's bottom, and the hint starts at 146, just over it.
    if (b.settings.controllerType == ControllerType::PC)
        ui::label(c, "Hint", "M or Esc", style::kFontSmall, TextAnchor::MiddleCenter, {1, 0},
                  {-40, 146}, {180, 36})
            .color = palette::kTextMuted;
    back.gameObject().setActive(false);
    b.canvas.MapPanel = back.gameObject();
}

} // namespace Vellmora::content::hud
