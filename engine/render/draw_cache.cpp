/*
 * Keeps a prepared copy of each renderer added to it and brings the copies up to date in refresh.
 * Adding or changing an item just sets dirty bits and queues its index; refresh prepares the
 * queued items, asks the material and mesh tables what was edited, prepares the items that use it,
 * then ranks the batches and rebuilds the occluder list. Items point into a shared array of parts,
 * where replaced ranges stay as dead entries until compaction. Removal moves indices, so the queue
 * may hold stale ones, and the dirty bits decide what is prepared.
 */
#include "engine/render/draw_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

/// World-space sphere around a mesh's local box placed by `m`.
void boundingSphere(const Mat4& m, const Bounds& b, Vec3& centre, float& radius) {
    centre = m.transformPoint(b.center);
    // The longest matrix column is the largest axis scale, whatever the rotation. Scales 1, 2 and
    // 3 with extents (1, 2, 2), of length 3, give a radius of 3 * 3 = 9.
    float maxScale2 = 0;
    for (int c = 0; c < 3; ++c) {
        const float s = m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c);
        maxScale2 = std::max(maxScale2, s);
    }
    radius = b.extents.length() * std::sqrt(maxScale2);
}

} // namespace

std::uint32_t DrawCache::add(MeshRenderer& r) {
    const auto i = static_cast<std::uint32_t>(items_.size());
    DrawItem it;
    it.renderer = &r;
    it.dirty = kPlacement | kContent;
    items_.push_back(it);
    dirty_.push_back(i);
    return i;
}

// Gives back the ids the item holds and marks it as drawing nothing. Its parts stay in parts_ and
// are just counted as dead, so the ranges of other items do not move. It also works on a copy:
// prepare passes the old state once the new one is in place.
void DrawCache::releaseContent(DrawItem& it) {
    const std::uint32_t parts = it.partCount + it.farPartCount;
    for (std::uint32_t k = 0; k < parts; ++k) {
        const DrawPart& p = parts_[it.firstPart + k];
        materials_.release(p.material);
        batches_.release(p.batch);
    }
    deadParts_ += parts;
    it.partCount = it.farPartCount = 0;
    if (it.mesh != kNoId) meshes_.release(it.mesh);
    if (it.farMesh != kNoId) meshes_.release(it.farMesh);
    it.mesh = it.farMesh = kNoId;
    it.drawn = false;
    it.shadow = false;
    if (it.occluder) occludersChanged_ = true;
    it.occluder = false;
}

void DrawCache::remove(std::uint32_t i) {
    if (i >= items_.size()) return;
    releaseContent(items_[i]);
    grid_.erase(i);
    const auto last = static_cast<std::uint32_t>(items_.size() - 1);
    if (i != last) {
        if (items_[last].occluder) occludersChanged_ = true;
        items_[i] = items_[last];
        grid_.renumber(last, i);
        items_[i].renderer->registrySlot().index = static_cast<int>(i);
        // The queue still holds this item under its old index, which is about to go out of range,
        // so a pending change is queued again under the new one.
        if (items_[i].dirty) dirty_.push_back(i);
    }
    items_.pop_back();
}

void DrawCache::changed(std::uint32_t i, Change what) {
    if (i >= items_.size()) return;
    DrawItem& it = items_[i];
    // Nonzero dirty bits mean the index is queued already; further changes join that entry.
    if (!it.dirty) dirty_.push_back(i);
    it.dirty |= what;
}

void DrawCache::prepare(std::uint32_t i) {
    DrawItem& it = items_[i];
    const std::uint8_t what = it.dirty;
    it.dirty = 0;
    const MeshRenderer& r = *it.renderer;
    it.highlight = r.highlight();
    // Equality, not a bit test: a highlight that arrives with another change must still reach the
    // preparation below.
    if (what == kHighlight) return;
    ++prepared_;
    if (what & kContent) {
        // Take the new parts before letting the old go, so that a material or batch the
        // renderer keeps keeps its id.
        DrawItem old = it;
        it.mesh = it.farMesh = kNoId;
        it.partCount = it.farPartCount = 0;
        it.drawn = it.shadow = false;
        const MeshPtr& mesh = r.mesh();
        const auto& mats = r.sharedMaterials();
        if (mesh && !mats.empty() && !mesh->indices().empty()) {
            it.mesh = meshes_.acquire(mesh);
            it.firstPart = static_cast<std::uint32_t>(parts_.size());
            it.partCount = addParts(*mesh, it.mesh, mats);
            it.drawn = it.partCount > 0;
            const MeshPtr& far = r.farMesh();
            if (it.drawn && far && !far->indices().empty()) {
                it.farMesh = meshes_.acquire(far);
                it.farPartCount = addParts(*far, it.farMesh, mats);
                it.farDistanceSq = r.farDistance() * r.farDistance();
            }
            // Opaque lit surfaces cast; glass, water and unlit cards do not.
            if (it.drawn && mats[0]) {
                // With mats[0] set, the first part is the one made from it. A null mats[0] leaves
                // shadow false even if later materials give parts.
                const MaterialInfo& first = materials_[parts_[it.firstPart].material];
                it.shadow = r.castShadows && !first.transparent && first.kind != ShaderKind::Sky;
            }
        }
        // drawn is tested first because without parts firstPart is no valid index into parts_.
        const bool occluder =
            it.drawn && r.occluder && !materials_[parts_[it.firstPart].material].transparent;
        if (occluder != old.occluder) occludersChanged_ = true;
        it.occluder = occluder;
        // An unchanged mesh goes from two users back to one here, so its id was not freed in
        // between.
        releaseContent(old);
    }
    // Content changes need this half as well: another mesh has other bounds, and the item may have
    // started or stopped being drawn.
    it.model = r.transform().localToWorldMatrix();
    it.layer = static_cast<std::uint8_t>(r.gameObject().layer());
    if (it.drawn) {
        boundingSphere(it.model, meshes_[it.mesh].bounds, it.centre, it.radius);
        grid_.set(i, it.centre, it.radius);
    } else {
        grid_.erase(i);
    }
}

std::uint32_t DrawCache::addParts(const Mesh& mesh, std::uint32_t meshId,
                                  const std::vector<MaterialPtr>& materials) {
    const std::uint64_t uid = meshes_[meshId].uid;
    const auto& subs = mesh.subMeshes();
    std::uint32_t added = 0;
    for (std::size_t k = 0; k < materials.size(); ++k) {
        // k still advances past a null material, so the later materials keep their own sub-meshes.
        if (!materials[k]) continue;
        DrawPart p;
        p.material = materials_.acquire(materials[k]);
        const MaterialInfo& mi = materials_[p.material];
        // Surplus materials draw the last sub-mesh again: three materials on two sub-meshes use 0,
        // 1 and 1. The mesh must have at least one sub-mesh.
        const auto sub = static_cast<std::uint32_t>(std::min(k, subs.size() - 1));
        p.batch = batches_.acquire(mi.key, meshId, uid, sub);
        p.triangles = subs[sub].indexCount / 3;
        p.transparent = mi.transparent;
        p.sky = mi.kind == ShaderKind::Sky;
        parts_.push_back(p);
        ++added;
    }
    return added;
}

// Queues the items that use one of the ids, as meshes (near or far) or as materials. The ids
// become a flag array, so {2, 5} gives six flags and each test is one lookup; kNoId lies beyond
// the array and does not match.
void DrawCache::markAll(const std::vector<std::uint32_t>& ids, bool byMesh) {
    std::vector<bool> hit;
    for (std::uint32_t id : ids) {
        if (id >= hit.size()) hit.resize(id + 1, false);
        hit[id] = true;
    }
    const auto picked = [&](std::uint32_t id) { return id < hit.size() && hit[id]; };
    for (std::uint32_t i = 0; i < items_.size(); ++i) {
        const DrawItem& it = items_[i];
        bool uses = byMesh && (picked(it.mesh) || picked(it.farMesh));
        for (std::uint32_t k = 0; !uses && !byMesh && k < it.partCount + it.farPartCount; ++k)
            uses = picked(parts_[it.firstPart + k].material);
        if (uses) changed(i, kContent);
    }
}

// Copies the live ranges together in item order and moves firstPart along. Near and far parts are
// copied as one range because farParts expects them side by side.
void DrawCache::compactParts() {
    std::vector<DrawPart> kept;
    kept.reserve(parts_.size() - deadParts_);
    for (DrawItem& it : items_) {
        const auto first = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), parts_.begin() + it.firstPart,
                    parts_.begin() + it.firstPart + it.partCount + it.farPartCount);
        it.firstPart = first;
    }
    parts_ = std::move(kept);
    deadParts_ = 0;
}

void DrawCache::refresh() {
    const auto prepareDirty = [&] {
        // Index loop: preparing never adds items, but marking may grow the list.
        for (std::size_t k = 0; k < dirty_.size(); ++k) {
            const std::uint32_t i = dirty_[k];
            if (i < items_.size() && items_[i].dirty) prepare(i);
        }
        dirty_.clear();
    };
    prepareDirty();
    // Every material and mesh with users is held by a renderer now: safe to read.
    scratch_.clear();
    materials_.refresh(scratch_);
    if (!scratch_.empty()) markAll(scratch_, false);
    scratch_.clear();
    meshes_.refresh(scratch_);
    if (!scratch_.empty()) markAll(scratch_, true);
    // Items of rekeyed materials need other batches, and items of edited meshes need new spheres
    // and triangle counts.
    prepareDirty();
    // Follows both passes, since preparing an item can create batches.
    batches_.rank();
    grid_.tidy();
    if (occludersChanged_) {
        occluders_.clear();
        for (std::uint32_t i = 0; i < items_.size(); ++i)
            if (items_[i].occluder) occluders_.push_back(i);
        occludersChanged_ = false;
    }
    // Both limits must be passed: 1600 dead of 3000 parts compacts to 1400, while 1000 dead of
    // 1100 is left alone.
    if (deadParts_ > 1024 && deadParts_ * 2 > parts_.size()) compactParts();
}

} // namespace engine
