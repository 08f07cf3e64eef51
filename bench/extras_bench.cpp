// The environment's rain, the advertising manager with its network, and the town map's
// labelled places: what each costs a frame, headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/ads/ad_settings.h"
#include "content/town/town_plan.h"
#include "engine/ads/house_ads.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_module.h"
#include "game/ads/ad_manager.h"
#include "game/core/saved_keys.h"
#include "game/ui/map_places.h"

using namespace engine;

namespace {

// Prepares small headless engines and times one feature in each: rain, advertising or map labels.
// The constructor takes a scene builder and runs it at once by loading the scene, so the pointers
// that the builders store in captured locals are ready when it returns. Each benchmark then runs
// its feature untimed until it has settled and measures one frame's work per iteration. The rain
// and map loops call their component directly, while the advertising loop steps the whole engine.
struct Rig {
    std::unique_ptr<Engine> eng;
    template <class Build> explicit Rig(Build build, bool ads = false) {
        EngineConfig cfg;
        // Scripted input stands in for real devices, so the engine needs no window or keyboard.
        cfg.input = std::make_shared<ScriptedInput>();
        eng = std::make_unique<Engine>(std::move(cfg));
        ui::installUi(*eng);
        if (ads) {
            installHouseAds(*eng, Vellmora::content::houseAdSettings(),
                            Vellmora::content::houseAds());
            // The consent value is stored before the scene loads, so it is already in place when
            // the builder creates the manager.
            eng->prefs().setInt(Vellmora::Keys::AdConsent, 0);
        }
        eng->scenes().registerScene("Bench", build);
        eng->scenes().loadImmediately(0);
    }
};

/// Steady rain over the town: the game's emitter, its roofs and ground, one frame of
/// drops (about 4 000 in the air) moved and made.
void BM_Weather_RainFrame(benchmark::State& state) {
    ParticleSystem* rain = nullptr;
    Rig rig([&](Scene& s) {
        GameObject& g = s.createObject("Rain");
        g.transform().setPosition({12, 11, 4});
        rain = &g.addComponent<ParticleSystem>();
        rain->emitterSize = {30, 0.5f, 30};
        // 5000 drops a second living 1.4 s make at most about 7000 at once, so the cap of 8000 is
        // not what limits them.
        rain->emissionRate = 5000;
        rain->lifetime = 1.4f;
        rain->maxParticles = 8000;
        for (const Vellmora::town::Building& b : Vellmora::town::kBuildings) {
            const float top = b.height + 0.3f;
            // Each shelter is a centre and half extents, standing on the ground. A building 6 high
            // gives top = 6.3, so centre and half height are both 3.15 and the box spans 0 to 6.3.
            rain->shelters.push_back({{(b.minX + b.maxX) / 2, top / 2, (b.minZ + b.maxZ) / 2},
                                      {(b.maxX - b.minX) / 2, top / 2, (b.maxZ - b.minZ) / 2}});
        }
        // The ground is a shelter too: centred at -5 with half height 5, its upper face lies at y
        // = 0 and it reaches 110 each way.
        rain->shelters.push_back({{0, -5, 0}, {110, 5, 110}});
        rain->playOnAwake = true;
    });
    // 120 steps make 2 s, longer than a drop's 1.4 s life, so the number in the air has levelled
    // out before timing starts.
    for (int i = 0; i < 120; ++i)
        rain->simulate(1.0f / 60);
    for (auto _ : state)
        rain->simulate(1.0f / 60);
    state.counters["drops"] = static_cast<double>(rain->particleCount());
    state.counters["budget_us"] = 150;
}
BENCHMARK(BM_Weather_RainFrame)->Unit(benchmark::kMicrosecond);

/// A frame of the whole engine with the advertising manager, its network ready, the
/// banner up and both full-screen ads loaded: what advertising adds to every frame.
void BM_Ads_ManagerFrame(benchmark::State& state) {
    Rig rig(
        [](Scene& s) {
            auto& ads =
                s.createObject("AdManager").addComponent<KelvaraGames::Managers::AdManager>();
            const Vellmora::content::AdUnitSettings& u = Vellmora::content::adUnitSettings();
            // The unit ids are set inside the builder, before the first step, so the manager has
            // them from its first frame.
            ads.AndroidInterstitialAdUnitId = u.androidInterstitial;
            ads.AndroidRewardedAdUnitId = u.androidRewarded;
            ads.AndroidBannerAdUnitId = u.androidBanner;
        },
        true);
    // These 240 untimed frames give the network time to get ready and load its ads, leaving only
    // the steady cost in the loop below.
    for (int i = 0; i < 60 * 4; ++i)
        rig.eng->step();
    for (auto _ : state)
        rig.eng->step();
    state.counters["budget_us"] = 30;
}
BENCHMARK(BM_Ads_ManagerFrame)->Unit(benchmark::kMicrosecond);

/// The map's four labelled places and north placed for a frame.
void BM_Map_PlacesFrame(benchmark::State& state) {
    Vellmora::MapPlaces* places = nullptr;
    Rig rig([&](Scene& s) {
        GameObject& camObject = s.createObject("MapCamera");
        camObject.transform().setPosition({0, 120, 0});
        // The camera looks straight down and is turned by 30 degrees, so the places and north have
        // to be worked out for a rotated map.
        camObject.transform().setEulerAngles({90, 30, 0});
        Camera& cam = camObject.addComponent<Camera>();
        cam.projection = Camera::Projection::Orthographic;
        cam.orthographicSize = 50;
        // The target is small because the benchmark never looks at the picture.
        cam.targetTexture = Texture::renderTarget(64, 64);
        ui::Canvas& canvas = ui::createCanvas(s, "Map");
        ui::RectTransform& picture = ui::createRect(canvas.transform(), "Picture", {760, 760});
        places = &canvas.gameObject().addComponent<Vellmora::MapPlaces>();
        places->mapCamera = cam;
        places->picture = picture;
        for (int i = 0; i < 4; ++i) {
            GameObject& target = s.createObject("Place");
            // The targets stand at x = 0, 8, 16 and 24, so each label gets a position of its own.
            target.transform().setPosition({static_cast<float>(i * 8), 0, 12});
            ui::Image& pin = ui::createImage(picture.transform(), "Pin", {22, 22});
            ui::Image& name = ui::createImage(picture.transform(), "Name", {120, 38});
            ui::createText(name.transform(), "Text", "Place");
            places->places.push_back({target, *pin.rectTransform(), *name.rectTransform(), false});
        }
    });
    // One full frame runs first, so the component is not called on a scene that has never been
    // stepped.
    rig.eng->step();
    // Calling onLateUpdate directly leaves the rest of the engine's frame out of the figure.
    for (auto _ : state)
        places->onLateUpdate();
    state.counters["budget_us"] = 10;
}
BENCHMARK(BM_Map_PlacesFrame)->Unit(benchmark::kMicrosecond);

} // namespace
