#include "content/hud/hud_parts.h"
#include "content/ui/palette.h"
#include "content/ui/widgets.h"
#include "engine/ui/ui_factory.h"

namespace Vellmora::content::hud {

using namespace engine::ui;
using engine::Color;

void buildCentre(HudBuild& b) {
    // A small dot in a soft dark ring: visible on a white wall and against the sky.
    RectTransform& cross = createRect(b.gameUI, "Crosshair", {24, 24});
    cross.place({0.5f, 0.5f}, {0, 0}, {24, 24});
    Image& ring = createImage(cross.transform(), "Ring", {18, 18}, Color{0, 0, 0, 0.4f});
    ring.cornerRadius = 9;
    ring.raycastTarget = false;
    Image& dot = createImage(cross.transform(), "Dot", {9, 9}, palette::kText);
    dot.cornerRadius = 4.5f;
    dot.raycastTarget = false;
    // The game manager shows it when play starts.
    cross.gameObject().setActive(false);
    b.canvas.Crosshair = cross.gameObject();

    Text& info = ui::label(b.gameUI, "Text_Info", "", 36, TextAnchor::UpperCenter, {0.5f, 0.5f},
                           {0, -96}, {1100, 120});
    info.shadow = true;
    info.overflow = TextOverflow::Ellipsis;
    b.canvas.Text_Info = info;

    Text& grab = ui::label(b.gameUI, "Text_GrabHint", "", 32, TextAnchor::MiddleCenter,
                           {0.5f, 0.5f}, {0, -240}, {700, 52}, true);
    grab.color = palette::kAccent;
    grab.shadow = true;
    grab.gameObject().setActive(false);
    b.canvas.Text_GrabHint = grab;
}

} // namespace Vellmora::content::hud
