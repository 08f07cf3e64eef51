/*
 * Builds a PreparedFrame from the registered cameras, lights, sprites, texts, particle systems and
 * cached mesh draws. FrameBuilder::build fixes the scene-wide lighting first, then handles the
 * cameras one by one, filling a CameraPass with its matrices, lamps, meshes and quads. The passes
 * append to shared arrays in the frame and keep index ranges into them, so the order of the
 * appends decides which draws belong to whom. Mesh instances are grouped in per-batch buckets,
 * with touched_ listing the buckets in use; each user must leave both empty for the next. Shadow
 * casters are collected once at most, and their batches go into the same array.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace engine {

namespace {

/// sRGB-authored colour to linear light (the GPU lights in linear space).
float toLinear(float c) {
    // Zero and negative channels stop here, as pow of a negative base with this exponent would
    // give NaN. A channel of 0.5 becomes about 0.218.
    return c <= 0.0f ? 0.0f : std::pow(c, 2.2f);
}
// The scale is applied after the conversion, so an intensity of 2 doubles the linear light. Alpha
// is coverage, not light, and passes through unchanged.
Color linear(Color c, float scale = 1.0f) {
    return {toLinear(c.r) * scale, toLinear(c.g) * scale, toLinear(c.b) * scale, c.a};
}

void setVec(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = 0;
}
void setColor(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

/// Whether `it` is drawn with its cheaper mesh as seen from `eye`.
bool isFar(const DrawItem& it, Vec3 eye) {
    // Squared distances avoid a square root per item. Without far parts the item keeps its full
    // mesh at any distance.
    return it.farPartCount > 0 && (it.centre - eye).sqrLength() > it.farDistanceSq;
}

} // namespace

// Shadow batches need no term of their own because they sit in `batches` with the camera draws.
int PreparedFrame::expectedDrawCalls() const {
    int n = static_cast<int>(batches.size()) + static_cast<int>(quadBatches.size());
    for (const CameraPass& c : cameras) {
        if (c.clear == Camera::ClearFlags::Skybox && skybox) ++n;
        ++n; // composite into the screen or the target
    }
    return n;
}

// Clearing the vectors keeps their memory, so a frame object that is reused soon stops allocating.
void PreparedFrame::clear() {
    cameras.clear();
    batches.clear();
    instances.clear();
    quadBatches.clear();
    quads.clear();
    shadow = Shadow{};
    visibleRenderers = 0;
    triangles = shadowTriangles = 0;
}

void FrameBuilder::build(PreparedFrame& f, const QualityLevel& q, int screenW, int screenH,
                         float time) {
    f.clear();
    f.time = time;
    DrawCache& draws = RenderRegistry::instance().draws();
    // The cache is refreshed once, before any pass reads its items, batches or grid; the passes
    // then share it as const.
    draws.refresh();

    // Scene-wide lighting.
    const float ai = RenderSettings::ambientIntensity();
    // Flat mode gives all three directions the same colour, so a reader of the frame needs no mode
    // flag.
    if (RenderSettings::ambientMode() == RenderSettings::AmbientMode::Flat) {
        f.ambientSky = f.ambientEquator = f.ambientGround =
            linear(RenderSettings::ambientLight(), ai);
    } else {
        const Color tint = RenderSettings::ambientLight();
        // The tint multiplies the authored colours before they are made linear: a sky channel of
        // 0.8 with a tint of 0.5 gives 0.4, which becomes about 0.133 before the intensity.
        auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; };
        f.ambientSky = linear(tinted(RenderSettings::ambientSkyColor()), ai);
        f.ambientEquator = linear(tinted(RenderSettings::ambientEquatorColor()), ai);
        f.ambientGround = linear(tinted(RenderSettings::ambientGroundColor()), ai);
    }
    f.fog = RenderSettings::fog();
    f.fogColor = linear(RenderSettings::fogColor());
    f.fogDensity = RenderSettings::fogDensity();
    // A plain pointer that the frame does not own; the material has to outlive the use of the
    // frame.
    f.skybox = RenderSettings::skybox().get();
    // Must run before the camera loop, which reads the shadow strength from `f.light` to decide
    // whether a shadow map is worth making.
    gatherSceneLight(f.light, q);
    const Light* sun = RenderSettings::sun();
    if (sun) {
        f.sunDirection = sun->transform().forward().normalized();
        // A direction that cannot be normalised falls back to straight down, since the shadow
        // rotation needs a real direction.
        if (f.sunDirection.sqrLength() == 0) f.sunDirection = {0, -1, 0};
        f.hasSun = sun->givesLight();
        f.sunColor = f.hasSun ? linear(sun->color, sun->intensity) : Color(0, 0, 0);
    }

    // Cameras with targets first, then by depth.
    std::vector<const Camera*> cams(RenderRegistry::instance().cameras().begin(),
                                    RenderRegistry::instance().cameras().end());
    // Target cameras come first so that their textures are drawn before the screen cameras that
    // may show them. The stable sort keeps registry order between equal depths.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture != nullptr, tb = b->targetTexture != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });

    bool shadowDone = false;
    for (const Camera* cam : cams) {
        CameraPass pass;
        pass.camera = cam;
        const int fullW = cam->targetTexture ? cam->targetTexture->width() : screenW;
        const int fullH = cam->targetTexture ? cam->targetTexture->height() : screenH;
        const Vec4 r = cam->rect;
        // Turns a fraction of the full size into whole pixels. On a 1920 pixel wide screen, x =
        // 0.5 and width = 0.75 give x = 960 and 1440 pixels, which the lines below cut to the 960
        // that are left.
        const auto px = [](float v, int full) {
            return static_cast<int>(
                std::lround(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(full)));
        };
        pass.x = px(r.x, fullW);
        pass.y = px(r.y, fullH);
        // At least one pixel each way, which also keeps the aspect division in collectShadows away
        // from zero.
        pass.width = std::max(1, std::min(px(r.z, fullW), fullW - pass.x));
        pass.height = std::max(1, std::min(px(r.w, fullH), fullH - pass.y));
        pass.target = cam->targetTexture.get();
        pass.clear = cam->clearFlags;
        pass.background = linear(cam->backgroundColor);
        // The matrices use the pass's own aspect (a target may differ from the screen).
        const Mat4 proj = cam->projectionMatrix();
        pass.projection = proj;
        pass.view = cam->worldToCameraMatrix();
        pass.viewProjection = pass.projection * pass.view;
        pass.eye = cam->transform().position();
        pass.forward = cam->transform().forward();
        // The upper limit of 8 is the size of CameraPass::lights. The matrices and eye must be set
        // by now, because this and the collectors below cull with them.
        pickLights(pass, std::clamp(q.pixelLightCount, 0, 8));
        pickOccluders(pass.occluders, pass.viewProjection, pass.eye, q.ambientOccluders);
        // Runs before collectShadows, which reuses touched_ and appends its batches after those of
        // this pass.
        collectMeshes(f, pass, draws);
        collectQuads(f, pass);
        // The shadow map follows the first screen camera (the player's view).
        if (!shadowDone && !cam->targetTexture && q.shadows && f.hasSun && sun && sun->shadows &&
            f.light.shadowStrength > 0.0f) {
            // Uses this pass's eye, field of view and culling mask; later cameras find shadowDone
            // set and add no second map.
            collectShadows(f, pass, q, draws);
            shadowDone = true;
        }
        // The pass is copied into the frame only now, once its ranges, lights and occluders are
        // filled in.
        f.cameras.push_back(pass);
    }
}

// Keeps the point lights nearest to the eye among those whose sphere of influence touches the
// view. A lamp outside the view still counts if its range reaches in.
void FrameBuilder::pickLights(CameraPass& pass, int maxLights) {
    if (maxLights <= 0) return;
    const Frustum fr(pass.viewProjection);
    struct Cand {
        float score;
        const Light* light;
    };
    std::vector<Cand> cands;
    for (const Light* l : RenderRegistry::instance().lights()) {
        if (l->type != Light::Type::Point || !l->givesLight()) continue;
        const Vec3 p = l->transform().position();
        if (!fr.sphere(p, l->range)) continue;
        cands.push_back({distance(p, pass.eye), l});
    }
    // Only the first n places need to be in order, so a partial sort is enough. With 20 candidates
    // and a limit of 4, the other 16 stay unsorted.
    const auto n = std::min<std::size_t>(cands.size(), static_cast<std::size_t>(maxLights));
    std::partial_sort(cands.begin(), cands.begin() + static_cast<std::ptrdiff_t>(n), cands.end(),
                      [](const Cand& a, const Cand& b) { return a.score < b.score; });
    for (std::size_t i = 0; i < n; ++i) {
        const Light* l = cands[i].light;
        pass.lights[i] = {l->transform().position(), l->range, linear(l->color, l->intensity)};
    }
    pass.lightCount = static_cast<int>(n);
}

// Fills the occlusion buffer for one camera: begin, one box per useful occluder, then finish.
// collectMeshes may ask `hidden` only after this has returned true, as the buffer otherwise does
// not describe this pass.
bool FrameBuilder::drawOccluders(const CameraPass& pass, const DrawCache& draws) {
    if (draws.occluders().empty() || pass.camera->projection != Camera::Projection::Perspective)
        return false;
    // Occluders smaller than this (radius over distance) cover too few cells to hide
    // anything.
    constexpr float kSmallest = 0.03f;
    const Frustum fr(pass.viewProjection);
    const LayerMask mask = pass.camera->cullingMask;
    occlusion_.begin(pass.view, pass.projection, pass.eye, pass.camera->nearClipPlane);
    for (std::uint32_t id : draws.occluders()) {
        const DrawItem& it = draws.items()[id];
        if (!mask.contains(it.layer) || !fr.sphere(it.centre, it.radius)) continue;
        // An occluder of radius 1 is drawn at distance 30 (limit 0.9) and skipped at distance 40
        // (limit 1.2).
        if (it.radius < kSmallest * distance(it.centre, pass.eye)) continue;
        occlusion_.addBox(it.model, draws.meshes()[it.mesh].bounds);
    }
    occlusion_.finish();
    // Every occluder may have been skipped or left no box, and then the hidden test would be
    // wasted work.
    return occlusion_.boxes() > 0;
}

// Sorts the visible parts into opaque buckets and one transparent list, then emits both. Opaque
// parts can be grouped freely, while transparent ones must keep their depth order.
void FrameBuilder::collectMeshes(PreparedFrame& f, CameraPass& pass, const DrawCache& draws) {
    const Frustum fr(pass.viewProjection);
    const LayerMask mask = pass.camera->cullingMask;
    const bool occlude = drawOccluders(pass, draws);
    const auto& items = draws.items();
    const MaterialTable& materials = draws.materials();
    // Batch ids index the buckets directly, so the list must cover the whole table. It only grows,
    // which lets the inner vectors keep their memory between frames.
    if (buckets_.size() < draws.batches().capacity()) buckets_.resize(draws.batches().capacity());
    transparent_.clear();
    draws.grid().cull(
        fr, [&](const RenderGrid::Entry* e, const RenderGrid::Entry* end, bool inside) {
            for (; e != end; ++e) {
                // Entries from a cell reported as fully inside the frustum need no sphere test of
                // their own.
                if (!inside && !fr.sphere(e->centre, e->radius)) continue;
                const DrawItem& it = items[e->item];
                if (!mask.contains(it.layer)) continue;
                // Occluders are exempt, because their own box is in the buffer and could hide
                // them.
                if (occlude && !it.occluder && occlusion_.hidden(e->centre, e->radius)) continue;
                // Counted per camera, so an item seen by two cameras adds two.
                ++f.visibleRenderers;
                const bool far = isFar(it, pass.eye);
                const DrawPart* part = far ? draws.farParts(it) : draws.parts(it);
                const std::uint32_t parts = far ? it.farPartCount : it.partCount;
                for (std::uint32_t k = 0; k < parts; ++k, ++part) {
                    if (part->sky) continue;
                    const Instance in{e->item, part->material};
                    if (part->transparent) {
                        if (materials[part->material].alpha <= 0.0f) continue;
                        // The depth is measured along the view direction from the item's centre,
                        // so all parts of one item tie and the stable sort keeps them in part
                        // order.
                        transparent_.push_back(
                            {dot(it.centre - pass.eye, pass.forward), part->batch, in});
                    } else {
                        std::vector<Instance>& bucket = buckets_[part->batch];
                        // An empty bucket means its id is not yet listed, which keeps touched_
                        // free of duplicates. This holds only because emitOpaque empties each
                        // bucket it has used.
                        if (bucket.empty()) touched_.push_back(part->batch);
                        bucket.push_back(in);
                    }
                    f.triangles += static_cast<int>(part->triangles);
                }
            }
        });
    // The two emit calls append back to back, so the end of the opaque range is also the start of
    // the transparent one.
    pass.opaque.begin = static_cast<std::uint32_t>(f.batches.size());
    emitOpaque(f, draws);
    pass.opaque.end = pass.transparent.begin = static_cast<std::uint32_t>(f.batches.size());
    emitTransparent(f, draws);
    pass.transparent.end = static_cast<std::uint32_t>(f.batches.size());
}

namespace {
void writeInstance(InstanceData& d, const DrawItem& it, const MaterialInfo& m) {
    std::memcpy(d.model, it.model.m, sizeof d.model);
    std::memcpy(d.color, m.color, sizeof d.color);
    std::memcpy(d.emission, m.emission, sizeof d.emission);
    // The highlight is added per instance, so a highlighted object stays in the batch of its plain
    // neighbours.
    d.emission[0] += it.highlight.r;
    d.emission[1] += it.highlight.g;
    d.emission[2] += it.highlight.b;
}
} // namespace

// Turns each touched bucket into one instanced draw. The ids are ordered by batch rank rather than
// by the order in which the grid happened to visit the items.
void FrameBuilder::emitOpaque(PreparedFrame& f, const DrawCache& draws) {
    const BatchTable& batches = draws.batches();
    std::sort(touched_.begin(), touched_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return batches[a].rank < batches[b].rank; });
    const auto& items = draws.items();
    const MaterialTable& materials = draws.materials();
    for (std::uint32_t id : touched_) {
        std::vector<Instance>& bucket = buckets_[id];
        const BatchInfo& b = batches[id];
        const auto first = static_cast<std::uint32_t>(f.instances.size());
        f.batches.push_back({draws.meshes()[b.mesh].mesh, b.subMesh,
                             materials[bucket.front().material].material, first,
                             static_cast<std::uint32_t>(bucket.size())});
        f.instances.resize(first + bucket.size());
        // The pointer is taken after the resize, which may move the array.
        InstanceData* out = f.instances.data() + first;
        for (const Instance& in : bucket)
            writeInstance(*out++, items[in.item], materials[in.material]);
        bucket.clear();
    }
    touched_.clear();
}

void FrameBuilder::emitTransparent(PreparedFrame& f, const DrawCache& draws) {
    // Far to near; neighbours of the same batch still merge.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    const auto& items = draws.items();
    const MaterialTable& materials = draws.materials();
    const BatchTable& batches = draws.batches();
    // Starting with no current batch makes the first transparent part open its own draw instead of
    // joining the last opaque one.
    std::uint32_t current = kNoId;
    for (const Transparent& t : transparent_) {
        // Only neighbours merge, so the depth order survives: parts of batches A, A, B, A become
        // three draws with 2, 1 and 1 instances.
        if (t.batch != current || f.batches.empty()) {
            const BatchInfo& b = batches[t.batch];
            f.batches.push_back({draws.meshes()[b.mesh].mesh, b.subMesh,
                                 materials[t.instance.material].material,
                                 static_cast<std::uint32_t>(f.instances.size()), 0});
            current = t.batch;
        }
        f.instances.emplace_back();
        writeInstance(f.instances.back(), items[t.instance.item], materials[t.instance.material]);
        ++f.batches.back().instanceCount;
    }
}

// Fits an orthographic light view around the near part of the camera's view, then groups the
// casters by mesh. It borrows touched_ for mesh ids, so emitOpaque must have emptied it first.
void FrameBuilder::collectShadows(PreparedFrame& f, const CameraPass& pass, const QualityLevel& q,
                                  const DrawCache& draws) {
    PreparedFrame::Shadow& s = f.shadow;
    s.enabled = true;
    s.mapSize = std::clamp(q.shadowMapSize, 256, 4096);
    s.filterTaps = q.shadowFilterTaps;
    s.distance = std::max(5.0f, q.shadowDistance);
    // A sphere around the first `distance` metres of the view; its size does not change
    // as the camera turns, so the map does not swim.
    const float half = s.distance * 0.5f;
    // An orthographic camera has no field of view to use here, so a fixed angle of one radian
    // takes its place.
    const float fovY = pass.camera->projection == Camera::Projection::Perspective
                           ? std::clamp(pass.camera->fieldOfView, 1.0f, 179.0f) * kDeg2Rad
                           : 1.0f;
    const float aspect = static_cast<float>(pass.width) / static_cast<float>(pass.height);
    const float tanY = std::tan(fovY * 0.5f), tanX = tanY * aspect;
    // The sphere is centred halfway along the distance and must reach the far corners. With a 90
    // degree view, aspect 1 and distance 30, the far corner is about 51.96 from the eye and the
    // radius is sqrt(225 + 2700 - 900) = 45.
    const float farCorner = s.distance * std::sqrt(1.0f + tanX * tanX + tanY * tanY);
    const float radius =
        std::max(half, std::sqrt(half * half + farCorner * farCorner - s.distance * s.distance));
    Vec3 centre = pass.eye + pass.forward * half;

    // With a nearly vertical sun the usual up vector is almost parallel to the direction and fixes
    // no stable rotation, so forward replaces it.
    const Quat rot = Quat::lookRotation(
        f.sunDirection, std::fabs(f.sunDirection.y) > 0.99f ? Vec3::forward() : Vec3::up());
    // Snap the centre to whole texels in light space.
    const float texel = 2.0f * radius / static_cast<float>(s.mapSize);
    s.texelWorld = texel;
    const Quat inv = rot.inverse();
    Vec3 ls = inv * centre;
    // With a texel of 0.05, a light-space x of 1.23 becomes 1.2. The map then moves in whole
    // texels as the camera moves, which keeps shadow edges from crawling. Depth is not on the
    // texel grid and stays as it is.
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    centre = rot * ls;
    const float back = radius + 60.0f; // casters behind the view (roofs, trees) still count
    const Vec3 eye = centre - f.sunDirection * back;
    const Mat4 view = Mat4::view(eye, rot);
    // The depth range starts at the light's eye and ends at the far side of the sphere. For a
    // radius of 45 the eye is 105 back, so the sphere fills depths 60 to 150 and the first 60 are
    // for casters in front of it.
    const Mat4 proj = Mat4::orthographic(radius, 1.0f, 0.0f, back + radius);
    s.viewProjection = proj * view;

    // Casters are culled against the light's volume, not the camera's, so an object out of view
    // can still throw its shadow into it.
    const Frustum fr(s.viewProjection);
    const LayerMask mask = pass.camera->cullingMask;
    const auto& items = draws.items();
    if (shadowBuckets_.size() < draws.meshes().capacity())
        shadowBuckets_.resize(draws.meshes().capacity());
    draws.grid().cull(fr,
                      [&](const RenderGrid::Entry* e, const RenderGrid::Entry* end, bool inside) {
                          for (; e != end; ++e) {
                              const DrawItem& it = items[e->item];
                              if (!it.shadow || !mask.contains(it.layer)) continue;
                              if (!inside && !fr.sphere(e->centre, e->radius)) continue;
                              // The distance is taken from the camera's eye, so the shadow comes
                              // from the same mesh the camera draws.
                              const std::uint32_t mesh = isFar(it, pass.eye) ? it.farMesh : it.mesh;
                              std::vector<std::uint32_t>& bucket = shadowBuckets_[mesh];
                              if (bucket.empty()) touched_.push_back(mesh);
                              bucket.push_back(e->item);
                          }
                      });
    // Whole meshes: in the shadow pass every sub-mesh is the same surface.
    const MeshTable& meshes = draws.meshes();
    const MaterialTable& materials = draws.materials();
    std::sort(touched_.begin(), touched_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return meshes[a].uid < meshes[b].uid; });
    s.batches.begin = static_cast<std::uint32_t>(f.batches.size());
    for (std::uint32_t id : touched_) {
        std::vector<std::uint32_t>& bucket = shadowBuckets_[id];
        const DrawItem& lead = items[bucket.front()];
        const auto first = static_cast<std::uint32_t>(f.instances.size());
        f.batches.push_back({meshes[id].mesh, 0xFFFFFFFFu,
                             materials[draws.parts(lead)->material].material, first,
                             static_cast<std::uint32_t>(bucket.size())});
        // Each caster counts the triangles of its whole mesh, near or far version as chosen above.
        f.shadowTriangles += static_cast<int>(meshes[id].mesh->triangleCount() * bucket.size());
        f.instances.resize(first + bucket.size());
        InstanceData* out = f.instances.data() + first;
        for (std::uint32_t item : bucket) {
            std::memcpy(out->model, items[item].model.m, sizeof out->model);
            std::fill(std::begin(out->color), std::end(out->color), 0.0f);
            std::fill(std::begin(out->emission), std::end(out->emission), 0.0f);
            ++out;
        }
        bucket.clear();
    }
    touched_.clear();
    s.batches.end = static_cast<std::uint32_t>(f.batches.size());
}

// Gathers sprites, texts and rain as pending batches over a scratch array, sorts those by depth,
// then copies the quads into the frame in draw order. Until the copy, `first` in a pending batch
// indexes the scratch array.
void FrameBuilder::collectQuads(PreparedFrame& f, CameraPass& pass) {
    const Frustum fr(pass.viewProjection);
    const LayerMask mask = pass.camera->cullingMask;
    const Quat camRot = pass.camera->transform().rotation();
    const Vec3 camRight = camRot * Vec3::right(), camUp = camRot * Vec3::up();
    struct Pending {
        float depth;
        QuadBatch batch;
    };
    std::vector<Pending> pending;
    std::vector<QuadInstance>& quads = quadScratch_;
    quads.clear();

    for (const SpriteRenderer* s : RenderRegistry::instance().sprites()) {
        if (!mask.contains(s->gameObject().layer()) || s->color.a <= 0.0f) continue;
        const Transform& t = s->transform();
        const Vec3 c = t.position();
        const Vec3 sc = t.lossyScale();
        const Vec2 half{s->size.x * 0.5f * sc.x, s->size.y * 0.5f * sc.y};
        // Half the diagonal reaches the corners at any rotation, and the squares make the sign of
        // a mirrored scale irrelevant.
        if (!fr.sphere(c, std::sqrt(half.x * half.x + half.y * half.y))) continue;
        // Billboards take the camera's axes but keep their own size, so they face the view
        // whatever the object's rotation.
        const Vec3 right = (s->billboard ? camRight : t.right()) * half.x;
        const Vec3 up = (s->billboard ? camUp : t.up()) * half.y;
        QuadInstance qi{};
        setVec(qi.center, c);
        setVec(qi.right, right);
        setVec(qi.up, up);
        const Sprite* sp = s->sprite.get();
        // Without a sprite the quad spans the full 0 to 1 range.
        const Vec2 uv0 = sp ? sp->uvMin : Vec2{0, 0}, uv1 = sp ? sp->uvMax : Vec2{1, 1};
        qi.uv[0] = uv0.x;
        qi.uv[1] = uv0.y;
        qi.uv[2] = uv1.x;
        qi.uv[3] = uv1.y;
        setColor(qi.color, linear(s->color));
        QuadBatch b{QuadBatch::Kind::Sprite, sp && sp->texture ? sp->texture.get() : nullptr,
                    s->alwaysOnTop, static_cast<std::uint32_t>(quads.size()), 1};
        quads.push_back(qi);
        pending.push_back({dot(c - pass.eye, pass.forward), b});
    }

    for (const TextMesh* t : RenderRegistry::instance().texts()) {
        if (!mask.contains(t->gameObject().layer()) || t->color.a <= 0.0f) continue;
        const auto& glyphs = t->glyphs();
        if (glyphs.empty()) continue;
        const Transform& tr = t->transform();
        const Vec3 origin = tr.position();
        // Read from the front only: a sign seen from behind shows nothing.
        if (dot(tr.forward(), origin - pass.eye) <= 0.0f &&
            pass.camera->projection == Camera::Projection::Perspective)
            continue;
        const Vec2 sz = t->size();
        const Vec3 sc = tr.lossyScale();
        // Width plus height is never less than the diagonal: a 4 by 1 text gets 5 where the
        // diagonal is about 4.12. The small floor keeps the radius above zero when the scale is
        // flat.
        if (!fr.sphere(origin, (std::fabs(sz.x) + std::fabs(sz.y)) *
                                   std::max({std::fabs(sc.x), std::fabs(sc.y), 1e-3f})))
            continue;
        const Mat4& m = tr.localToWorldMatrix();
        // Transformed as vectors, the axes carry rotation and scale but not position, which the
        // glyph centres already contain.
        const Vec3 ax = m.transformVector(Vec3::right()), ay = m.transformVector(Vec3::up());
        const Color col = linear(t->color);
        QuadBatch b{QuadBatch::Kind::Text, nullptr, false, static_cast<std::uint32_t>(quads.size()),
                    static_cast<std::uint32_t>(glyphs.size())};
        for (const TextMesh::GlyphQuad& g : glyphs) {
            const Vec2 mid = (g.min + g.max) * 0.5f, half = (g.max - g.min) * 0.5f;
            QuadInstance qi{};
            setVec(qi.center, m.transformPoint({mid.x, mid.y, 0}));
            setVec(qi.right, ax * half.x);
            setVec(qi.up, ay * half.y);
            qi.uv[0] = g.uvMin.x;
            qi.uv[1] = g.uvMin.y;
            qi.uv[2] = g.uvMax.x;
            qi.uv[3] = g.uvMax.y;
            setColor(qi.color, col);
            quads.push_back(qi);
        }
        // A text is sorted as a whole by its origin, so its glyphs stay together and in order.
        pending.push_back({dot(origin - pass.eye, pass.forward), b});
    }

    for (const ParticleSystem* ps : RenderRegistry::instance().particleSystems()) {
        if (!mask.contains(ps->gameObject().layer()) || ps->particles().empty()) continue;
        // The floor keeps drops from collapsing to zero width or length when the settings are
        // zero.
        const float halfW = std::max(0.001f, ps->dropWidth * 0.5f);
        const float halfL = std::max(0.001f, ps->dropLength * 0.5f);
        const Color col = linear(ps->color);
        // The count starts at zero and grows with each drop that survives culling, unlike a text,
        // which adds all its glyphs.
        QuadBatch b{QuadBatch::Kind::Rain, nullptr, false, static_cast<std::uint32_t>(quads.size()),
                    0};
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Vec3 dir = p.velocity.normalized();
            const Vec3 axis = (dir.sqrLength() > 0 ? dir : Vec3::down()) * halfL;
            // The quad trails behind the drop: its centre lies half a length back along the
            // motion, so the particle's position is the leading tip.
            const Vec3 c = p.position - axis;
            if (!fr.sphere(c, halfL)) continue;
            // The cross product is perpendicular to both the drop and the line to the eye, which
            // turns the streak's flat side towards the viewer. It vanishes when looking straight
            // along the streak, hence the fallback.
            Vec3 side = cross(axis, pass.eye - c).normalized();
            if (side.sqrLength() == 0) side = camRight;
            // Fade in and out so drops do not pop.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            // Full strength lasts from one sixth to five sixths of the life. At life 0.1 the terms
            // are 0.6 and 5.4, so the drop is at 60 percent; a lifetime of zero counts as over and
            // gives zero.
            const float fade = std::min(1.0f, std::min(life * 6.0f, (1.0f - life) * 6.0f));
            QuadInstance qi{};
            setVec(qi.center, c);
            setVec(qi.right, side * halfW);
            setVec(qi.up, axis);
            // The minimum coordinates are already zero from the initialiser.
            qi.uv[2] = qi.uv[3] = 1;
            setColor(qi.color, col.withAlpha(col.a * std::max(0.0f, fade)));
            quads.push_back(qi);
            ++b.count;
        }
        // When every drop was culled, no empty draw is queued.
        if (b.count > 0)
            pending.push_back({dot(ps->transform().position() - pass.eye, pass.forward), b});
    }

    // Far to near; on-top sprites last.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        // If only one of the two is on top, the other goes first whatever their depths.
        if (a.batch.onTop != b.batch.onTop) return b.batch.onTop;
        return a.depth > b.depth;
    });
    pass.quads.begin = static_cast<std::uint32_t>(f.quadBatches.size());
    for (const Pending& p : pending) {
        const auto first = static_cast<std::uint32_t>(f.quads.size());
        // The quads are appended before the merge test, so they always follow those of the
        // previous batch directly and merging only has to raise its count.
        f.quads.insert(f.quads.end(), quads.begin() + p.batch.first,
                       quads.begin() + p.batch.first + p.batch.count);
        // Neighbours in draw order that share kind and texture share a draw.
        if (f.quadBatches.size() > pass.quads.begin) {
            // The range check above keeps the first batch of this camera from growing the last one
            // of the camera before.
            QuadBatch& last = f.quadBatches.back();
            if (last.kind == p.batch.kind && last.texture == p.batch.texture &&
                last.onTop == p.batch.onTop) {
                last.count += p.batch.count;
                continue;
            }
        }
        QuadBatch b = p.batch;
        // From here `first` refers to the frame's quad array instead of the scratch array.
        b.first = first;
        f.quadBatches.push_back(b);
    }
    pass.quads.end = static_cast<std::uint32_t>(f.quadBatches.size());
}

} // namespace engine
