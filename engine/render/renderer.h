#pragma once
// What every renderer offers, whether it draws with a GPU or keeps state only.
// Find it with Engine::current().service<engine::Renderer>().
#include <cstdint>
#include <vector>

namespace engine {

/// Figures of the last rendered frame.
struct RenderStats {
    std::int64_t frame = 0;
    /// Draw calls issued (or that a GPU backend would issue, for the null renderer).
    int drawCalls = 0;
    /// Mesh batches (one instanced draw each) over all cameras, shadows included.
    int batches = 0;
    int instances = 0;
    /// Triangles of the camera passes, and of the sun's shadow map.
    int triangles = 0;
    int shadowTriangles = 0;
    int cameras = 0;
    /// Mesh renderers that passed culling, summed over cameras.
    int visibleRenderers = 0;
    /// CPU time spent preparing and submitting the frame, milliseconds.
    double cpuMilliseconds = 0;
    /// Of that: culling, batching and filling the instance buffers.
    double prepareMilliseconds = 0;
    /// Of that: issuing the GL calls (with a software GL driver this includes the
    /// driver's own vertex and binning work on the calling thread).
    double submitMilliseconds = 0;
    /// What the renderer holds on the GPU (buffers, meshes, textures, shadow map, frame
    /// buffers), from their sizes; 0 without a GPU.
    std::size_t gpuBytes = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const RenderStats& lastFrameStats() const = 0;
    /// False for the null renderer of headless runs.
    virtual bool hasGpu() const = 0;
    virtual const char* backendName() const = 0;
    /// The last frame as shown (RGBA8, rows bottom to top). False without a GPU.
    virtual bool readPixels(std::vector<std::uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) {
        return false;
    }
};

} // namespace engine
