/*
 * Lays out the town map's pins, names and north mark once per late update. Each target's world
 * position goes through OnPicture, which gives the pin its place and says whether it lies off the
 * map. The wanted boxes of the names are collected along the way, pushed apart by Separate and
 * only then written to the labels. OnPicture and Separate are static and work from their arguments
 * alone, so the layout rules do not depend on the component's fields.
 */
#include "game/ui/map_places.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Vellmora {

namespace {

/// North is this far beyond the map camera: off any picture it can draw.
constexpr float kNorthDistance = 100000;

/// Pins and names are drawn opaque; one on the edge fades.
void setAlpha(engine::ui::RectTransform* widget, float alpha) {
    if (!widget) return;
    for (engine::ui::Graphic* g :
         widget->gameObject().getComponentsInChildren<engine::ui::Graphic>(true))
        g->color.a = alpha;
}

// Doubled centre distances are compared with summed sizes, which saves halving both. The test is
// strict: two boxes 20 high with centres 20 apart give 40 < 40, so boxes that just touch do not
// overlap.
bool overlap(const MapPlaces::Box& a, const MapPlaces::Box& b) {
    return std::fabs(a.centre.x - b.centre.x) * 2 < a.size.x + b.size.x &&
           std::fabs(a.centre.y - b.centre.y) * 2 < a.size.y + b.size.y;
}

} // namespace

// On a 400 by 400 picture with inset 30 the inner half-size is 170. Viewport point (1.35, 0.925)
// becomes (340, 170), which is 2 times too far out, so it is halved to (170, 85) and keeps its
// direction.
engine::Vec2 MapPlaces::OnPicture(const engine::Camera& camera, engine::Vec2 pictureSize,
                                  engine::Vec3 world, float inset, bool& offMap) {
    const engine::Vec3 vp = camera.worldToViewportPoint(world);
    engine::Vec2 p{(vp.x - 0.5f) * pictureSize.x, (vp.y - 0.5f) * pictureSize.y};
    // A position that is not finite is parked at the centre and marked off the map, so that NaN or
    // infinity never reaches a widget.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        offMap = true;
        return {0, 0};
    }
    // An inset larger than half the picture gives 0 here, and that axis is then left out of the
    // share below to avoid dividing by zero.
    const float hx = std::max(0.0f, pictureSize.x * 0.5f - inset);
    const float hy = std::max(0.0f, pictureSize.y * 0.5f - inset);
    // How far out the point is, as a share of the way from the centre to the inner edge.
    const float over =
        std::max(hx > 0 ? std::fabs(p.x) / hx : 0.0f, hy > 0 ? std::fabs(p.y) / hy : 0.0f);
    offMap = over > 1.0f;
    if (offMap) p = p * (1.0f / over);
    return p;
}

// Earlier boxes have priority: box i gives way only to those before it and to the obstacle. The
// order of the list therefore decides which names stay nearest their pins. After eight rounds a
// box stays where it last landed.
void MapPlaces::Separate(std::vector<Box>& boxes, const Box& obstacle, engine::Vec2 halfBounds) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Box& b = boxes[i];
        // A few rounds: a move away from one box may land on another.
        for (int round = 0; round < 8; ++round) {
            bool moved = false;
            for (std::size_t j = 0; j <= i; ++j) {
                // The pass where j equals i has no other box to compare with, so it stands for the
                // obstacle.
                const Box& other = j == i ? obstacle : boxes[j];
                if (!overlap(b, other)) continue;
                const float needUp =
                    (other.centre.y + other.size.y * 0.5f) - (b.centre.y - b.size.y * 0.5f);
                const float needDown =
                    (b.centre.y + b.size.y * 0.5f) - (other.centre.y - other.size.y * 0.5f);
                // The shorter way out, unless it leaves the picture.
                const float top = halfBounds.y - b.size.y * 0.5f;
                const bool up = (needUp <= needDown && b.centre.y + needUp <= top) ||
                                b.centre.y - needDown < -top;
                // The extra half unit leaves a gap. A box 20 high at 10 over another 20 high at 0
                // needs 10 up or 30 down, so it goes up to 20.5.
                b.centre.y += up ? needUp + 0.5f : -(needDown + 0.5f);
                b.centre.y = std::clamp(b.centre.y, -top, top);
                moved = true;
            }
            if (!moved) break;
        }
    }
}

void MapPlaces::onLateUpdate() {
    const engine::Camera* cam = mapCamera.get();
    const engine::ui::RectTransform* pic = picture.get();
    if (!cam || !pic) return;
    const engine::Vec2 size = pic->size();

    std::vector<Box> names;
    // Runs parallel to names, index for index, so both must be filled together. The pointers hold
    // because places is not resized during the update.
    std::vector<Place*> shown;
    for (Place& place : places) {
        const engine::GameObject* target = place.target.get();
        engine::ui::RectTransform* pin = place.pin.get();
        engine::ui::RectTransform* label = place.label.get();
        if (pin) pin->gameObject().setActive(target != nullptr);
        if (label) label->gameObject().setActive(target != nullptr);
        if (!target) continue;
        const engine::Vec2 at =
            OnPicture(*cam, size, target->transform().position(), edgeInset, place.offMap);
        if (pin) pin->anchoredPosition = at;
        setAlpha(pin, place.offMap ? offMapAlpha : 1.0f);
        setAlpha(label, place.offMap ? offMapAlpha : 1.0f);
        if (!label) continue;
        const engine::Vec2 labelSize = label->sizeDelta;
        const float pinHalf = pin ? pin->sizeDelta.y * 0.5f : 0.0f;
        // Centre of the name above its pin: with the pin at 0 and 40 high, a gap of 8 and a name
        // 20 high, it is 20 + 8 + 10 = 38.
        names.push_back({{at.x, at.y + pinHalf + labelGap + labelSize.y * 0.5f}, labelSize});
        shown.push_back(&place);
    }
    Separate(names, {{0, 0}, markerSize}, size * 0.5f);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::ui::RectTransform* label = shown[i]->label.get();
        // Keep the name on the picture sideways too (a pin near the side edge).
        const float hx = size.x * 0.5f - label->sizeDelta.x * 0.5f;
        label->anchoredPosition = {std::clamp(names[i].centre.x, -hx, hx), names[i].centre.y};
    }

    // North is placed from the camera's own position, so only the camera's turn moves the mark.
    // Its off-map flag is dropped, and the mark is not faded.
    if (engine::ui::RectTransform* n = north.get()) {
        bool off = false;
        n->anchoredPosition =
            OnPicture(*cam, size, cam->transform().position() + engine::Vec3{0, 0, kNorthDistance},
                      edgeInset, off);
    }
}

} // namespace Vellmora
