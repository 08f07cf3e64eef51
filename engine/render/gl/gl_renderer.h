#pragma once
// The forward OpenGL 3.3 renderer: a shadow map for the sun, per camera an HDR scene
// buffer (multisampled on the quality levels that ask for it) holding opaque batches,
// the sky, transparent batches and camera-facing quads, then tone mapping into the
// screen or the camera's target texture, and the widget layer on top.
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/renderer.h"

namespace engine::gl {

class GlRenderer final : public EngineModule, public Renderer, public TextureBridge {
public:
    explicit GlRenderer(std::unique_ptr<Surface> surface);
    ~GlRenderer() override;

    /// False when the programs did not build (the log says why).
    bool ready() const { return ready_; }

    void afterInput() override;
    void render() override;

    const RenderStats& lastFrameStats() const override { return stats_; }
    bool hasGpu() const override { return true; }
    const char* backendName() const override { return "gl"; }
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    std::uint64_t uiHandle(const Texture& texture) override;

    const PreparedFrame& lastFrame() const { return frame_; }
    Surface& surface() { return *surface_; }

private:
    bool buildPrograms();
    void ensureOutput();
    void upload();
    void shadowPass();
    void cameraPass(const CameraPass& pass, int samples, float renderScale);
    void setSceneUniforms(Program& p, const CameraPass& pass);
    void drawBatches(const CameraPass& pass, Range range, bool transparent);
    void drawSky(const CameraPass& pass);
    void drawQuads(const CameraPass& pass);
    void bindInstances(std::uint32_t first);
    void composite(const CameraPass& pass, const SceneBuffer& scene);
    GLuint destinationFbo(const CameraPass& pass);

    std::unique_ptr<Surface> surface_; // destroyed last: the GL context lives in it
    std::unique_ptr<Resources> resources_;
    Program lit_, unlit_, water_, text_, shadow_, sky_, quad_, composite_;
    GLuint instanceVbo_ = 0, quadVbo_ = 0, quadVao_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0, quadCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    GLuint outputFbo_ = 0, outputTex_ = 0;
    int outputW_ = 0, outputH_ = 0;
    bool ready_ = false;
    bool imguiReady_ = false;
    void* imguiContext_ = nullptr;

    FrameBuilder builder_;
    PreparedFrame frame_;
    RenderStats stats_;
    int drawCalls_ = 0;
    std::int64_t frameNo_ = 0;
    const Program* current_ = nullptr;
};

} // namespace engine::gl
