#pragma once
// The renderer of headless runs: no window, no GPU. It prepares every frame as a GPU
// renderer would (culling, batching, lamps, shadow casters), so that its figures and
// the prepared frame can be checked in tests; it draws nothing.
#include "engine/core/engine.h"
#include "engine/render/frame_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class NullRenderer : public EngineModule, public Renderer, public TextureBridge {
public:
    void render() override;

    const RenderStats& lastFrameStats() const override { return stats_; }
    bool hasGpu() const override { return false; }
    const char* backendName() const override { return "null"; }
    /// No GPU: no handle.
    std::uint64_t uiHandle(const Texture&) override { return 0; }

    /// What the last frame would have drawn.
    const PreparedFrame& lastFrame() const { return frame_; }

private:
    FrameBuilder builder_;
    PreparedFrame frame_;
    RenderStats stats_;
};

} // namespace engine
