/*
 * Hands out small ids for shared materials, meshes and batches, with a user count per entry and a
 * free list for reuse. Material and mesh tables share one acquire and release scheme: a map from
 * address to id, checked against a weak owner because an address can be reused. Reading a material
 * hashes its shared state into a key; a batch is found by that key together with the mesh's uid
 * and sub-mesh. After edits, refresh reports the ids whose users must be prepared again, and rank
 * turns the batch keys into a draw order.
 */
#include "engine/render/draw_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/surface_detail.h"

namespace engine {

namespace {

// Approximates sRGB decoding with a 2.2 power: 0.5 becomes about 0.218. Negative input gives 0, as
// pow would return NaN, and values above 1 are not clamped. setLinear leaves alpha as it is.
float toLinear(float c) {
    return c <= 0.0f ? 0.0f : std::pow(c, 2.2f);
}
void setLinear(float* out, Color c) {
    out[0] = toLinear(c.r);
    out[1] = toLinear(c.g);
    out[2] = toLinear(c.b);
    out[3] = c.a;
}

// The result depends on the order of the calls, so the same values mixed in another order give
// another key.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
// Hashes the exact bits, so 0.0 and -0.0 count as different values.
std::uint64_t bitsOf(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

/// Same object: `w` was made from `p` (an address alone may be reused by a new one).
template <class T> bool sameOwner(const std::weak_ptr<const T>& w, const std::shared_ptr<T>& p) {
    // Neither ordered before the other means one control block. The expired test also rules out an
    // empty owner, which would match an empty pointer.
    return !w.owner_before(p) && !p.owner_before(w) && !w.expired();
}

/// An id from the free list or a new one at the end.
template <class E> std::uint32_t take(std::vector<E>& entries, std::vector<std::uint32_t>& free) {
    // A reused entry is handed out as it was left; the caller fills it. Growing the vector
    // invalidates references, so callers take theirs after this call.
    if (!free.empty()) {
        const std::uint32_t id = free.back();
        free.pop_back();
        return id;
    }
    entries.emplace_back();
    return static_cast<std::uint32_t>(entries.size() - 1);
}

/// The id of `m` in a table of shared things (`Info` keeps it in `item`, with `owner`
/// and `users`), with one more user. A new entry is read by `fill`.
template <class Info, class T, class Fill>
std::uint32_t acquireShared(std::vector<Info>& entries, std::vector<std::uint32_t>& free,
                            std::unordered_map<const T*, std::uint32_t>& map,
                            const std::shared_ptr<T>& m, const T* Info::*item, Fill&& fill) {
    // m must not be null, because fill reads through the stored pointer.
    auto it = map.find(m.get());
    if (it != map.end() && sameOwner(entries[it->second].owner, m)) {
        ++entries[it->second].users;
        return it->second;
    }
    const std::uint32_t id = take(entries, free);
    Info& e = entries[id];
    e = {};
    e.*item = m.get();
    e.owner = m;
    e.users = 1;
    fill(e);
    map[m.get()] = id; // a stale entry at a reused address keeps its users, not the name
    return id;
}

/// One user less of entry `id`; the last one frees it.
template <class Info, class T>
void releaseShared(std::vector<Info>& entries, std::vector<std::uint32_t>& free,
                   std::unordered_map<const T*, std::uint32_t>& map, std::uint32_t id,
                   const T* Info::*item) {
    if (id >= entries.size()) return;
    Info& e = entries[id];
    // An entry without users is already free; going on would put its id on the free list twice.
    if (e.users == 0 || --e.users > 0) return;
    // The address is just a lookup key here, so this works after the object is gone. The id
    // comparison keeps the name of a newer entry that took over the same address.
    if (auto it = map.find(e.*item); it != map.end() && it->second == id) map.erase(it);
    e = {};
    free.push_back(id);
}

} // namespace

ShaderKind shaderKindOf(const Material& m) {
    const std::string& s = m.shader();
    if (s == "Unlit") return ShaderKind::Unlit;
    if (s == "Sky") return ShaderKind::Sky;
    if (s == "Sprite") return ShaderKind::Sprite;
    if (s == "Text") return ShaderKind::Text;
    if (s == "Water") return ShaderKind::Water;
    return ShaderKind::Standard;
}

// ---- materials ----------------------------------------------------------------------

void MaterialTable::read(MaterialInfo& e) {
    const Material& m = *e.material;
    const ShaderKind kind = shaderKindOf(m);
    // These three kinds blend whatever the material's own flag says.
    const bool transparent = m.transparent || kind == ShaderKind::Water ||
                             kind == ShaderKind::Sprite || kind == ShaderKind::Text;
    // The key covers what a whole batch shares. Colour and emission stay out of it, so materials
    // differing just in those share a batch. Batches are sorted by key, so a change to these steps
    // also changes the draw order.
    std::uint64_t h = mix(0x51ED27u, static_cast<std::uint64_t>(kind));
    h = mix(h, transparent ? 1u : 0u);
    const TexturePtr tex = m.getTexture("_MainTex");
    h = mix(h, tex ? tex->id() : 0u);
    const Vec2 off = m.getTextureOffset("_MainTex"), sc = m.getTextureScale("_MainTex");
    h = mix(h, bitsOf(off.x));
    h = mix(h, bitsOf(off.y));
    h = mix(h, bitsOf(sc.x));
    h = mix(h, bitsOf(sc.y));
    h = mix(h, bitsOf(m.getFloat("_Glossiness", 0.2f)));
    // Only materials with a surface of their own: the others keep their keys (and so
    // the order they are drawn in).
    if (const SurfaceDetail sd = SurfaceDetail::of(m); sd.detail || sd.bounce > 0)
        h = mix(h, sd.key());
    e.version = m.version();
    e.key = h;
    e.kind = kind;
    e.transparent = transparent;
    const Color col = m.getColor("_Color");
    e.alpha = col.a;
    setLinear(e.color, col);
    if (m.isKeywordEnabled("_EMISSION"))
        setLinear(e.emission, m.getColor("_EmissionColor", Color::black()));
    else
        std::fill(std::begin(e.emission), std::end(e.emission), 0.0f);
}

std::uint32_t MaterialTable::acquire(const MaterialPtr& m) {
    return acquireShared(entries_, free_, map_, m, &MaterialInfo::material, read);
}

void MaterialTable::release(std::uint32_t id) {
    releaseShared(entries_, free_, map_, id, &MaterialInfo::material);
}

void MaterialTable::refresh(std::vector<std::uint32_t>& rekeyed) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        MaterialInfo& e = entries_[i];
        // The order of the tests matters: the raw pointer may be followed only after the owner is
        // known to be alive.
        if (e.users == 0 || e.owner.expired() || e.material->version() == e.version) continue;
        const std::uint64_t key = e.key;
        read(e);
        // An edited colour is picked up by read alone. Just a new key is reported, because the
        // renderers' parts then belong to other batches.
        if (e.key != key) rekeyed.push_back(static_cast<std::uint32_t>(i));
    }
}

// ---- meshes -------------------------------------------------------------------------

std::uint32_t MeshTable::acquire(const MeshPtr& m) {
    return acquireShared(entries_, free_, map_, m, &MeshInfo::mesh, [](MeshInfo& e) {
        e.version = e.mesh->version();
        e.uid = e.mesh->id();
        e.bounds = e.mesh->bounds();
    });
}

void MeshTable::release(std::uint32_t id) {
    releaseShared(entries_, free_, map_, id, &MeshInfo::mesh);
}

void MeshTable::refresh(std::vector<std::uint32_t>& changed) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        MeshInfo& e = entries_[i];
        if (e.users == 0 || e.owner.expired() || e.mesh->version() == e.version) continue;
        e.version = e.mesh->version();
        e.bounds = e.mesh->bounds();
        // Unlike materials, each new version is reported, since items hold copies of the sphere
        // and triangle counts.
        changed.push_back(static_cast<std::uint32_t>(i));
    }
}

// ---- batches ------------------------------------------------------------------------

std::size_t BatchTable::KeyHash::operator()(const Key& k) const {
    return static_cast<std::size_t>(mix(mix(k.key, k.meshUid), k.subMesh));
}

std::uint32_t BatchTable::acquire(std::uint64_t key, std::uint32_t mesh, std::uint64_t meshUid,
                                  std::uint32_t subMesh) {
    // Uses the mesh's uid rather than its table id, which may later be given to another mesh.
    const Key k{key, meshUid, subMesh};
    if (auto it = map_.find(k); it != map_.end()) {
        ++entries_[it->second].users;
        return it->second;
    }
    const std::uint32_t id = take(entries_, free_);
    // Starts with rank 0 and one user; the rank means nothing until rank() has run.
    entries_[id] = {key, mesh, subMesh, meshUid, 0, 1};
    map_.emplace(k, id);
    unranked_ = true;
    return id;
}

// Does not ask for a new ranking: with ranks 0, 1, 2, dropping the middle batch leaves 0 and 2,
// still in order. Ranks can thus have gaps but stay below capacity().
void BatchTable::release(std::uint32_t id) {
    if (id >= entries_.size()) return;
    BatchInfo& e = entries_[id];
    if (e.users == 0 || --e.users > 0) return;
    map_.erase(Key{e.key, e.meshUid, e.subMesh});
    e = {};
    free_.push_back(id);
}

void BatchTable::rank() {
    if (!unranked_) return;
    unranked_ = false;
    std::vector<std::uint32_t> order;
    order.reserve(map_.size());
    for (const auto& [k, id] : map_)
        order.push_back(id);
    // Key, uid and sub-mesh together are unique among live batches, so the result does not depend
    // on the map's iteration order.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const BatchInfo &x = entries_[a], &y = entries_[b];
        if (x.key != y.key) return x.key < y.key;
        if (x.meshUid != y.meshUid) return x.meshUid < y.meshUid;
        return x.subMesh < y.subMesh;
    });
    for (std::size_t i = 0; i < order.size(); ++i)
        entries_[order[i]].rank = static_cast<std::uint32_t>(i);
}

} // namespace engine
