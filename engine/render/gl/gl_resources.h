#pragma once
// GPU copies of engine meshes and textures, keyed by their ids and refreshed when
// their versions move; framebuffers for cameras, render targets and shadows.
// Entries unused for a while are freed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::size_t bytes = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint texture = 0;
    GLuint fbo = 0;   ///< render targets only
    GLuint depth = 0; ///< render targets only
    int width = 0, height = 0;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
    bool renderTarget = false;
};

/// Where screen cameras draw when the screen cannot take the scene directly (render
/// scale below 1, or anti-aliasing): colour and depth, multisampled or not, with a
/// single-sample copy for the scaled blit to the screen.
struct SceneBuffer {
    int width = 0, height = 0, samples = 0;
    GLuint fbo = 0, color = 0, depth = 0;  ///< color: a texture, or a renderbuffer with MSAA
    GLuint resolveFbo = 0, resolveTex = 0; ///< MSAA only
    std::int64_t lastUsed = 0;
    GLuint readTexture() const { return samples > 0 ? resolveTex : color; }
};

class Resources {
public:
    Resources() = default;
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources();

    /// Binds nothing; makes sure the mesh's buffers exist and are current. The VAO has
    /// attributes 0 (position), 1 (normal), 2 (uv) enabled.
    GpuMesh& mesh(const Mesh& m, std::int64_t frame);
    GpuTexture& texture(const Texture& t, std::int64_t frame);
    SceneBuffer& sceneBuffer(int width, int height, int samples, std::int64_t frame);
    /// What the meshes, textures and scene buffers held here take on the GPU, from their
    /// sizes (a driver may round up).
    std::size_t bytes() const;
    /// Frees entries not used for `frames` frames.
    void collect(std::int64_t frame, std::int64_t frames = 300);
    GLuint whiteTexture();

private:
    void destroy(SceneBuffer& b);
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<SceneBuffer> scenes_;
    GLuint white_ = 0;
};

} // namespace engine::gl
