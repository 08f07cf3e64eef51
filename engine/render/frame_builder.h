#pragma once
// Turns the enabled render components into what a frame draws: per camera, culled and
// batched draws (one instanced draw per mesh + material group, colour per instance),
// the lamps that light it, the camera-facing quads of sprites, text and rain, and the
// sun's shadow casters. No GPU is involved; the GL backend submits the result and the
// null renderer keeps its figures.
#include <cstdint>
#include <vector>

#include "engine/math/mat4.h"
#include "engine/render/camera.h"
#include "engine/render/draw_cache.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/occlusion.h"
#include "engine/render/quality_settings.h"
#include "engine/render/scene_light.h"

namespace engine {

/// Per-instance data of a mesh draw, laid out as the GPU reads it.
struct InstanceData {
    float model[16];
    float color[4];
    float emission[4];
};

struct DrawBatch {
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    /// The first material of the group: its texture and settings are used for all.
    const Material* material = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
};

/// A rectangle: centre +- right +- up (half axes), with texture coordinates.
struct QuadInstance {
    float center[4]; ///< xyz, w unused
    float right[4];
    float up[4];
    float uv[4]; ///< min u, min v, max u, max v
    float color[4];
};

struct QuadBatch {
    enum class Kind : std::uint8_t { Sprite, Text, Rain };
    Kind kind = Kind::Sprite;
    /// Sprites: null draws a plain colour. Text always uses the world-text font atlas.
    const Texture* texture = nullptr;
    bool onTop = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct PointLightData {
    Vec3 position;
    float range = 1;
    Color color; ///< linear colour times intensity
};

struct Range {
    std::uint32_t begin = 0, end = 0;
    std::uint32_t size() const { return end - begin; }
};

struct CameraPass {
    const Camera* camera = nullptr;
    Mat4 view, projection, viewProjection;
    Vec3 eye, forward;
    /// Area drawn into, pixels; `target` null for the screen.
    int x = 0, y = 0, width = 1, height = 1;
    const Texture* target = nullptr;
    Camera::ClearFlags clear = Camera::ClearFlags::Skybox;
    Color background;
    Range opaque, transparent; ///< into PreparedFrame::batches
    Range quads;               ///< into PreparedFrame::quadBatches
    PointLightData lights[8];
    int lightCount = 0;
    OccluderSet occluders;
};

struct PreparedFrame {
    std::vector<CameraPass> cameras;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;
    std::vector<QuadBatch> quadBatches;
    std::vector<QuadInstance> quads;

    bool hasSun = false;
    Vec3 sunDirection{0, -1, 0};                     ///< the way the light travels
    Color sunColor;                                  ///< linear colour times intensity
    Color ambientSky, ambientEquator, ambientGround; ///< times the intensity
    bool fog = false;
    Color fogColor;
    float fogDensity = 0;
    const Material* skybox = nullptr;
    float time = 0;
    /// Fill light, exposure, stars (scene_light.h).
    SceneLight light;

    struct Shadow {
        bool enabled = false;
        Mat4 viewProjection;
        Range batches;
        int mapSize = 1024;
        int filterTaps = 4;
        float distance = 30;
        float texelWorld = 0.05f; ///< size of a shadow texel in world units
    } shadow;

    /// Draw calls the frame needs: every batch, shadow batches, one sky and one
    /// composite per camera.
    int expectedDrawCalls() const;
    int visibleRenderers = 0;
    int triangles = 0;       ///< of the camera passes
    int shadowTriangles = 0; ///< of the shadow map
    void clear();
};

class FrameBuilder {
public:
    /// Fills `frame` from the enabled components for `screenWidth` x `screenHeight`.
    void build(PreparedFrame& frame, const QualityLevel& quality, int screenWidth, int screenHeight,
               float time);

private:
    /// One instance waiting for its batch: the item drawn and the material it takes its
    /// colours from.
    struct Instance {
        std::uint32_t item;
        std::uint32_t material;
    };
    struct Transparent {
        float depth;
        std::uint32_t batch;
        Instance instance;
    };
    void collectMeshes(PreparedFrame& f, CameraPass& pass, const DrawCache& draws);
    void collectQuads(PreparedFrame& f, CameraPass& pass);
    /// Draws the occluders `pass` sees into occlusion_; false when there are none.
    bool drawOccluders(const CameraPass& pass, const DrawCache& draws);
    void collectShadows(PreparedFrame& f, const CameraPass& pass, const QualityLevel& q,
                        const DrawCache& draws);
    void pickLights(CameraPass& pass, int maxLights);
    void emitOpaque(PreparedFrame& f, const DrawCache& draws);
    void emitTransparent(PreparedFrame& f, const DrawCache& draws);

    /// Per batch id (and per mesh id for shadows), reused from frame to frame.
    std::vector<std::vector<Instance>> buckets_;
    std::vector<std::vector<std::uint32_t>> shadowBuckets_;
    std::vector<std::uint32_t> touched_;
    std::vector<Transparent> transparent_;
    std::vector<QuadInstance> quadScratch_;
    OcclusionBuffer occlusion_;
};

} // namespace engine
