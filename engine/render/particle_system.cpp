/*
 * Simulates falling drops on the CPU, one step per update. Each step first ages, moves and removes
 * existing drops, then turns the emission rate into new ones. Random draws come from one generator
 * state, and shelter boxes decide where a drop may be born and how far it falls.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void ParticleSystem::play() {
    // Seeds only an untouched generator, so playing again after stop() continues the sequence.
    // Zero is replaced by 1 because xorshift never leaves zero.
    if (!emitting_ && state_ == 0) state_ = seed ? seed : 1u;
    emitting_ = true;
}

// Drops already falling carry on, since simulate() moves them before it checks emitting_.
void ParticleSystem::stop() {
    emitting_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::clear() {
    particles_.clear();
    emitDebt_ = 0;
}

float ParticleSystem::nextRandom() {
    // xorshift32: cheap and the same on every platform.
    std::uint32_t x = state_ ? state_ : 1u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::simulate(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) return;
    dt = std::min(dt, 0.25f);

    // Age and move the drops; the ones past their lifetime go.
    std::size_t w = 0;
    // Compacts in place: w never passes i, so survivors keep their order and no unread drop is
    // overwritten.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.position += p.velocity * dt;
        if (p.position.y < p.floor) continue;
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (!emitting_) return;
    const float rate =
        std::isfinite(emissionRate) ? std::clamp(emissionRate, 0.0f, 100000.0f) : 0.0f;
    const float life = std::isfinite(lifetime) && lifetime > 0.0f ? lifetime : 0.0f;
    if (rate <= 0.0f || life <= 0.0f) return;
    // Fractions carry over between steps: 100 drops a second over 0.016 s adds 1.6, so one is born
    // and 0.6 waits.
    emitDebt_ += rate * dt;
    const int cap = std::clamp(maxParticles, 0, 1000000);
    const Vec3 centre = transform().position();
    const Vec3 size = emitterSize.finite() ? emitterSize : Vec3{};
    const float speed = std::isfinite(dropSpeed) ? dropSpeed : 0.0f;
    const float jitter = std::isfinite(speedJitter) ? speedJitter : 0.0f;
    const Vec3 drift = wind.finite() ? wind : Vec3{};
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        if (static_cast<int>(particles_.size()) >= cap) {
            // Forgets the backlog when full, so no burst follows once room frees up.
            emitDebt_ = 0;
            break;
        }
        Particle p;
        p.position = centre + Vec3{(nextRandom() - 0.5f) * size.x, (nextRandom() - 0.5f) * size.y,
                                   (nextRandom() - 0.5f) * size.z};
        p.velocity = drift + Vec3{0, -(speed + (nextRandom() * 2.0f - 1.0f) * jitter), 0};
        p.lifetime = life * (0.8f + 0.4f * nextRandom());
        // A drop born part-way through the frame has already fallen a bit.
        const float head = nextRandom() * dt;
        p.age = head;
        p.position += p.velocity * head;
        // A rejected drop has already used its share of the debt, so the loop ends even if
        // shelters refuse every one.
        if (!shelter(p)) continue;
        particles_.push_back(p);
    }
}

bool ParticleSystem::shelter(Particle& p) const {
    for (const Bounds& b : shelters) {
        const Vec3 lo = b.min(), hi = b.max();
        if (p.position.x < lo.x || p.position.x > hi.x || p.position.z < lo.z ||
            p.position.z > hi.z)
            continue;
        if (p.position.y <= hi.y) {
            if (p.position.y >= lo.y) return false; // born inside it
            continue;                               // below this box: it cannot stop the drop
        }
        // The highest top below the drop wins: from y = 5, boxes topping out at 1 and 3 raise the
        // floor to at least 3.
        p.floor = std::max(p.floor, hi.y);
    }
    return true;
}

void ParticleSystem::onAwake() {
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    RenderRegistry::instance().add(*this);
}
void ParticleSystem::onDisable() {
    RenderRegistry::instance().remove(*this);
}

void ParticleSystem::onUpdate() {
    simulate(Engine::current().clock().deltaTime());
}

} // namespace engine
