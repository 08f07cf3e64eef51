#pragma once
// The forward OpenGL 3.3 renderer: a shadow map for the sun, then per camera opaque
// batches, the sky, transparent batches and camera-facing quads, lit in linear light
// and tone mapped as each pixel is written (no float buffers: cheap on phones and on
// software GL). Screen cameras draw straight into the screen, or into one buffer that
// is multisampled or smaller and blitted to the screen; the widget layer goes on top.
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_imgui.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/renderer.h"
#include "engine/render/surface_detail.h"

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
    void cameraPass(const CameraPass& pass, GLuint fbo, float scale);
    void setSceneUniforms(Program& p, const CameraPass& pass);
    /// The fill light, the sun's shadow strength and the pass's occluders
    /// (gl_renderer_surface.cpp).
    void setSceneLightUniforms(Program& p, const CameraPass& pass);
    /// A lit batch's detail map and bounce; binds the map to texture unit 2.
    void setSurfaceUniforms(Program& p, const SurfaceDetail& surface, bool lit);
    void drawBatches(const CameraPass& pass, Range range, bool transparent);
    void drawSky(const CameraPass& pass);
    void drawQuads(const CameraPass& pass);
    void bindInstances(std::uint32_t first);
    GLuint screenFbo() const { return surface_->offscreen() ? outputFbo_ : 0; }

    std::unique_ptr<Surface> surface_; // destroyed last: the GL context lives in it
    std::unique_ptr<Resources> resources_;
    /// The lit program with (1) and without a detail map, with (2) and without
    /// ambient occluders.
    Program lit_[4];
    Program unlit_, water_, text_, shadow_, sky_, quad_;
    GLuint instanceVbo_ = 0, quadVbo_ = 0, quadVao_ = 0, emptyVao_ = 0;
    std::size_t instanceCapacity_ = 0, quadCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    GLint maxSamples_ = 0;
    GLuint outputFbo_ = 0, outputTex_ = 0, outputDepth_ = 0;
    int outputW_ = 0, outputH_ = 0;
    bool ready_ = false;
    WidgetDraw widgets_;

    FrameBuilder builder_;
    PreparedFrame frame_;
    RenderStats stats_;
    int drawCalls_ = 0;
    std::int64_t frameNo_ = 0;
    const Program* current_ = nullptr;
    Vec4 viewportPx_{};
    bool vignette_ = false;
};

} // namespace engine::gl
