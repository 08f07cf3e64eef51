#pragma once
// The enabled render components, kept by kind so that renderers never search scenes.
// Components add themselves in onEnable and leave in onDisable; the lists hold raw
// pointers for that reason only (they never outlive the component's enabled span).
#include <cstdint>
#include <vector>

namespace engine {

class AmbientOccluder;
class Camera;
class Light;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class TextMesh;

namespace detail {
/// A list position that a component copy does not inherit.
struct RegistrySlot {
    int index = -1;
    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};
} // namespace detail

class RenderRegistry {
public:
    static RenderRegistry& instance();

    /// Order of enabling (cameras and lights: the first one found wins, so order counts).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    /// Unordered.
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshes_; }
    const std::vector<SpriteRenderer*>& sprites() const { return sprites_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TextMesh*>& texts() const { return texts_; }
    const std::vector<AmbientOccluder*>& occluders() const { return occluders_; }

    void add(Camera& c);
    void remove(Camera& c);
    void add(Light& l);
    void remove(Light& l);
    void add(MeshRenderer& r, detail::RegistrySlot& slot);
    void remove(MeshRenderer& r, detail::RegistrySlot& slot);
    void add(SpriteRenderer& s);
    void remove(SpriteRenderer& s);
    void add(ParticleSystem& p);
    void remove(ParticleSystem& p);
    void add(TextMesh& t);
    void remove(TextMesh& t);
    void add(AmbientOccluder& o);
    void remove(AmbientOccluder& o);

private:
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TextMesh*> texts_;
    std::vector<AmbientOccluder*> occluders_;
};

} // namespace engine
