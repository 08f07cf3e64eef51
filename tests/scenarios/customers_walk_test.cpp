// The townspeople out in a new game: every one of them walks the town's paths and
// really reaches the points it walks to, stands there a moment and goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "app/headless_game.h"
#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/camera.h"
#include "game/people/civilian_controller.h"
#include "game/people/population.h"

using namespace Vellmora;

namespace {

float flat(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.length();
}

struct Walker {
    engine::Vec3 start{};
    float walked = 0;
    engine::Vec3 last{};
    int arrivals = 0;      ///< stops within reach of a target point
    bool standing = false; ///< stood at a point at the last look
};

TEST(CustomersInTown, EveryoneWalksToTargetPointsAndReachesThem) {
    app::HeadlessGameOptions o;
    o.start = app::StartAt::Gameplay;
    app::HeadlessGame game(o);
    ASSERT_TRUE(game.runUntil([&] { return game.inGameplay(); }, 600));
    const NPCManager* npcs = game.get<NPCManager>();
    const CityPointsManager* city = game.get<CityPointsManager>();
    ASSERT_TRUE(npcs && city);
    ASSERT_GE(npcs->Civilians.size(), 16u);

    // Nobody looks: with the cameras off no frame is prepared, and two minutes of the
    // town go by in a fraction of the time.
    for (engine::Camera* camera : game.all<engine::Camera>())
        camera->setEnabled(false);

    std::map<const CivilianController*, Walker> walkers;
    game.step(2); // past their first frame, at their spawn points
    for (const auto& ref : npcs->Civilians) {
        Walker& w = walkers[ref.get()];
        w.start = w.last = ref->transform().position();
    }
    // A walk across the town takes up to a minute; everyone has reached a point or two
    // within two.
    for (int look = 0; look < 120 * 10; ++look) {
        game.step(6);
        for (const auto& ref : npcs->Civilians) {
            const CivilianController& c = *ref;
            Walker& w = walkers[&c];
            const engine::Vec3 at = c.transform().position();
            w.walked += flat(at, w.last);
            w.last = at;
            float nearest = 1e9f;
            for (const auto& p : city->TargetPoints)
                nearest = std::min(nearest, flat(at, p->transform().position()));
            const float speed = c.agent ? c.agent->velocity().length() : 0;
            const bool standing = nearest < 1.0f && speed < 0.05f;
            if (standing && !w.standing) ++w.arrivals;
            w.standing = standing;
        }
    }
    int arrivals = 0;
    for (const auto& ref : npcs->Civilians) {
        const Walker& w = walkers[ref.get()];
        arrivals += w.arrivals;
        EXPECT_GT(w.walked, 20.0f) << ref->Name << " hardly moved";
        EXPECT_GE(w.arrivals, 1) << ref->Name << " never stood at a target point";
        EXPECT_TRUE(ref->gameObject().activeInHierarchy()) << ref->Name;
    }
    std::printf("%zu townspeople stood at target points %d times in two minutes\n",
                npcs->Civilians.size(), arrivals);
    EXPECT_FALSE(game.reachedStub("CivilianController"));
    EXPECT_FALSE(game.reachedStub("NPCManager"));
    EXPECT_FALSE(game.reachedStub("CityPointsManager"));
}

} // namespace
