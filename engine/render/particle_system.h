#pragma once
// Falling drops (rain) from a box above the object, simulated on the CPU every frame
// so that a headless run has the same drops as a windowed one.
//
// play() starts emitting; stop() only stops emitting: drops already falling finish
// their fall. isEmitting() is true between play() and stop(); isPlaying() stays true
// until the last drop has finished after a stop().
//
// Shelters are boxes (roofs, the ground) that drops do not fall through: a drop born
// above one ends on its top, one born inside it is not made at all. The test is made
// once, when the drop is born, so a frame costs the same with shelters or without.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/render/mesh.h"

namespace engine {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position; ///< world
        Vec3 velocity; ///< world units per second
        float age = 0;
        float lifetime = 1;
        /// The drop ends when it falls below this height (the top of its shelter).
        float floor = -1e30f;
    };

    /// Drops made per second while emitting (0 to 100000).
    float emissionRate = 600.0f;
    /// Size of the emitting box (world units), centred on the object.
    Vec3 emitterSize{24, 0.5f, 24};
    /// Falling speed in world units per second, with a random spread of +-speedJitter.
    float dropSpeed = 14.0f;
    float speedJitter = 2.0f;
    /// Horizontal drift (wind) in world units per second.
    Vec3 wind{0.6f, 0, 0.2f};
    /// Seconds a drop lives.
    float lifetime = 1.2f;
    /// Visual streak length and width in world units.
    float dropLength = 0.45f;
    float dropWidth = 0.02f;
    Color color{0.72f, 0.78f, 0.88f, 0.45f};
    /// Drops alive at once at most; emission waits while full.
    int maxParticles = 6000;
    bool playOnAwake = false;
    /// Seed of the system's own random sequence (the game's random source is untouched).
    std::uint32_t seed = 0x9E3779B9u;
    /// World boxes that drops stop on (see above).
    std::vector<Bounds> shelters;

    void play();
    void stop();
    /// Removes every drop at once (stop() keeps them).
    void clear();
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances the drops by `dt` seconds (called every frame with the game delta).
    void simulate(float dt);

    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    float nextRandom();
    /// Gives a new drop the top of the highest shelter under it; false when it is born
    /// inside one.
    bool shelter(Particle& p) const;

    std::vector<Particle> particles_;
    float emitDebt_ = 0;
    bool emitting_ = false;
    std::uint32_t state_ = 0;
};

} // namespace engine
