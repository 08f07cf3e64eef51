/*
 * Draws a frame with GL: a builder prepares instances, batches, quads and camera passes, which are
 * uploaded into two stream buffers and then drawn as a shadow map, the cameras' views and the
 * widget layer on top. Batches are ranges of the shared instance buffer, so each draw first points
 * the vertex inputs at its own range. The program in use and a pass serial are remembered, so that
 * programs and scene uniforms are not set again needlessly. Until the constructor has finished its
 * setup, drawing, reading pixels and handing out texture names do nothing.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"

namespace engine::gl {

namespace {
constexpr GLsizei kInstanceStride = sizeof(InstanceData);
constexpr GLsizei kQuadStride = sizeof(QuadInstance);
// Each vec4 input takes 16 bytes: six make the 96 that bindInstances() steps through, five make
// the 80 of drawQuads(). A new field in either struct needs the pointer loops and shaders changed
// with it.
static_assert(sizeof(InstanceData) == 96, "instance layout is read by the vertex stage");
static_assert(sizeof(QuadInstance) == 80, "quad layout is read by the vertex stage");

// Approximates the display curve with a power of 2.2: 0.5 becomes about 0.218. Zero and below give
// 0, as a negative base with a fractional exponent would give NaN.
float toLinear(float c) {
    return c <= 0.0f ? 0.0f : std::pow(c, 2.2f);
}
Vec3 linearRgb(Color c) {
    return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}
// Drops alpha and converts nothing; the frame's own colours go through here, the sky material's
// through linearRgb().
Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// The serial of the pass in which each program last got its scene uniforms. Serials start at 1 in
// the first camera pass, so the 0 of a new entry matches no pass. The counter is shared by all
// renderers and keeps rising, so an entry left by a destroyed program at the same address does not
// match either.
std::unordered_map<const Program*, std::uint64_t> g_programPass;
std::uint64_t g_passSerial = 0;
} // namespace

// The surface's context must already be current. An early return leaves the renderer not ready,
// and render() then does nothing.
GlRenderer::GlRenderer(std::unique_ptr<Surface> surface)
    : surface_(std::move(surface)), resources_(std::make_unique<Resources>()) {
    if (!glGetString(GL_VERSION)) {
        log::error("GL: no current context for the renderer");
        return;
    }
    log::info("GL: ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), " | ",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (!buildPrograms()) return;
    // A quality level may ask for more samples than the GL has (WebGL2 often has 4):
    // such a buffer would be incomplete and the screen black.
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &quadVbo_);
    // A core profile draws nothing without a vertex array bound; the sky needs no vertex inputs,
    // so it binds this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    for (GLuint a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances the inputs once per quad, not per corner. The pointers
        // themselves are set in drawQuads(), as they differ for each batch.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    ready_ = true;
}

GlRenderer::~GlRenderer() {
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (outputFbo_) glDeleteFramebuffers(1, &outputFbo_);
    if (outputTex_) glDeleteTextures(1, &outputTex_);
    if (outputDepth_) glDeleteRenderbuffers(1, &outputDepth_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    resources_.reset();
    // The programs are members: they are deleted before surface_ (declared first) goes.
}

// Builds the four lit variants and then the other programs, stopping at the first failure, which
// the constructor takes as not ready.
bool GlRenderer::buildPrograms() {
    using namespace shaders;
    for (int v = 0; v < 4; ++v) {
        // Bit 0 of the index is surface detail and bit 1 is occlusion, so lit_[3] has both.
        // drawBatches() computes the same index and must change along with this.
        const bool detail = (v & 1) != 0, occlusion = (v & 2) != 0;
        if (!lit_[v].build("Standard", meshVertex(), meshFragment("LIT", detail, occlusion)))
            return false;
    }
    return unlit_.build("Unlit", meshVertex(), meshFragment("UNLIT")) &&
           water_.build("Water", meshVertex(), meshFragment("WATER")) &&
           text_.build("Text", meshVertex(), meshFragment("TEXT")) &&
           shadow_.build("Shadow", shadowVertex(), shadowFragment()) &&
           sky_.build("Sky", fullscreenVertex(), skyFragment()) &&
           quad_.build("Quad", quadVertex(), quadFragment());
}

void GlRenderer::afterInput() {
    // The widget layer may have been created since the last frame: set it up before it
    // builds this frame's lists.
    if (ready_) widgets_.prepare();
}

// Gives an offscreen surface a colour and depth buffer of its size to stand in for the screen; a
// window needs none. Costs nothing while the size stays the same.
void GlRenderer::ensureOutput() {
    if (!surface_->offscreen()) return;
    const int w = surface_->width(), h = surface_->height();
    if (outputFbo_ && w == outputW_ && h == outputH_) return;
    // Names are made once; a change of size gives the same names new storage.
    if (!outputFbo_) {
        glGenFramebuffers(1, &outputFbo_);
        glGenTextures(1, &outputTex_);
        glGenRenderbuffers(1, &outputDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, outputDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindTexture(GL_TEXTURE_2D, outputTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, outputFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, outputTex_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, outputDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("GL: offscreen output ", w, "x", h, " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    outputW_ = w;
    outputH_ = h;
}

void GlRenderer::upload() {
    // Orphan and refill: the driver never waits for last frame's draws.
    const std::size_t ib = frame_.instances.size() * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Capacity grows and does not shrink: after a frame of 100 instances (9600 bytes), one of 40
    // writes 3840 bytes into a buffer still 9600 long.
    instanceCapacity_ = std::max(instanceCapacity_, ib);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    if (ib)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), frame_.instances.data());
    const std::size_t qb = frame_.quads.size() * sizeof(QuadInstance);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    quadCapacity_ = std::max(quadCapacity_, qb);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
    if (qb) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(qb), frame_.quads.data());
}

// Runs a whole frame in a fixed order: prepare, upload, shadow map, cameras, copy to the screen,
// widgets, present. The shadow map comes before the cameras because they sample it.
void GlRenderer::render() {
    if (!ready_) return;
    const auto start = std::chrono::steady_clock::now();
    Engine& e = Engine::current();
    ++frameNo_;
    drawCalls_ = 0;
    // The last frame ended with no program in use, so the remembered one no longer holds.
    current_ = nullptr;
    ensureOutput();
    const QualityLevel& q = QualitySettings::current();
    const int screenW = surface_->width(), screenH = surface_->height();
    // Fills frame_, which the upload and all the passes below read, so nothing may use it earlier.
    builder_.build(frame_, q, screenW, screenH, static_cast<float>(e.clock().time()));
    const auto prepared = std::chrono::steady_clock::now();
    upload();

    // Clockwise triangles count as front faces, the reverse of GL's default; with the wrong
    // winding, culling would remove the visible sides.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (frame_.shadow.enabled) shadowPass();

    // Screen cameras draw into the screen itself, or into a smaller or multisampled
    // buffer that is blitted over at the end.
    const int samples = std::clamp(q.antiAliasing, 0, std::min(8, maxSamples_));
    const float scale = std::clamp(q.renderScale, 0.25f, 1.0f);
    const bool direct = samples == 0 && scale >= 0.999f;
    // A 1920 by 1080 screen at scale 0.75 is drawn at 1440 by 810. Neither side may fall to 0,
    // which would leave no buffer to draw into.
    const int bw = direct ? screenW : std::max(1, static_cast<int>(std::lround(screenW * scale)));
    const int bh = direct ? screenH : std::max(1, static_cast<int>(std::lround(screenH * scale)));
    SceneBuffer* buffer = direct ? nullptr : &resources_->sceneBuffer(bw, bh, samples, frameNo_);
    const GLuint screenTarget = direct ? screenFbo() : buffer->fbo;
    // The screen starts black where no camera draws.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, screenTarget);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (const CameraPass& pass : frame_.cameras) {
        // A camera with its own texture draws at full size; the render scale applies to the
        // screen's buffer alone.
        if (pass.target)
            cameraPass(pass, resources_->texture(*pass.target, frameNo_).fbo, 1.0f);
        else
            cameraPass(pass, screenTarget, direct ? 1.0f : scale);
    }
    // Blits are clipped by the scissor rectangle as well, and a camera pass leaves the test on.
    glDisable(GL_SCISSOR_TEST);

    if (buffer) {
        GLuint from = buffer->fbo;
        // A multisampled buffer of the screen's size skips this step: the blit below resolves it
        // straight into the screen.
        if (samples > 0 && !(bw == screenW && bh == screenH)) {
            // Resolve first: a multisampled buffer cannot be scaled in the same blit.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer->fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, buffer->resolveFbo);
            glBlitFramebuffer(0, 0, bw, bh, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            from = buffer->resolveFbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screenFbo());
        glBlitFramebuffer(0, 0, bw, bh, 0, 0, screenW, screenH, GL_COLOR_BUFFER_BIT,
                          bw == screenW ? GL_NEAREST : GL_LINEAR);
    }

    // Widgets go on after the blit, so they are drawn at full resolution whatever the render
    // scale.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo());
    drawCalls_ += widgets_.draw();

    glBindVertexArray(0);
    glUseProgram(0);
    if (frameNo_ % 120 == 0) resources_->collect(frameNo_);

    stats_.frame = e.clock().frameCount();
    stats_.drawCalls = drawCalls_;
    stats_.batches = static_cast<int>(frame_.batches.size());
    stats_.instances = static_cast<int>(frame_.instances.size());
    stats_.triangles = frame_.triangles;
    stats_.shadowTriangles = frame_.shadowTriangles;
    stats_.cameras = static_cast<int>(frame_.cameras.size());
    stats_.visibleRenderers = frame_.visibleRenderers;
    // An estimate: 4 bytes per shadow texel, and 8 per output pixel for colour and depth together.
    // A 2048 map counts 16 MiB, a 1280 by 720 output 7,372,800 bytes.
    stats_.gpuBytes =
        resources_->bytes() + instanceCapacity_ + quadCapacity_ +
        static_cast<std::size_t>(shadowSize_) * static_cast<std::size_t>(shadowSize_) * 4 +
        static_cast<std::size_t>(outputW_) * static_cast<std::size_t>(outputH_) * 8;
    const auto end = std::chrono::steady_clock::now();
    stats_.cpuMilliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    stats_.prepareMilliseconds =
        std::chrono::duration<double, std::milli>(prepared - start).count();
    stats_.submitMilliseconds = std::chrono::duration<double, std::milli>(end - prepared).count();
    // Comes after the last clock reading, so the times leave out the wait for a swap or for the
    // offscreen glFinish.
    surface_->present();
}

// Draws the casters' depth from the sun's view into a square map, which is allocated on first use
// and again when the wanted size changes.
void GlRenderer::shadowPass() {
    const PreparedFrame::Shadow& s = frame_.shadow;
    if (!shadowFbo_ || shadowSize_ != s.mapSize) {
        if (!shadowFbo_) {
            glGenFramebuffers(1, &shadowFbo_);
            glGenTextures(1, &shadowTex_);
        }
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s.mapSize, s.mapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Edge clamping (WebGL2 has no border colour): lookups outside the map are
        // answered as lit by the shader before they reach the texture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup returns whether the given depth is at most the stored one,
        // rather than the depth itself; linear filtering then blends those answers.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        // There is no colour attachment, so drawing to and reading from colour are turned off,
        // which desktop GL needs to call the framebuffer complete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::error("GL: shadow map ", s.mapSize, " is incomplete");
        shadowSize_ = s.mapSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, s.mapSize, s.mapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: single-sided cards and roofs still cast; the offset keeps acne away.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth away by twice the polygon's slope plus four of the smallest depth steps,
    // so a lit surface does not shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    shadow_.use();
    current_ = &shadow_;
    shadow_.set("u_viewProj", s.viewProjection);
    for (std::uint32_t i = s.batches.begin; i < s.batches.end; ++i) {
        const DrawBatch& b = frame_.batches[i];
        GpuMesh& gm = resources_->mesh(*b.mesh, frameNo_);
        glBindVertexArray(gm.vao);
        bindInstances(b.firstInstance);
        // Draws the mesh's whole index list, where drawBatches() draws a single submesh.
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.mesh->indices().size()),
                                GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
        ++drawCalls_;
    }
    // Left on, the offset would shift the depth of the camera passes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Points inputs 3 to 8 of the bound vertex array at the batch's first instance, since neither GL
// 3.3 nor WebGL2 can start an instanced draw at an offset. For first = 10 the base is byte 960,
// and input 5 starts at 992. Bind the mesh's vertex array before calling, as the pointers are
// stored in it.
void GlRenderer::bindInstances(std::uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t base = static_cast<std::size_t>(first) * kInstanceStride;
    // Enabled with their divisor when the mesh's vertex array was made (gl_resources):
    // a browser's WebGL pays for every call.
    for (GLuint c = 0; c < 6; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<void*>(base + c * 16));
}

// Sets what stays the same for a program through one camera pass. The program must be in use,
// because glUniform writes to the current one, and cameraPass() must have set the viewport and
// vignette members.
void GlRenderer::setSceneUniforms(Program& p, const CameraPass& pass) {
    std::uint64_t& seen = g_programPass[&p];
    if (seen == g_passSerial) return;
    seen = g_passSerial;
    p.set("u_viewProj", pass.viewProjection);
    p.set("u_eye", pass.eye);
    p.set("u_fog", frame_.fog ? 1 : 0);
    p.set("u_fogColor", rgb(frame_.fogColor));
    p.set("u_fogDensity", frame_.fogDensity);
    p.set("u_time", frame_.time);
    p.set("u_hasSun", frame_.hasSun ? 1 : 0);
    p.set("u_sunDir", frame_.sunDirection);
    p.set("u_sunColor", rgb(frame_.sunColor));
    p.set("u_ambSky", rgb(frame_.ambientSky));
    p.set("u_ambEquator", rgb(frame_.ambientEquator));
    p.set("u_ambGround", rgb(frame_.ambientGround));
    p.set("u_lightCount", pass.lightCount);
    // Room for eight lights, at four floats for position and range and three for colour;
    // lightCount must not exceed that.
    float pos[32];
    float col[24];
    for (int i = 0; i < pass.lightCount; ++i) {
        const PointLightData& l = pass.lights[i];
        pos[i * 4] = l.position.x;
        pos[i * 4 + 1] = l.position.y;
        pos[i * 4 + 2] = l.position.z;
        pos[i * 4 + 3] = l.range;
        col[i * 3] = l.color.r;
        col[i * 3 + 1] = l.color.g;
        col[i * 3 + 2] = l.color.b;
    }
    if (pass.lightCount > 0) {
        glUniform4fv(p.loc("u_lightPos[0]"), pass.lightCount, pos);
        glUniform3fv(p.loc("u_lightColor[0]"), pass.lightCount, col);
    }
    const PreparedFrame::Shadow& s = frame_.shadow;
    p.set("u_shadows", s.enabled ? 1 : 0);
    p.set("u_mainTex", 0);
    p.set("u_exposure", frame_.light.exposure);
    setSceneLightUniforms(p, pass);
    p.set("u_viewportPx", viewportPx_);
    p.set("u_vignette", vignette_ ? 1 : 0);
    // Set even with shadows off: left at 0 it would share a unit with u_mainTex, and GL refuses a
    // draw in which samplers of different types use one unit.
    p.set("u_shadowMap", 1);
    if (s.enabled) {
        p.set("u_shadowVP", s.viewProjection);
        p.set("u_shadowTexel", s.texelWorld);
        p.set("u_shadowMapTexel", 1.0f / static_cast<float>(s.mapSize));
        p.set("u_shadowTaps", s.filterTaps);
        p.set("u_shadowDistance", s.distance);
    }
}

void GlRenderer::cameraPass(const CameraPass& pass, GLuint fbo, float scale) {
    // A new serial makes each program take this camera's uniforms on its first use in the pass.
    ++g_passSerial;
    current_ = nullptr;
    const int x = static_cast<int>(std::lround(pass.x * scale)),
              y = static_cast<int>(std::lround(pass.y * scale));
    const int w = std::max(1, static_cast<int>(std::lround(pass.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(pass.height * scale)));
    viewportPx_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                   static_cast<float>(h)};
    vignette_ = pass.target == nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor does, so clearing one camera's rectangle
    // leaves its neighbours alone.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (pass.clear) {
    case Camera::ClearFlags::Skybox:
    case Camera::ClearFlags::SolidColor: {
        // The background is written as the display shows it (the camera's colour).
        const Color bg = pass.camera->backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case Camera::ClearFlags::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::ClearFlags::Nothing:
        break;
    }
    if (frame_.shadow.enabled) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
    }
    // drawBatches() and drawQuads() bind their textures to whichever unit is active, so unit 0
    // must be selected again after the shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a fragment at exactly the cleared depth of 1 is still drawn.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    drawBatches(pass, pass.opaque, false);
    // After the opaque batches, so that pixels they cover can fail the depth test.
    if (pass.clear == Camera::ClearFlags::Skybox && frame_.skybox) drawSky(pass);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but leave no depth, so they do not cut
    // out what is drawn behind them later.
    glDepthMask(GL_FALSE);
    drawBatches(pass, pass.transparent, true);
    drawQuads(pass);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws a range of the frame's batches in the order given, one instanced call each, changing
// program only when the batch needs another.
void GlRenderer::drawBatches(const CameraPass& pass, Range range, bool transparent) {
    (void)transparent;
    for (std::uint32_t i = range.begin; i < range.end; ++i) {
        const DrawBatch& b = frame_.batches[i];
        const Material& m = *b.material;
        const ShaderKind kind = shaderKindOf(m);
        const SurfaceDetail surface = SurfaceDetail::of(m);
        Program* p = kind == ShaderKind::Unlit || kind == ShaderKind::Sprite ? &unlit_
                     : kind == ShaderKind::Water                             ? &water_
                     : kind == ShaderKind::Text
                         ? &text_
                         : &lit_[(surface.detail ? 1 : 0) | (pass.occluders.count > 0 ? 2 : 0)];
        if (p != current_) {
            p->use();
            current_ = p;
        }
        setSceneUniforms(*p, pass);
        TexturePtr tex = m.getTexture("_MainTex");
        const Texture* t = tex.get();
        // Text without a texture of its own takes its glyphs from the shared font atlas.
        if (!t && kind == ShaderKind::Text) t = FontAtlas::shared().texture().get();
        glBindTexture(GL_TEXTURE_2D,
                      t ? resources_->texture(*t, frameNo_).texture : resources_->whiteTexture());
        p->set("u_hasTex", t ? 1 : 0);
        const Vec2 sc = m.getTextureScale("_MainTex"), off = m.getTextureOffset("_MainTex");
        p->set("u_uvST", Vec4{sc.x, sc.y, off.x, off.y});
        p->set("u_gloss", m.getFloat("_Glossiness", 0.2f));
        // The lit variants lie side by side in one array, so an address within it identifies them.
        const bool lit = p >= &lit_[0] && p <= &lit_[3];
        setSurfaceUniforms(*p, surface, lit);
        // Text and sprites are flat and stay visible from behind; each batch sets culling again,
        // as the sky and quads turn it off.
        if (kind == ShaderKind::Text || kind == ShaderKind::Sprite)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        GpuMesh& gm = resources_->mesh(*b.mesh, frameNo_);
        glBindVertexArray(gm.vao);
        bindInstances(b.firstInstance);
        const auto& subs = b.mesh->subMeshes();
        // An index past the end falls back to the first submesh, so the mesh must have at least
        // one.
        const Mesh::SubMesh sub = b.subMesh < subs.size() ? subs[b.subMesh] : subs.front();
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(sub.firstIndex) * 4),
            static_cast<GLsizei>(b.instanceCount));
        ++drawCalls_;
    }
}

// Fills the view with the sky material's shader. The caller checks that frame_.skybox is set,
// since it is dereferenced here.
void GlRenderer::drawSky(const CameraPass& pass) {
    const Material& m = *frame_.skybox;
    sky_.use();
    current_ = &sky_;
    // Where depth is still clear, behind everything drawn.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The inverse lets the shader turn a screen position back into a direction in the world.
    sky_.set("u_invViewProj", pass.viewProjection.inverse());
    sky_.set("u_eye", pass.eye);
    sky_.set("u_sunDir", frame_.sunDirection);
    sky_.set("u_sunColor", rgb(frame_.sunColor));
    // A sun named in the render settings counts here even when the frame has none lighting the
    // scene.
    sky_.set("u_hasSun", frame_.hasSun || RenderSettings::sun() ? 1 : 0);
    sky_.set("u_skyExposure", std::clamp(m.getFloat("_Exposure", 1.0f), 0.0f, 8.0f));
    sky_.set("u_rotation", m.getFloat("_Rotation", 0.0f) * kDeg2Rad);
    sky_.set("u_skyTint", linearRgb(m.getColor("_SkyTint", Color::white())));
    sky_.set("u_horizonTint", linearRgb(m.getColor("_HorizonColor", Color::white())));
    sky_.set("u_groundColor", linearRgb(m.getColor("_GroundColor", Color(0.42f, 0.40f, 0.37f))));
    sky_.set("u_cloudCover", m.getFloat("_CloudCover", 0.45f));
    sky_.set("u_time", frame_.time);
    sky_.set("u_fog", frame_.fog ? 1 : 0);
    sky_.set("u_fogColor", rgb(frame_.fogColor));
    sky_.set("u_exposure", frame_.light.exposure);
    sky_.set("u_stars", frame_.light.stars ? 1 : 0);
    sky_.set("u_viewportPx", viewportPx_);
    sky_.set("u_vignette", vignette_ ? 1 : 0);
    glBindVertexArray(emptyVao_);
    // One triangle of three vertices with no buffers behind them; the vertex stage has to place
    // them by their index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glDepthMask(GL_TRUE);
}

// Draws the pass's quad batches, each quad an instance of a four-corner strip. Relies on the
// blending and depth mask set by cameraPass().
void GlRenderer::drawQuads(const CameraPass& pass) {
    if (pass.quads.size() == 0) return;
    quad_.use();
    current_ = &quad_;
    setSceneUniforms(quad_, pass);
    quad_.set("u_tex", 0);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    for (std::uint32_t i = pass.quads.begin; i < pass.quads.end; ++i) {
        const QuadBatch& b = frame_.quadBatches[i];
        const std::size_t base = static_cast<std::size_t>(b.first) * kQuadStride;
        // The same offsetting as in bindInstances(), with five inputs: for first = 2 the base is
        // byte 160.
        for (GLuint a = 0; a < 5; ++a)
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kQuadStride,
                                  reinterpret_cast<void*>(base + a * 16));
        const Texture* t =
            b.kind == QuadBatch::Kind::Text ? FontAtlas::shared().texture().get() : b.texture;
        glBindTexture(GL_TEXTURE_2D,
                      t ? resources_->texture(*t, frameNo_).texture : resources_->whiteTexture());
        quad_.set("u_hasTex", t ? 1 : 0);
        quad_.set("u_mode", b.kind == QuadBatch::Kind::Text   ? 1
                            : b.kind == QuadBatch::Kind::Rain ? 2
                                                              : 0);
        // Such quads show through whatever is in front; the test goes back on for the next batch.
        if (b.onTop) glDisable(GL_DEPTH_TEST);
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(b.count));
        if (b.onTop) glEnable(GL_DEPTH_TEST);
        ++drawCalls_;
    }
}

// Copies the finished screen as 4 bytes per pixel, bottom row first as GL delivers it. The vector
// is resized to fit, so 640 by 480 gives 1,228,800 bytes.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!ready_) return false;
    width = surface_->width();
    height = surface_->height();
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface_->offscreen() ? outputFbo_ : 0);
    // The frame has been presented by now, so in a window it is read from the front buffer.
    if (!surface_->offscreen()) glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

// Returns the GL texture name that WidgetDraw::draw() binds. Before the renderer is ready it is 0,
// which that method takes to mean the font atlas.
std::uint64_t GlRenderer::uiHandle(const Texture& texture) {
    if (!ready_) return 0;
    return resources_->texture(texture, frameNo_).texture;
}

} // namespace engine::gl
