#pragma once
// One pass over every canvas: runs the layouts, then lists the graphics in draw order
// with their screen rectangles and clip areas. The same list answers "what is under
// this point" (topmost first) for the pointer events.
#include <vector>

#include "engine/math/vec.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class Graphic;
class Outline;

struct UiElement {
    Graphic* graphic = nullptr;
    Rect rect;          ///< screen pixels
    Rect clip;          ///< screen pixels; the element is visible and hit only inside
    float scale = 1.0f; ///< pixels per canvas unit
    Canvas* canvas = nullptr;
    const Outline* outline = nullptr;
    Color tint = Color::white();
};

class UiTree {
public:
    /// Lays out and lists the live canvases (ascending sortOrder, ties in the order they
    /// were enabled). `dt` > 0 also advances scroll views' gliding.
    void rebuild(const std::vector<Canvas*>& canvases, Vec2 screen, float dt);
    const std::vector<UiElement>& elements() const { return elements_; }
    void clear() {
        elements_.clear();
        tints_.clear();
    }
    /// The topmost live raycast target under a screen point, or null.
    const UiElement* raycast(Vec2 screen) const;

private:
    struct Tint {
        const GameObject* owner;
        const Graphic* target; ///< null: every graphic on `owner`
        Color tint;
    };
    void visit(GameObject& g, const Rect& parentUnits, const UiMapping& parentMap, const Rect& clip,
               Canvas& canvas, float dt);
    static void fitLayouts(GameObject& g);
    Color tintFor(const Graphic& g) const;

    std::vector<UiElement> elements_;
    std::vector<Tint> tints_;
};

} // namespace engine::ui
