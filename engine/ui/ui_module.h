#pragma once
// The widget module: owns the ImGui context and font atlas, lays out and draws every
// canvas each frame, delivers pointer and keyboard events to widgets, and records the
// immediate-mode overlay.
//
// Frame hooks: afterInput (layout, then pointer events, before any update),
// afterLateUpdate (the overlay recording opens), overlay (layout again, draw canvases,
// popups and overlay into ImGui's background draw list, ImGui::Render()). The renderer
// draws ImGui::GetDrawData() after the 3D scene and offers engine::TextureBridge for
// pictures; without it (headless) pictures are skipped and all state is kept.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/event_system.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {

namespace detail {
class ImGuiFrame;
}

class Canvas;
class Dropdown;
class Graphic;
class InputField;
class Popup;

struct UiFrameStats {
    int elements = 0; ///< graphics drawn
    int vertices = 0; ///< in the frame's draw data
    int indices = 0;
    int drawCommands = 0;
};

class UiModule final : public EngineModule {
public:
    explicit UiModule(Engine& engine);
    ~UiModule() override;
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    /// The current engine's widget module, or null when none is installed.
    static UiModule* find();

    void afterInput() override;
    void afterLateUpdate() override;
    void overlay() override;
    void sceneUnloading(Scene& scene) override;

    // Canvases register themselves while enabled.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

    // Keyboard focus (one text field at a time).
    void takeFocus(InputField& field);
    void releaseFocus(InputField& field);
    InputField* focusedInput() const;
    /// A text field has the keyboard: the game should not read keys as controls, and a
    /// phone should show its keyboard.
    bool textInputActive() const { return focusedInput() != nullptr; }

    // The open popup (a drop-down's list).
    void openPopup(Dropdown& owner);
    void closePopup(Dropdown& owner);
    Popup* popup() const;

    /// See EventSystem::isPointerOverUi; for the mouse use PointerEventData::kMouse.
    bool isPointerOverUi(int pointerId) const { return events_.isPointerOverUi(pointerId); }
    /// Any pointer (mouse or finger) is over a widget this frame.
    bool isPointerOverUi() const { return events_.isAnyPointerOverUi(); }
    EventSystem& events() { return events_; }

    /// Lays out every canvas now (widgets built in code can be measured right away).
    /// Does nothing while pointer events are being delivered: the handlers run against
    /// the layout of the frame's start.
    void refreshLayout();
    /// Topmost raycast target under a screen point, on a fresh layout.
    Graphic* raycast(Vec2 screenPoint);
    /// What the last layout listed. The graphics in it are only safe to touch until
    /// objects are destroyed (the end of a frame); call refreshLayout() first.
    const UiTree& tree() const { return tree_; }

    Vec2 screenSize() const { return engine_.screenSize(); }
    OverlayRecorder& overlayRecorder() { return overlay_; }
    const OverlayRecorder& overlayRecorder() const { return overlay_; }
    /// Whether pictures can be shown (a renderer offers a TextureBridge).
    bool hasTextureBridge() const;
    UiFrameStats lastFrameStats() const { return stats_; }

    /// The last frame's widget layer rasterised on the CPU, for screenshots and pixel
    /// checks without a GPU: RGBA8, rows top to bottom, screen-sized, over an opaque
    /// `background`. Pictures drawn through the bridge come out as their tint colour.
    std::vector<std::uint8_t> snapshot(Color background) const;

private:
    void draw();

    Engine& engine_;
    std::unique_ptr<detail::ImGuiFrame> gui_;
    std::vector<Canvas*> canvases_;
    UiTree tree_;
    EventSystem events_;
    OverlayRecorder overlay_;
    Ref<Component> focused_;
    Ref<Component> popup_;
    UiFrameStats stats_;
    bool delivering_ = false;
};

/// Adds the widget module to `engine`. Install it before the renderer, so that the
/// renderer finds the ImGui context when it sets up its backend.
void installUi(Engine& engine);

/// The current engine's pointer-over-widget answer (false without the module).
bool isPointerOverUi();
bool isPointerOverUi(int pointerId);

} // namespace engine::ui
