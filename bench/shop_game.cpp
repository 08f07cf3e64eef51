#include "shop_game.h"

#include "content/scene_parts.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"

namespace bench {

namespace {
constexpr int kStartFrames = 240;
} // namespace

ShopGame::ShopGame(const ShopGameOptions& options) {
    app::RuntimeOptions r;
    r.display = options.display;
    engine_ = app::createRuntime(std::move(r), &error_);
    if (!engine_) return;
    engine_->makeCurrent();
    if (options.quality >= 0) engine::QualitySettings::setQualityLevel(options.quality);
    engine_->scenes().loadImmediately(1); // the town
    // Past the start of play (the view opens from black) before the store fills: the
    // first frames then cost what a still scene costs, even with software GL.
    step(kStartFrames);
    if (engine::GameObject* interior = scene().find("Store interior"))
        shop_ = stockTheStore(scene(), *interior, options.products, options.colliders);
    else
        engine::log::error("bench: the town has no 'Store interior' to stock");
    step(3); // past the start-up steps of the first frames
}

ShopGame::~ShopGame() {
    if (engine_) engine_->makeCurrent();
}

void ShopGame::step(int frames) {
    engine_->makeCurrent();
    for (int i = 0; i < frames; ++i)
        engine_->step();
}

void ShopGame::lookFrom(engine::Vec3 eye, engine::Vec3 target) {
    engine_->makeCurrent();
    if (!camera_) {
        if (engine::Camera* player = engine::Camera::main()) player->setEnabled(false);
        camera_ = &scene().createObject("Benchmark camera");
        engine::Camera& c = camera_->addComponent<engine::Camera>();
        c.fieldOfView = 60;
        c.farClipPlane = 400;
    }
    camera_->transform().setPosition(eye);
    camera_->transform().lookAt(target);
}

void ShopGame::lookAcrossTheShelves() {
    const engine::Vec3 c = shop_.floorCentre, h = shop_.halfSize;
    lookFrom({c.x - h.x + 0.6f, c.y + 1.65f, c.z - h.z + 0.5f},
             {c.x + h.x * 0.6f, c.y + 0.8f, c.z + h.z});
}

void ShopGame::lookAtTheStoreFront() {
    const engine::Vec3 c = shop_.floorCentre;
    lookFrom({c.x - 7.0f, 1.7f, 0.5f}, {c.x, 1.8f, c.z - shop_.halfSize.z});
}

} // namespace bench
