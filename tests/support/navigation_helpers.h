#pragma once
// Scenes for navigation tests: an engine with the navigation module installed before
// its scene loads, builders for floors, walls, obstacles and agents, and a log catcher.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_module.h"
#include "stepping.h"

namespace testing_support {

class NavFixture : public Stepping {
public:
    explicit NavFixture(std::function<void(engine::Scene&)> build,
                        const engine::NavigationSettings& settings = {}) {
        engine::EngineConfig cfg;
        cfg.input = input;
        eng = std::make_unique<engine::Engine>(std::move(cfg));
        engine::installNavigation(*eng, settings);
        eng->scenes().registerScene("Nav", std::move(build));
        eng->scenes().loadImmediately(0);
    }
    engine::Scene& scene() { return *eng->scenes().activeScene(); }
    engine::NavigationModule& nav() { return *eng->service<engine::NavigationModule>(); }
};

/// A solid box of navigation geometry centred at `center` (world).
inline engine::GameObject& addBlock(engine::Scene& s, std::string name, engine::Vec3 center,
                                    engine::Vec3 size, bool notWalkable = false) {
    engine::GameObject& g = s.createObject(std::move(name));
    g.transform().setPosition(center);
    g.addComponent<engine::NavMeshGeometry>(engine::Vec3{}, size).setNotWalkable(notWalkable);
    return g;
}

/// A flat floor whose top is at y = 0, `width` by `depth` metres around the origin.
inline engine::GameObject& addFloor(engine::Scene& s, float width, float depth) {
    return addBlock(s, "Floor", {0, -0.1f, 0}, {width, 0.2f, depth});
}

inline engine::NavMeshAgent& addAgent(engine::Scene& s, std::string name, engine::Vec3 at) {
    engine::GameObject& g = s.createObject(std::move(name));
    g.transform().setPosition(at);
    return g.addComponent<engine::NavMeshAgent>();
}

inline engine::NavMeshObstacle& addBoxObstacle(engine::Scene& s, std::string name,
                                               engine::Vec3 center, engine::Vec3 size) {
    engine::GameObject& g = s.createObject(std::move(name));
    g.transform().setPosition(center);
    return g.addComponent<engine::NavMeshObstacle>(engine::Vec3{}, size);
}

/// A 20 x 20 m room split by a wall along x = 0 with a 1.6 m gap at z = 0 (the
/// doorway), and a door obstacle named "Door" filling the gap.
inline void addRoomWithDoor(engine::Scene& s) {
    addFloor(s, 20, 20);
    addBlock(s, "WallSouth", {0, 1.5f, -5.4f}, {0.3f, 3, 9.2f}, true);
    addBlock(s, "WallNorth", {0, 1.5f, 5.4f}, {0.3f, 3, 9.2f}, true);
    addBoxObstacle(s, "Door", {0, 1, 0}, {0.2f, 2, 1.6f});
}

/// Collects warnings and errors while alive.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::log::setSink(&sink);
    }
    ~LogCapture() { engine::log::resetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    std::size_t count() const { return lines().size(); }
    void clear() { lines().clear(); }

private:
    static void sink(engine::log::Level level, std::string_view line) {
        if (level >= engine::log::Level::Warning) lines().emplace_back(line);
    }
};

/// "A3" and the like. (Written out: GCC 12 at -O3 warns falsely on "A" + to_string(i).)
inline std::string numbered(const char* base, int i) {
    std::string s(base);
    s.append(std::to_string(i));
    return s;
}

inline float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2{a.x - b.x, a.z - b.z}.length();
}

/// Length of the navigation path between two points, or -1 when no complete one exists.
inline float pathLength(engine::Vec3 from, engine::Vec3 to) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::calculatePath(from, to, path) ||
        path.status != engine::NavMeshPathStatus::Complete)
        return -1;
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += (path.corners[i] - path.corners[i - 1]).length();
    return length;
}

} // namespace testing_support
