/*
 * Builds GL objects the first time a mesh, texture or scene buffer is asked for, and refills
 * meshes and textures when the source's version differs from the recorded one. Those lookups stamp
 * the entry with the frame number, and collect deletes entries whose stamp is too old, so a caller
 * has to ask again in each frame that draws them. Scene buffers are matched by size and sample
 * count instead of by id. Lookups change GL bindings as they work, and all the GL calls, the
 * destructor's included, need the context current.
 */
#include "engine/render/gl/gl_resources.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::gl {

Resources::~Resources() {
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) {
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    for (SceneBuffer& b : scenes_)
        destroy(b);
    if (white_) glDeleteTextures(1, &white_);
}

// The reference stays good while other meshes are added, because an unordered_map does not move
// its elements; it ends when collect erases the entry.
GpuMesh& Resources::mesh(const Mesh& m, std::int64_t frame) {
    GpuMesh& g = meshes_[m.id()];
    g.lastUsed = frame;
    // A new entry holds version 0, so mesh versions have to start above 0, or the entry would be
    // returned here before its buffers exist.
    if (g.version == m.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // One vertex is 32 bytes: position at byte 0, normal at 12, uv at 24. The interleaving
        // loop below must keep this order.
        constexpr GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(6 * sizeof(float)));
        // The instance matrix, colour and emission (3 to 8): enabled here once, as they
        // are the array's own state; each draw only points them at its instances.
        for (GLuint loc = 3; loc < 9; ++loc) {
            glEnableVertexAttribArray(loc);
            // A divisor of 1 steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(loc, 1);
        }
        glBindVertexArray(0);
    }
    // Normals and uvs are read with the vertex's index, so both lists must be at least as long as
    // the vertex list.
    std::vector<float> interleaved;
    interleaved.reserve(m.vertices().size() * 8);
    for (std::size_t i = 0; i < m.vertices().size(); ++i) {
        const Vec3 p = m.vertices()[i], n = m.normals()[i];
        const Vec2 t = m.uvs()[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
    }
    // The index buffer binding is part of the vertex array's state, so binding the array is enough
    // for the second glBufferData to reach ibo. The vertex buffer binding is not, and is made by
    // hand.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices().size() * sizeof(std::uint32_t)),
                 m.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.version = m.version();
    // Four vertices and six indices count as 128 + 24 = 152 bytes.
    g.bytes = interleaved.size() * sizeof(float) + m.indices().size() * sizeof(std::uint32_t);
    return g;
}

GpuTexture& Resources::texture(const Texture& t, std::int64_t frame) {
    GpuTexture& g = textures_[t.id()];
    g.lastUsed = frame;
    // An unchanged render target leaves here too, which is what keeps its picture: going on would
    // give it new, cleared storage.
    if (g.version == t.version() && g.texture) return g;
    if (!g.texture) glGenTextures(1, &g.texture);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.width = t.width();
    g.height = t.height();
    g.renderTarget = t.isRenderTarget();
    if (t.isRenderTarget()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // A render target has a single level, so its filter must not use mips; GL's default one
        // does and would make the texture incomplete.
        const GLint filter = t.smooth ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        if (!g.fbo) {
            glGenFramebuffers(1, &g.fbo);
            glGenRenderbuffers(1, &g.depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            log::error("GL: render target '", t.name, "' is incomplete");
        // Start from black, not from whatever the driver had.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Building a target ends with framebuffer 0 bound, so a caller drawing into another
        // framebuffer must bind it again afterwards.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL reads width * height * 4 bytes from the pixels: 16384 for a 64 x 64 texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        if (t.smooth) {
            // The smaller levels come from level 0, so they are rebuilt after each upload.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
    g.version = t.version();
    return g;
}

// The reference points into a vector: adding another buffer or calling collect can leave it
// dangling, so finish with it before either. A new buffer also leaves framebuffer 0 bound.
SceneBuffer& Resources::sceneBuffer(int w, int h, int samples, std::int64_t frame) {
    for (SceneBuffer& b : scenes_)
        if (b.width == w && b.height == h && b.samples == samples) {
            b.lastUsed = frame;
            return b;
        }
    SceneBuffer b;
    b.width = w;
    b.height = h;
    b.samples = samples;
    b.lastUsed = frame;
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    glGenRenderbuffers(1, &b.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
    // Colour and depth take the same sample count, as GL treats a framebuffer with differing
    // counts as incomplete.
    if (samples > 0) {
        glGenRenderbuffers(1, &b.color);
        glBindRenderbuffer(GL_RENDERBUFFER, b.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    } else {
        glGenTextures(1, &b.color);
        glBindTexture(GL_TEXTURE_2D, b.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.color, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("GL: scene buffer ", w, "x", h, " (", samples, " samples) is incomplete");
    // A renderbuffer cannot be sampled in a shader, so the multisampled case gets a plain texture
    // of the same size for readTexture(). It holds no picture until fbo is blitted into
    // resolveFbo.
    if (samples > 0) {
        glGenFramebuffers(1, &b.resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, b.resolveFbo);
        glGenTextures(1, &b.resolveTex);
        glBindTexture(GL_TEXTURE_2D, b.resolveTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.resolveTex,
                               0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scenes_.push_back(b);
    return scenes_.back();
}

// Deletes the GL objects but leaves the entry in scenes_; the caller must drop it, or a later
// lookup would return dead names. The sample count decides what kind of object color is, so it
// must not change after creation.
void Resources::destroy(SceneBuffer& b) {
    glDeleteFramebuffers(1, &b.fbo);
    if (b.samples > 0)
        glDeleteRenderbuffers(1, &b.color);
    else
        glDeleteTextures(1, &b.color);
    glDeleteRenderbuffers(1, &b.depth);
    if (b.resolveFbo) glDeleteFramebuffers(1, &b.resolveFbo);
    if (b.resolveTex) glDeleteTextures(1, &b.resolveTex);
}

// With the default limit, an entry last used in frame 100 survives frame 400 and is freed in frame
// 401.
void Resources::collect(std::int64_t frame, std::int64_t frames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (frame - it->second.lastUsed > frames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Render targets keep their pictures while the program runs.
        if (!it->second.renderTarget && frame - it->second.lastUsed > frames) {
            glDeleteTextures(1, &it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scenes_.begin(); it != scenes_.end();) {
        // Scene buffers go after 30 idle frames whatever the limit passed in: each new size or
        // sample count makes another one and leaves the old one unused.
        if (frame - it->lastUsed > 30) {
            destroy(*it);
            it = scenes_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t Resources::bytes() const {
    std::size_t n = 0;
    for (const auto& [id, m] : meshes_)
        n += m.bytes;
    for (const auto& [id, t] : textures_) {
        const std::size_t px =
            static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height);
        // Colour (a third more for a mip chain), and depth for a render target.
        n += t.renderTarget ? px * 8 : px * 4 + px * 4 / 3;
    }
    for (const SceneBuffer& b : scenes_) {
        const std::size_t px =
            static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height);
        // Eight bytes a sample for colour and depth, and four a pixel for the resolve texture. 100
        // x 100 with 4 samples gives 320000 + 40000 = 360000 bytes; with 0 samples, max makes it
        // one and the sum is 80000.
        n += px * 8 * static_cast<std::size_t>(std::max(b.samples, 1)) +
             (b.samples > 0 ? px * 4 : 0);
    }
    return n;
}

// Only the first call binds the texture, as a side effect of making it, so callers must bind the
// returned name themselves. It has no frame stamp, and collect leaves it alone.
GLuint Resources::whiteTexture() {
    if (white_) return white_;
    const unsigned char px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white_;
}

} // namespace engine::gl
