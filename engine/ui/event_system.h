#pragma once
// Turns the frame's raw input events into widget pointer events, keyboard entry for
// the focused text field, and the "is the pointer over a widget" answer that lets the
// game ignore clicks meant for the widgets.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace engine::ui {

class UiModule;
class UiTree;
struct UiElement;

class EventSystem {
public:
    explicit EventSystem(UiModule& module) : module_(module) {}

    /// Handles this frame's events against the laid-out tree.
    void process(const InputState& input, const UiTree& tree, Vec2 screen);
    /// Ends every press without clicks (focus lost, scene change).
    void cancelAll();

    /// The pointer was over a raycast target during this frame, or is held after
    /// pressing one. The mouse counts once it has moved at least once.
    bool isPointerOverUi(int pointerId) const;
    bool isAnyPointerOverUi() const;
    /// Pointers currently held down (mouse button or fingers).
    int pressedPointerCount() const;

    /// Canvas units a pointer must move before a drag that uses the threshold begins.
    float dragThreshold = 16.0f;

private:
    struct PointerState {
        Vec2 position{};
        Vec2 pressPosition{};
        bool down = false;
        bool onUi = false;  ///< the press landed on a widget, the popup, or its blocker
        bool popup = false; ///< the press went to the open popup
        bool dragging = false;
        bool clickEligible = false;
        bool downSent = false;
        Ref<Component> downTarget, clickTarget, dragTarget;
        Ref<Canvas> canvas;
        float scale = 1.0f;
    };

    void down(int id, Vec2 p);
    void move(int id, Vec2 p);
    void up(int id, Vec2 p);
    void scroll(Vec2 p, Vec2 notches);
    void updateHover();
    void keyboard(const InputEvent& e);
    void markOver(int id, Vec2 p);
    PointerEventData data(int id, const PointerState& s, Vec2 delta) const;
    void release(int id, PointerState& s, bool allowClick);

    UiModule& module_;
    const UiTree* tree_ = nullptr;
    Vec2 screen_{};
    std::map<int, PointerState> pointers_;
    std::map<int, bool> over_;
    Vec2 mouse_{};
    bool mouseSeen_ = false;
    Ref<Component> hover_;
};

} // namespace engine::ui
