#pragma once
// A vertical scroll view: a viewport that clips, and a taller content child that moves
// under it when dragged or wheeled. The content hangs from the viewport's top edge
// (anchors and pivot at the top, as ui::createScrollView builds it); its
// anchoredPosition.y is how far it is scrolled down.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/transient.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    Ref<RectTransform> content;
    /// Empty: this object's own rectangle.
    Ref<RectTransform> viewport;
    /// Canvas units per wheel notch.
    float scrollSensitivity = 90.0f;
    /// Keeps gliding after a flick, slowing down.
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    /// Fires with the normalized position whenever the content moves.
    Event<float> onValueChanged;

    /// 1 at the top, 0 at the bottom (1 when everything fits).
    float normalizedPosition() const;
    void setNormalizedPosition(float t);
    void scrollToTop() { setNormalizedPosition(1.0f); }
    void scrollToBottom() { setNormalizedPosition(0.0f); }
    /// Canvas units the content is scrolled down from the top.
    float scrollOffset() const;
    void setScrollOffset(float units);
    /// Largest offset: content height minus viewport height, at least 0.
    float maxScrollOffset() const;
    float velocity() const { return velocity_; }

    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override;
    void onDisable() override {
        dragging_ = false;
        velocity_ = 0;
    }

    /// Glide and clamp; the widget module calls it once a frame.
    void tick(float dt);

private:
    RectTransform* viewRect() const;
    Transient<bool> dragging_;
    Transient<float> velocity_; ///< canvas units per second, positive scrolls down
};

} // namespace engine::ui
