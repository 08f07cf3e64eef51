/*
 * Keeps the list of registered canvases and turns it into one UiTree that both input and drawing
 * read. Input is delivered against a layout made just before it, and drawing lays out again
 * because updates may have changed widgets in between. Focus and the open popup are each a single
 * stored reference, checked against the widget's own state when read, so a stale entry counts as
 * none. The free functions at the end find the module through the current engine and answer false
 * when there is none.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/imgui/imgui_frame.h"
#include "engine/ui/input_field.h"

namespace engine::ui {

UiModule::UiModule(Engine& engine)
    : engine_(engine), gui_(std::make_unique<detail::ImGuiFrame>()), events_(*this) {
    // Installed after a scene was loaded: adopt the canvases that are already live.
    for (Scene* scene : {engine.scenes().activeScene(), &engine.scenes().persistentScene()}) {
        // Only the active scene can be null here; the persistent one is passed as the address of a
        // reference.
        if (!scene) continue;
        for (Canvas* c : scene->findObjectsOfType<Canvas>())
            if (c->isActiveAndEnabled()) addCanvas(*c);
    }
}

// Defined here and not in the header because destroying gui_ needs the complete ImGuiFrame type.
UiModule::~UiModule() = default;

UiModule* UiModule::find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->service<UiModule>() : nullptr;
}

// A repeated registration is ignored, since a canvas listed twice would be laid out and drawn
// twice. Appending keeps the order that decides between equal sortOrder values.
void UiModule::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end())
        canvases_.push_back(&c);
}

void UiModule::removeCanvas(Canvas& c) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
}

void UiModule::takeFocus(InputField& field) {
    InputField* before = focusedInput();
    // The new field is stored before the old one is deactivated. A releaseFocus for the old field
    // during deactivate() then finds a different field stored and does not clear the new focus.
    focused_ = Ref<Component>(&field);
    if (before && before != &field) before->deactivate();
}

void UiModule::releaseFocus(InputField& field) {
    if (focused_.get() == &field) focused_.reset();
}

InputField* UiModule::focusedInput() const {
    auto* f = dynamic_cast<InputField*>(focused_.get());
    return f && f->isFocused() ? f : nullptr;
}

void UiModule::openPopup(Dropdown& owner) {
    Popup* before = popup();
    // Same order as in takeFocus: closing the previous list must not clear the owner just stored.
    popup_ = Ref<Component>(&owner);
    if (before && before != static_cast<Popup*>(&owner)) before->closePopup();
}

void UiModule::closePopup(Dropdown& owner) {
    if (popup_.get() == &owner) popup_.reset();
}

// A drop-down that has collapsed or been disabled yields null even while popup_ still refers to
// it.
Popup* UiModule::popup() const {
    auto* d = dynamic_cast<Dropdown*>(popup_.get());
    return d && d->isExpanded() && d->isActiveAndEnabled() ? d : nullptr;
}

bool UiModule::hasTextureBridge() const {
    return engine_.service<TextureBridge>() != nullptr;
}

void UiModule::refreshLayout() {
    // A rebuild during delivery would empty the element list the event system is working from. The
    // step of 0 keeps scroll views from gliding, so any number of refreshes in a frame leaves
    // their speed unchanged.
    if (!delivering_) tree_.rebuild(canvases_, engine_.screenSize(), 0.0f);
}

Graphic* UiModule::raycast(Vec2 p) {
    refreshLayout();
    const UiElement* e = tree_.raycast(p);
    return e ? e->graphic : nullptr;
}

void UiModule::afterInput() {
    refreshLayout();
    delivering_ = true;
    events_.process(engine_.input(), tree_, engine_.screenSize());
    delivering_ = false;
}

void UiModule::afterLateUpdate() {
    // Components' onOverlay() runs next and records into a fresh frame.
    overlay_.beginFrame();
}

void UiModule::overlay() {
    overlay_.endFrame();
    draw();
}

void UiModule::draw() {
    const Vec2 screen = engine_.screenSize();
    const float dt = engine_.clock().unscaledDeltaTime();
    // The one rebuild that passes real time, so gliding advances once per drawn frame. It uses
    // unscaled time and does not depend on the game's time scale.
    tree_.rebuild(canvases_, screen, dt);
    UiPainter& p = gui_->begin(screen, dt, engine_.service<TextureBridge>());
    const Rect full{0, 0, screen.x, screen.y};
    for (const UiElement& e : tree_.elements()) {
        // An element whose clip is the whole screen needs no clip rectangle; for the others the
        // push here is matched by the pop below.
        const bool clipped = !(e.clip == full);
        if (clipped) p.pushClip(e.clip);
        const DrawArgs args{e.rect, e.scale, e.tint};
        // The outline is drawn first so that the graphic covers its inner part. Its distance is in
        // canvas units: 2 at a scale of 1.5 is 3 pixels.
        if (e.outline)
            e.graphic->drawOutline(p, args, e.outline->effectColor,
                                   e.outline->effectDistance * e.scale);
        e.graphic->draw(p, args);
        if (clipped) p.popClip();
    }
    if (const Popup* pop = popup()) pop->drawPopup(p);
    // The overlay goes on top, converted from GUI pixels (y down) to screen pixels.
    for (const OverlayQuad& q : overlay_.quads()) {
        Vec2 c[4];
        // On a screen 1080 high, a corner at GUI y 100 lands at screen y 980.
        for (int i = 0; i < 4; ++i)
            c[i] = {q.corners[i].x, screen.y - q.corners[i].y};
        if (q.texture)
            p.imageQuad(c, *q.texture, q.uvs, q.color);
        else
            p.fillConvex(c, 4, q.color);
    }
    gui_->end();
    // Read after end(), when the frame's draw data is complete. The element count covers the tree
    // only, not the popup or the overlay.
    const detail::DrawStats s = gui_->stats();
    stats_ = {static_cast<int>(tree_.elements().size()), s.vertices, s.indices, s.commands};
}

void UiModule::sceneUnloading(Scene&) {
    // Interactions are cancelled while the widgets they involve still exist. canvases_ is left
    // alone, as canvases are taken out through removeCanvas.
    events_.cancelAll();
    popup_.reset();
    // The listed graphics are about to be destroyed.
    tree_.clear();
}

std::vector<std::uint8_t> UiModule::snapshot(Color background) const {
    return gui_->rasterize(background);
}

void installUi(Engine& engine) {
    if (engine.service<UiModule>()) {
        log::warn("ui: installUi called twice; keeping the first widget module");
        return;
    }
    engine.addModule(std::make_unique<UiModule>(engine));
}

bool isPointerOverUi() {
    const UiModule* m = UiModule::find();
    return m && m->isPointerOverUi();
}

bool isPointerOverUi(int pointerId) {
    const UiModule* m = UiModule::find();
    return m && m->isPointerOverUi(pointerId);
}

} // namespace engine::ui
