/*
 * Flattens the object trees of the canvases into one back-to-front list of graphics in screen
 * pixels. For each root canvas, fitLayouts settles sizes from the leaves up, then visit walks from
 * the root down, passing rectangle, mapping and clip to the children and using tints_ as a stack.
 * raycast reads the finished list backwards. The list holds raw pointers, so it must be rebuilt or
 * cleared before anything reads it after objects are destroyed.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_kind.h"

namespace engine::ui {

namespace {
// A canvas beneath a live one is reached by the upper canvas's walk, so listing it as a root too
// would draw it twice. If the canvas above is disabled, it does not count and this one becomes a
// root of its own.
bool nestedCanvas(const Canvas& c) {
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (const Canvas* above = kind::first<Canvas>(t->gameObject(), kind::kCanvas);
            above && above->isActiveAndEnabled())
            return true;
    return false;
}
} // namespace

void UiTree::rebuild(const std::vector<Canvas*>& canvases, Vec2 screen, float dt) {
    elements_.clear();
    std::vector<Canvas*> order;
    order.reserve(canvases.size());
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && !nestedCanvas(*c)) order.push_back(c);
    // Sorts a copy, so the caller's registration order survives to settle ties on the next pass;
    // an unstable sort could swap equal canvases.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const Rect screenRect{0, 0, screen.x, screen.y};
    for (Canvas* c : order) {
        const float scale = c->scaleFactor();
        // The screen measured in canvas units: 1920 pixels at a scale of 1.5 are 1280 units.
        const Rect area{0, 0, screen.x / scale, screen.y / scale};
        // Must come before visit, which turns sizes into rectangles on its way down and does not
        // go back.
        fitLayouts(c->gameObject());
        tints_.clear();
        visit(c->gameObject(), area, UiMapping{{scale, scale}, {0, 0}}, screenRect, *c, dt);
    }
}

void UiTree::fitLayouts(GameObject& g) {
    // Children first: a column inside a column must know its own height before the
    // outer one adds it up.
    for (Transform* t : g.transform().children())
        if (t->gameObject().activeInHierarchy()) fitLayouts(t->gameObject());
    if (const LinearLayout* l = kind::first<LinearLayout>(g, kind::kLayout);
        l && l->isActiveAndEnabled())
        l->fit();
}

// Matching tints multiply, so nested ones add up: two alphas of 0.5 leave 0.25. An entry with a
// target applies to that graphic wherever it sits in the owner's subtree.
Color UiTree::tintFor(const Graphic& g) const {
    Color tint = Color::white();
    for (const Tint& t : tints_)
        if (t.target == &g || (!t.target && t.owner == &g.gameObject()))
            tint = {tint.r * t.tint.r, tint.g * t.tint.g, tint.b * t.tint.b, tint.a * t.tint.a};
    return tint;
}

void UiTree::visit(GameObject& g, const Rect& parentUnits, const UiMapping& parentMap,
                   const Rect& parentClip, Canvas& canvas, float dt) {
    // The canvas object itself fills the whole area; a RectTransform on it is ignored.
    const bool isRoot = &g == &canvas.gameObject();
    const RectTransform* rt =
        isRoot ? nullptr : kind::first<RectTransform>(g, kind::kRectTransform);
    const Rect units = rt ? rt->rectIn(parentUnits) : parentUnits;
    UiMapping map = parentMap;
    if (rt) {
        const Vec3 ls = g.transform().localScale();
        map = parentMap.child(units, rt->pivot, {ls.x, ls.y});
    }
    const Rect px = map.apply(units);
    const float scale = map.uniformScale();
    Rect clip = parentClip;
    const Outline* outline = nullptr;
    // Entries above this mark belong to this object and are dropped when its subtree is done.
    const std::size_t tintMark = tints_.size();

    std::uint32_t present = 0;
    // This pass collects the outline and tints before any graphic is listed, so the order of
    // components on the object does not matter. Arranging and scrolling also happen here, ahead of
    // the walk into the children whose rectangles depend on them.
    for (const auto& owned : g.components()) {
        Component* c = owned.get();
        const std::uint32_t k = kind::of(*c);
        // Counts disabled components too, so it only tells whether the second pass is worth
        // making; that pass checks each graphic again.
        present |= k;
        if (!k || !c->isActiveAndEnabled()) continue;
        if (k & kind::kLayout) static_cast<LinearLayout*>(c)->arrange();
        if (k & kind::kScroll) static_cast<ScrollRect*>(c)->tick(dt);
        // Narrows the clip handed to the children. Graphics on the masking object are listed with
        // parentClip and are not cut by their own mask.
        if (k & kind::kMask) clip = clip.intersect(px);
        if (k & kind::kOutline) outline = static_cast<Outline*>(c);
        // Buttons tint their graphic; widgets that draw themselves show their own state.
        if ((k & kind::kSelectable) && !(k & kind::kGraphic))
            if (auto* sel = dynamic_cast<Selectable*>(c))
                tints_.push_back({&g, sel->targetGraphic.get(), sel->stateTint()});
    }
    if (present & kind::kGraphic) {
        for (const auto& owned : g.components()) {
            if (!(kind::of(*owned) & kind::kGraphic)) continue;
            // The cast is sound because kind::of sets this bit only after a dynamic_cast to
            // Graphic succeeded.
            auto* gr = static_cast<Graphic*>(owned.get());
            if (!gr->isActiveAndEnabled()) continue;
            // Off-screen or scrolled-away entries cost nothing to draw.
            if (!px.overlaps(parentClip)) continue;
            elements_.push_back({gr, px, parentClip, scale, &canvas, outline, tintFor(*gr)});
        }
    }
    // Children are listed after their parent, and later siblings after earlier ones, so they are
    // drawn on top and hit first.
    for (Transform* t : g.transform().children()) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy()) continue;
        visit(child, units, map, clip, canvas, dt);
    }
    // A tint reaches this object's subtree only.
    tints_.resize(tintMark);
}

const UiElement* UiTree::raycast(Vec2 p) const {
    // The last element drawn is the topmost, hence the reverse walk.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& e = *it;
        // Whether the graphic is active is asked again because an event handler may have disabled
        // it since the list was built.
        if (!e.graphic->raycastTarget || !e.graphic->isActiveAndEnabled()) continue;
        if (e.clip.contains(p) && e.rect.contains(p)) return &e;
    }
    return nullptr;
}

} // namespace engine::ui
