#pragma once
// Small numbers for what the frame builder draws: materials, meshes and batches get
// an id while some renderer uses them, so that a frame indexes arrays instead of
// hashing pointers. Each table counts its users and frees an id when the last one
// lets go.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

/// Shader families the renderer knows ("Standard" for unknown names).
enum class ShaderKind : std::uint8_t { Standard, Unlit, Sky, Sprite, Text, Water };
ShaderKind shaderKindOf(const Material& m);

inline constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

/// What a frame needs of a material, read again whenever the material changes.
struct MaterialInfo {
    const Material* material = nullptr;
    std::weak_ptr<const Material> owner;
    std::uint64_t version = 0;
    /// Everything the shaders read besides the per-instance colours: materials with the
    /// same key share a batch.
    std::uint64_t key = 0;
    ShaderKind kind = ShaderKind::Standard;
    bool transparent = false;
    float alpha = 1;
    float color[4] = {};    ///< linear
    float emission[4] = {}; ///< linear, zero without the emission keyword
    std::uint32_t users = 0;
};

class MaterialTable {
public:
    /// The id of `m` (made on first use), with one more user.
    std::uint32_t acquire(const MaterialPtr& m);
    void release(std::uint32_t id);
    const MaterialInfo& operator[](std::uint32_t id) const { return entries_[id]; }
    std::size_t live() const { return map_.size(); }
    /// Reads edited materials again; appends the ids whose key changed to `rekeyed`.
    void refresh(std::vector<std::uint32_t>& rekeyed);

private:
    static void read(MaterialInfo& e);
    std::vector<MaterialInfo> entries_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<const Material*, std::uint32_t> map_;
};

struct MeshInfo {
    const Mesh* mesh = nullptr;
    std::weak_ptr<const Mesh> owner;
    std::uint64_t version = 0;
    std::uint64_t uid = 0; ///< Mesh::id(), for a stable draw order
    Bounds bounds;
    std::uint32_t users = 0;
};

class MeshTable {
public:
    std::uint32_t acquire(const MeshPtr& m);
    void release(std::uint32_t id);
    const MeshInfo& operator[](std::uint32_t id) const { return entries_[id]; }
    std::size_t capacity() const { return entries_.size(); }
    /// Appends the ids of meshes whose geometry changed to `changed`.
    void refresh(std::vector<std::uint32_t>& changed);

private:
    std::vector<MeshInfo> entries_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<const Mesh*, std::uint32_t> map_;
};

/// A batch: one instanced draw of a mesh's sub-mesh with materials of one key.
struct BatchInfo {
    std::uint64_t key = 0;
    std::uint32_t mesh = kNoId; ///< MeshTable id
    std::uint32_t subMesh = 0;
    std::uint64_t meshUid = 0;
    std::uint32_t rank = 0; ///< place in the draw order (by key, then mesh, then sub-mesh)
    std::uint32_t users = 0;
};

class BatchTable {
public:
    std::uint32_t acquire(std::uint64_t key, std::uint32_t mesh, std::uint64_t meshUid,
                          std::uint32_t subMesh);
    void release(std::uint32_t id);
    const BatchInfo& operator[](std::uint32_t id) const { return entries_[id]; }
    std::size_t capacity() const { return entries_.size(); }
    /// Brings every batch's rank up to date (after batches came or went).
    void rank();

private:
    struct Key {
        std::uint64_t key, meshUid;
        std::uint32_t subMesh;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    std::vector<BatchInfo> entries_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<Key, std::uint32_t, KeyHash> map_;
    bool unranked_ = false;
};

} // namespace engine
