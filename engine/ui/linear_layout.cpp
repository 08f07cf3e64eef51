/*
 * Lays out an object's active children one after another along one axis and adds up the length
 * they take. arrange() writes anchors, pivots and positions, plus the cross-axis size when
 * stretching, while contentLength() and fit() read the children's main-axis sizes, which arrange()
 * leaves alone. Sizing and placing can therefore run in either order.
 */
#include "engine/ui/linear_layout.h"

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kind.h"

namespace engine::ui {

namespace {
// Inactive children and those without a RectTransform are skipped, so they take neither room nor a
// gap. Measuring and placing share this filter and so agree on which children count.
template <class F> void forEachChild(const Component& owner, F&& f) {
    for (Transform* t : owner.transform().children()) {
        GameObject& g = t->gameObject();
        if (!g.activeSelf()) continue;
        if (auto* rt = kind::first<RectTransform>(g, kind::kRectTransform)) f(*rt);
    }
}
} // namespace

float LinearLayout::contentLength() const {
    const bool vertical = axis == Axis::Vertical;
    float total = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    int n = 0;
    forEachChild(*this, [&](RectTransform& rt) {
        total += vertical ? rt.sizeDelta.y : rt.sizeDelta.x;
        ++n;
    });
    // Gaps lie between children only: three children of 20 with spacing 5 and padding 10 at both
    // ends need 20 + 60 + 10 = 90.
    if (n > 1) total += spacing * static_cast<float>(n - 1);
    return total;
}

void LinearLayout::fit() const {
    if (!fitContent) return;
    RectTransform* own = getComponent<RectTransform>();
    if (!own) return;
    if (axis == Axis::Vertical)
        own->sizeDelta.y = contentLength();
    else
        own->sizeDelta.x = contentLength();
}

void LinearLayout::arrange() const {
    const bool vertical = axis == Axis::Vertical;
    float cursor = vertical ? padding.top : padding.left;
    forEachChild(*this, [&](RectTransform& rt) {
        if (vertical) {
            // Children hang from the top edge; their own height is kept.
            rt.anchorMin.y = rt.anchorMax.y = 1.0f;
            rt.pivot.y = 1.0f;
            // Negative because y grows upwards from the top anchor. With top padding 10, a first
            // child 20 high and spacing 5, the second child lands at -35.
            rt.anchoredPosition.y = -cursor;
            if (stretchChildren) {
                rt.anchorMin.x = 0.0f;
                rt.anchorMax.x = 1.0f;
                rt.sizeDelta.x = -(padding.left + padding.right);
                rt.pivot.x = 0.5f;
                rt.anchoredPosition.x = (padding.left - padding.right) * 0.5f;
            } else {
                rt.anchorMin.x = rt.anchorMax.x = rt.pivot.x = 0.5f;
                rt.anchoredPosition.x = (padding.left - padding.right) * 0.5f;
            }
            cursor += rt.sizeDelta.y + spacing;
        } else {
            rt.anchorMin.x = rt.anchorMax.x = 0.0f;
            rt.pivot.x = 0.0f;
            rt.anchoredPosition.x = cursor;
            if (stretchChildren) {
                rt.anchorMin.y = 0.0f;
                rt.anchorMax.y = 1.0f;
                rt.sizeDelta.y = -(padding.top + padding.bottom);
                rt.pivot.y = 0.5f;
                // Bottom minus top, since y points up: a larger top padding pushes the child down.
                rt.anchoredPosition.y = (padding.bottom - padding.top) * 0.5f;
            } else {
                rt.anchorMin.y = rt.anchorMax.y = rt.pivot.y = 0.5f;
                rt.anchoredPosition.y = (padding.bottom - padding.top) * 0.5f;
            }
            cursor += rt.sizeDelta.x + spacing;
        }
    });
}

} // namespace engine::ui
