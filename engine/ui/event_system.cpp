/*
 * Replays the frame's input events in order against the laid-out tree and turns them into calls on
 * widget handlers. Each pointer keeps a state from press to release that holds the targets chosen
 * at the press, so drags and the release go to those targets and not to whatever lies beneath by
 * then. An open popup is asked before the tree about presses, the wheel and hover. After the last
 * event, hover is recomputed and the over-UI answers for the frame are completed.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {

namespace {
constexpr int kMouse = PointerEventData::kMouse;

/// The first live component implementing H on `start` or its parents, up to the canvas.
template <class H> Component* findUp(GameObject* start) {
    // The canvas object is searched too, because the break comes after its components. On one
    // object the first match in component order wins, and a null start gives null.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        for (const auto& c : g.components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
        if (g.getComponent<Canvas>()) break;
    }
    return nullptr;
}

// Targets are kept across events, and a handler may disable one in between, so each is checked
// again just before a call; null means the call is skipped.
template <class H> H* live(const Ref<Component>& r) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<H*>(c);
}

GameObject* objectOf(const UiElement* e) {
    return e ? &e->graphic->gameObject() : nullptr;
}
} // namespace

// `delta` is passed in because move() has already overwritten s.position when the event data is
// built.
PointerEventData EventSystem::data(int id, const PointerState& s, Vec2 delta) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = s.position;
    d.delta = delta;
    d.pressPosition = s.pressPosition;
    d.scaleFactor = s.scale;
    d.canvas = s.canvas;
    d.dragging = s.dragging;
    return d;
}

void EventSystem::process(const InputState& in, const UiTree& tree, Vec2 screen) {
    tree_ = &tree;
    screen_ = screen;
    // The answers are rebuilt each frame, while the pointer states live on between frames.
    over_.clear();
    const bool locked = in.cursorLock() == CursorLockMode::Locked;
    // A locked cursor points at the screen centre, as the crosshair does.
    const Vec2 centre{std::floor(screen.x / 2), std::floor(screen.y / 2)};
    for (const InputEvent& e : in.events()) {
        switch (e.type) {
        case InputEvent::Type::PointerMove:
            mouse_ = locked ? centre : e.position;
            mouseSeen_ = true;
            move(kMouse, mouse_);
            break;
        case InputEvent::Type::KeyDown:
            if (e.key == KeyCode::Mouse0) {
                if (locked) mouse_ = centre;
                mouseSeen_ = true;
                down(kMouse, mouse_);
            } else {
                keyboard(e);
            }
            break;
        case InputEvent::Type::KeyUp:
            if (e.key == KeyCode::Mouse0) up(kMouse, mouse_);
            break;
        case InputEvent::Type::FingerDown:
            down(e.finger, e.position);
            break;
        case InputEvent::Type::FingerMove:
            move(e.finger, e.position);
            break;
        case InputEvent::Type::FingerUp:
            up(e.finger, e.position);
            break;
        case InputEvent::Type::Wheel:
            scroll(mouse_, e.delta);
            break;
        case InputEvent::Type::Text:
            keyboard(e);
            break;
        case InputEvent::Type::FocusLost:
            cancelAll();
            break;
        }
    }
    // Runs after the events so that widgets crossed and left within one frame get no enter or
    // exit.
    updateHover();
    // A held press counts as over the UI even if the pointer did not move this frame or has left
    // the widget it pressed.
    for (const auto& [id, s] : pointers_)
        if (s.down && s.onUi) over_[id] = true;
    if (mouseSeen_) markOver(kMouse, mouse_);
}

void EventSystem::markOver(int id, Vec2 p) {
    const Popup* pop = module_.popup();
    if ((pop && pop->popupContains(p)) || (tree_ && tree_->raycast(p))) over_[id] = true;
}

void EventSystem::down(int id, Vec2 p) {
    PointerState& s = pointers_[id];
    if (s.down) release(id, s, false); // the previous up never came
    s = PointerState{};
    s.down = true;
    s.position = s.pressPosition = p;

    if (Popup* pop = module_.popup()) {
        // Set for presses outside the list as well, so the game ignores the press that closes it.
        // In that case `popup` stays false and no targets are set, so later moves and the release
        // reach no handler.
        s.onUi = true;
        over_[id] = true;
        if (pop->popupContains(p)) {
            s.popup = true;
            pop->popupPress(data(id, s, {}));
        } else {
            // Outside the open list: close it and swallow the press, as a menu does.
            pop->closePopup();
        }
        return;
    }

    const UiElement* hit = tree_->raycast(p);
    GameObject* obj = objectOf(hit);
    // Pressing empty space gives a null `obj`, so that ends the editing too; a press on the field
    // or one of its children keeps it focused.
    if (InputField* f = module_.focusedInput(); f && findUp<InputField>(obj) != f) f->deactivate();
    if (!hit) return;
    s.onUi = true;
    over_[id] = true;
    s.canvas = hit->canvas;
    s.scale = hit->scale;
    // Each role is searched separately, so one press can have several owners: on a button inside a
    // scrolling list, the button can take down and click while the list takes the drag. All are
    // stored before onPointerDown runs, as that handler may change the widgets.
    Component* downC = findUp<PointerDownHandler>(obj);
    Component* clickC = findUp<PointerClickHandler>(obj);
    s.downTarget = downC;
    s.clickTarget = clickC;
    s.dragTarget = findUp<DragHandler>(obj);
    s.clickEligible = clickC != nullptr;
    if (downC) {
        s.downSent = true;
        dynamic_cast<PointerDownHandler*>(downC)->onPointerDown(data(id, s, {}));
    }
}

void EventSystem::move(int id, Vec2 p) {
    auto it = pointers_.find(id);
    // The mouse moves without being pressed, so it gets a state here; a finger without a press is
    // ignored.
    if (it == pointers_.end()) {
        if (id == kMouse) pointers_[id].position = p;
        return;
    }
    PointerState& s = it->second;
    const Vec2 delta = p - s.position;
    s.position = p;
    if (!s.down) return;
    if (s.onUi) over_[id] = true;
    // Also stops up() from sending an empty drag when the release is at the last known position.
    if (delta.x == 0 && delta.y == 0) return;
    if (s.popup) {
        if (Popup* pop = module_.popup()) pop->popupDrag(data(id, s, delta));
        return;
    }
    DragHandler* dh = live<DragHandler>(s.dragTarget);
    if (!dh) return;
    if (!s.dragging) {
        // Canvas units become pixels: 16 at scale 1.5 is 24 pixels. The distance is measured from
        // the press point, so many small moves add up.
        const float threshold = dragThreshold * s.scale;
        if (dh->useDragThreshold() && (p - s.pressPosition).length() < threshold) return;
        s.dragging = true;
        // A drag taken by another element (the list under a button) cancels the press.
        if (!(s.dragTarget == s.downTarget)) {
            // The pressed element gets its up now, and clearing downSent keeps release() from
            // sending a second one.
            if (s.downSent)
                if (auto* uh = live<PointerUpHandler>(s.downTarget))
                    uh->onPointerUp(data(id, s, delta));
            s.downSent = false;
        }
        // An element that handles both drag and click stays eligible for the click after a drag.
        if (!(s.dragTarget == s.clickTarget)) s.clickEligible = false;
        dh->onBeginDrag(data(id, s, delta));
    }
    // The move that starts a drag sends both onBeginDrag and onDrag with the same delta.
    dh->onDrag(data(id, s, delta));
}

void EventSystem::up(int id, Vec2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.down) return;
    // Delivers the last stretch of movement as a drag before the press ends.
    move(id, p);
    PointerState& s = it->second;
    if (s.onUi) over_[id] = true;
    release(id, s, true);
    // A finger's state ends with its press, but its over_ entry stays, so a tap begun and ended in
    // one frame is still reported.
    if (id != kMouse) pointers_.erase(it);
}

// Ends a press in the order up, click, end of drag. With allowClick false, the up and the end of
// drag are still sent, but no click, and a popup is not told of the release.
void EventSystem::release(int id, PointerState& s, bool allowClick) {
    // Copied before the flags are cleared, so handlers can still see whether the press was a drag.
    const PointerEventData d = data(id, s, {});
    s.down = false;
    if (s.popup) {
        s.popup = false;
        if (Popup* pop = module_.popup(); pop && allowClick) pop->popupRelease(d);
        return;
    }
    if (s.downSent)
        if (auto* h = live<PointerUpHandler>(s.downTarget)) h->onPointerUp(d);
    s.downSent = false;
    if (allowClick && s.clickEligible) {
        // Click only when released over the element that was pressed.
        Component* under =
            findUp<PointerClickHandler>(objectOf(tree_ ? tree_->raycast(s.position) : nullptr));
        // Handlers are compared, not the graphics hit, so pressing a button's label and releasing
        // on its background still clicks. live() checks again because the up handler has run since
        // the press.
        if (under && s.clickTarget == Ref<Component>(under))
            if (auto* ch = live<PointerClickHandler>(s.clickTarget)) ch->onPointerClick(d);
    }
    if (s.dragging)
        if (auto* dh = live<DragHandler>(s.dragTarget)) dh->onEndDrag(d);
    s.dragging = false;
    s.clickEligible = false;
}

void EventSystem::scroll(Vec2 p, Vec2 notches) {
    if (!mouseSeen_) return;
    // The popup takes the wheel only inside its list; elsewhere the wheel still reaches the
    // widgets.
    if (Popup* pop = module_.popup(); pop && pop->popupContains(p)) {
        over_[kMouse] = true;
        pop->popupScroll(notches.y);
        return;
    }
    const UiElement* hit = tree_->raycast(p);
    if (!hit) return;
    over_[kMouse] = true;
    Component* c = findUp<ScrollHandler>(objectOf(hit));
    if (!c) return;
    PointerEventData d;
    d.pointerId = kMouse;
    d.position = p;
    d.scrollDelta = notches;
    d.scaleFactor = hit->scale;
    d.canvas = hit->canvas;
    dynamic_cast<ScrollHandler*>(c)->onScroll(d);
}

void EventSystem::updateHover() {
    if (!mouseSeen_ || !tree_) return;
    Component* now = nullptr;
    const Popup* pop = module_.popup();
    // Over the open list `now` stays null, so the widget beneath it gets its exit.
    if (!(pop && pop->popupContains(mouse_)))
        now = findUp<HoverHandler>(objectOf(tree_->raycast(mouse_)));
    Component* before = hover_.get();
    if (now == before) return;
    PointerEventData d;
    d.pointerId = kMouse;
    d.position = mouse_;
    // No check for being enabled here, so a widget disabled under the pointer still gets the exit
    // that matches its enter.
    if (auto* h = dynamic_cast<HoverHandler*>(before)) h->onPointerExit(d);
    hover_ = now;
    if (auto* h = dynamic_cast<HoverHandler*>(now)) h->onPointerEnter(d);
}

void EventSystem::keyboard(const InputEvent& e) {
    InputField* f = module_.focusedInput();
    if (!f || !f->isActiveAndEnabled() || !f->interactable()) return;
    if (e.type == InputEvent::Type::Text) {
        f->insert(e.text);
        return;
    }
    if (e.type != InputEvent::Type::KeyDown) return;
    // Characters arrive as Text events, so other keys are ignored here.
    if (e.key == KeyCode::Backspace)
        f->backspace();
    else if (e.key == KeyCode::Return || e.key == KeyCode::Escape)
        f->deactivate();
}

void EventSystem::cancelAll() {
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (it->second.down) release(it->first, it->second, false);
        // Erasing a finger makes its later up event a no-op in up(). The mouse keeps its state and
        // with it its last position.
        if (it->first != kMouse)
            it = pointers_.erase(it);
        else
            ++it;
    }
    if (auto* h = dynamic_cast<HoverHandler*>(hover_.get())) {
        PointerEventData d;
        d.position = mouse_;
        h->onPointerExit(d);
    }
    hover_.reset();
}

// A pointer with no entry this frame is not over the UI.
bool EventSystem::isPointerOverUi(int id) const {
    auto it = over_.find(id);
    return it != over_.end() && it->second;
}

bool EventSystem::isAnyPointerOverUi() const {
    for (const auto& [id, on] : over_)
        if (on) return true;
    return false;
}

// Counts presses that missed the widgets as well.
int EventSystem::pressedPointerCount() const {
    int n = 0;
    for (const auto& [id, s] : pointers_)
        if (s.down) ++n;
    return n;
}

} // namespace engine::ui
