// Memory of the game with a store of 20,000 products at each quality level. Every
// figure comes from a process of its own (this program run again with
// --memory-probe), so that what one run keeps (the allocator's free lists, a driver's
// caches) does not count against the next.
//
// The budget is the game's own: the peak resident memory of the headless game (every
// object, mesh, texture and sound it keeps in memory) plus what the renderer holds on
// the GPU at that level (buffers, textures, shadow map, frame buffers), which on a
// phone comes out of the same memory. The process's whole resident memory drawn with
// software GL is compared with the same 250 MB beside it, not judged: there the driver
// adds its shader compiler and thread buffers (about 140 MB for the town with an empty
// store, which with the game's own 130 MB for 20,000 products already passes 250 MB)
// and, every frame, bins of the triangles drawn, which a phone's GPU driver does not
// keep in the game's process. The triangles of the view and of the shadow map are
// printed with it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "budget.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "memory_probe.h"
#include "shop_game.h"

extern char** environ;

namespace bench {

namespace {

constexpr double kGameBudgetMb = 250.0;
constexpr int kProducts = 20000;
constexpr int kProbeFrames = 20;

/// Peak resident set size, kilobytes, from /proc/self/status.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

} // namespace

int runMemoryProbe(int quality) {
    ShopGameOptions o;
    o.products = kProducts;
    o.display = quality < 0 ? app::Display::Headless : app::Display::Offscreen;
    o.quality = quality;
    ShopGame g(o);
    if (!g.ok()) {
        std::printf("no offscreen GL context\n");
        return 1;
    }
    g.lookAcrossTheShelves();
    g.step(kProbeFrames);
    const engine::Renderer* r = g.engine().service<engine::Renderer>();
    const engine::RenderStats none, &s = r ? r->lastFrameStats() : none;
    std::printf("peak_kb %ld gpu_bytes %zu products %d triangles %d shadow_triangles %d level %s\n",
                peakResidentKb(), s.gpuBytes, g.shop().products, s.triangles, s.shadowTriangles,
                engine::QualitySettings::current().name.c_str());
    std::fflush(stdout);
    return 0;
}

namespace {

struct Probe {
    bool ok = false;
    double peakMb = 0, gpuMb = 0;
    int products = 0, triangles = 0, shadowTriangles = 0;
    std::string level; ///< the quality level's name
    std::string error;
};

/// Runs a probe at `quality` (-1: headless) in a child process.
Probe probe(int quality) {
    Probe out;
    int fds[2];
    if (pipe(fds) != 0) {
        out.error = "no pipe";
        return out;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const std::string flag = "--memory-probe=" + std::to_string(quality);
    char exe[] = "/proc/self/exe";
    char* argv[] = {exe, const_cast<char*>(flag.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        out.error = "the memory probe failed: " + text;
        return out;
    }
    long peak = 0;
    std::size_t gpu = 0;
    char level[64] = {};
    const auto at = text.rfind("peak_kb ");
    if (at == std::string::npos ||
        std::sscanf(text.c_str() + at,
                    "peak_kb %ld gpu_bytes %zu products %d triangles %d shadow_triangles %d "
                    "level %63s",
                    &peak, &gpu, &out.products, &out.triangles, &out.shadowTriangles, level) != 6) {
        out.error = "the memory probe said nothing readable";
        return out;
    }
    out.ok = true;
    out.level = level;
    out.peakMb = static_cast<double>(peak) / 1024.0;
    out.gpuMb = static_cast<double>(gpu) / (1024.0 * 1024.0);
    return out;
}

void BM_MemoryStockedStore(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    Probe headless, drawn;
    for (auto _ : state) {
        headless = probe(-1);
        drawn = probe(quality);
    }
    if (!headless.ok || !drawn.ok) {
        state.SkipWithError((headless.ok ? drawn.error : headless.error).c_str());
        return;
    }
    state.counters["products"] = drawn.products;
    state.counters["headless_peak_mb"] = headless.peakMb;
    state.counters["gpu_mb"] = drawn.gpuMb;
    state.counters["triangles"] = drawn.triangles;
    state.counters["shadow_triangles"] = drawn.shadowTriangles;
    state.SetLabel(drawn.level +
                   ", 1280x720: the headless game's peak plus the renderer's GPU memory");
    budget(state, "game_mb", headless.peakMb + drawn.gpuMb, kGameBudgetMb);
    compare(state, "software_gl_peak_mb", drawn.peakMb, kGameBudgetMb);
}
BENCHMARK(BM_MemoryStockedStore)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(1); // sizes, not timings: one run tells

} // namespace

} // namespace bench
