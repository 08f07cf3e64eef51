/*
 * Builds clips out of keyed tracks and writes their pose onto an object and its children. Each
 * builder method cleans and sorts its keys, then hands a track to add(), which drops empty ones
 * and records the latest key time. sample() finds the target of each track by path, evaluates the
 * keys at the clamped time, and writes the value in the order the tracks were added. Found targets
 * and given warnings live in the caller's ClipBinding, not in the clip, so one clip can pose
 * several objects, each with its own binding.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>

#include "engine/animation/float_animatable.h"
#include "engine/core/animatable.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

bool finiteValue(const Vec3& v) {
    return v.finite();
}
// A quaternion of all zeros has no direction and cannot be normalized, so it counts as a bad key;
// rotation() relies on this.
bool finiteValue(const Quat& q) {
    return q.finite() && (q.x != 0 || q.y != 0 || q.z != 0 || q.w != 0);
}
bool finiteValue(const Color& c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
bool finiteValue(float f) {
    return std::isfinite(f);
}

/// Drops bad keys (one log line for the track) and sorts the rest by time.
template <class T>
void cleanKeys(std::vector<Keyframe<T>>& keys, const std::string& clip, const std::string& path) {
    const std::size_t before = keys.size();
    // This has to come before the sort: a NaN time would break the ordering that the comparison
    // must provide.
    std::erase_if(keys, [](const Keyframe<T>& k) {
        return !std::isfinite(k.time) || k.time < 0.0f || !finiteValue(k.value);
    });
    if (keys.size() != before)
        log::warn("animation clip '", clip, "': dropped ", before - keys.size(),
                  " bad keys on track '", path, "'");
    // Keys with equal times keep the order they were given in, which a plain sort would not
    // promise.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

template <class T> float lastTime(const std::vector<Keyframe<T>>& keys) {
    // The last key is the latest only because cleanKeys() has sorted the list. Zero for an empty
    // list lets add() ask all four lists of a track.
    return keys.empty() ? 0.0f : keys.back().time;
}

bool nearlyEqual(Vec3 a, Vec3 b) {
    // The limit is on the squared distance, so it stands for 0.000001 units: a move of 0.001 gives
    // 0.000001 squared and is written.
    return (a - b).sqrLength() < 1e-12f;
}

void setPosition(Transform& t, Vec3 v) {
    // Unchanged values are not written: a write counts as a move for physics.
    if (!nearlyEqual(t.localPosition(), v)) t.setLocalPosition(v);
}
void setScale(Transform& t, Vec3 v) {
    if (!nearlyEqual(t.localScale(), v)) t.setLocalScale(v);
}
void setRotation(Transform& t, const Quat& q) {
    const Quat c = t.localRotation();
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot
    // product is the cosine of half the angle between them, so turns below roughly a twentieth of
    // a degree are not written.
    if (std::fabs(dot(c, q)) < 1.0f - 1e-7f) t.setLocalRotation(q);
}

} // namespace

AnimationClip::AnimationClip(std::string name, WrapMode wrap)
    : name_(std::move(name)), wrap_(wrap) {}

void AnimationClip::setLength(float seconds) {
    // A refused length leaves the former one in place.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        log::warn("animation clip '", name_, "': refused length ", seconds);
        return;
    }
    length_ = seconds;
}

AnimationClip& AnimationClip::add(AnimationTrack track, std::size_t keyCount) {
    // Tracks whose keys were all dropped end here too, so the tracks kept have at least one key to
    // evaluate.
    if (keyCount == 0) {
        log::warn("animation clip '", name_, "': track '", track.path, "' has no keys; ignored");
        return *this;
    }
    // A track fills just one of its four lists and the others count as 0. With a latest key at 1,
    // a position track ending at 1.5 raises it to 1.5.
    lastKey_ = std::max({lastKey_, lastTime(track.vec3), lastTime(track.quat),
                         lastTime(track.color), lastTime(track.scalar)});
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::position(std::string path, std::vector<Keyframe<Vec3>> keys) {
    cleanKeys(keys, name_, path);
    // Counted before the keys are moved into the track; as an argument of the same call, size()
    // could be read after the move. The other builders do the same.
    const std::size_t n = keys.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::Position, .vec3 = std::move(keys)}, n);
}

AnimationClip& AnimationClip::eulerAngles(std::string path, std::vector<Keyframe<Vec3>> keys) {
    // The keys stay as angles and become a rotation only in sample(). Keys from 0 to 360 degrees
    // can therefore describe a full turn, where two quaternion keys would hold the same rotation.
    cleanKeys(keys, name_, path);
    const std::size_t n = keys.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::EulerAngles, .vec3 = std::move(keys)},
        n);
}

AnimationClip& AnimationClip::rotation(std::string path, std::vector<Keyframe<Quat>> keys) {
    cleanKeys(keys, name_, path);
    // Comes after the cleaning, which has removed the zero quaternions that cannot be normalized.
    for (auto& k : keys)
        k.value = k.value.normalized();
    const std::size_t n = keys.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::Rotation, .quat = std::move(keys)}, n);
}

AnimationClip& AnimationClip::scale(std::string path, std::vector<Keyframe<Vec3>> keys) {
    cleanKeys(keys, name_, path);
    const std::size_t n = keys.size();
    return add({.path = std::move(path), .property = TrackProperty::Scale, .vec3 = std::move(keys)},
               n);
}

AnimationClip& AnimationClip::color(std::string path, std::vector<Keyframe<Color>> keys) {
    cleanKeys(keys, name_, path);
    const std::size_t n = keys.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::Color, .color = std::move(keys)}, n);
}

AnimationClip& AnimationClip::alpha(std::string path, std::vector<Keyframe<float>> keys) {
    cleanKeys(keys, name_, path);
    const std::size_t n = keys.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::Alpha, .scalar = std::move(keys)}, n);
}

AnimationClip& AnimationClip::active(std::string path, std::vector<Keyframe<bool>> keys) {
    std::vector<Keyframe<float>> steps;
    steps.reserve(keys.size());
    // On and off are stored as 1 and 0 with step interpolation, so the value jumps at a key
    // instead of passing through fractions; sample() reads 0.5 or more as on.
    for (const auto& k : keys)
        steps.push_back({k.time, k.value ? 1.0f : 0.0f, Interpolation::Step});
    cleanKeys(steps, name_, path);
    const std::size_t n = steps.size();
    return add(
        {.path = std::move(path), .property = TrackProperty::Active, .scalar = std::move(steps)},
        n);
}

AnimationClip& AnimationClip::floatValue(std::string path, std::string property,
                                         std::vector<Keyframe<float>> keys, FloatSetter setter) {
    cleanKeys(keys, name_, path);
    const std::size_t n = keys.size();
    return add({.path = std::move(path),
                .property = TrackProperty::Float,
                .floatName = std::move(property),
                .setter = std::move(setter),
                .scalar = std::move(keys)},
               n);
}

void AnimationClip::sample(GameObject& root, ClipBinding& binding, float time, float weight) const {
    // A weight of zero or less, or a time or weight that is not finite, leaves the object as it
    // is.
    if (!std::isfinite(time) || !std::isfinite(weight) || weight <= 0.0f) return;
    weight = std::min(weight, 1.0f);
    time = std::clamp(time, 0.0f, length());
    // The binding starts afresh when it last served another clip or when tracks were added since;
    // its lists must match tracks_ index by index. A fresh start also allows each missing child to
    // be reported again.
    if (binding.clip_ != this || binding.targets_.size() != tracks_.size()) {
        binding.clip_ = this;
        binding.targets_.assign(tracks_.size(), Ref<GameObject>());
        binding.warned_.assign(tracks_.size(), false);
    }
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const AnimationTrack& track = tracks_[i];
        GameObject* target = binding.targets_[i].get();
        // A found target is kept for later samples. A missing one is searched for again each time,
        // so a child added later is picked up, while the warning is given once per track and
        // binding.
        if (!target) {
            if (track.path.empty()) {
                target = &root;
            } else if (Transform* t = root.transform().find(track.path)) {
                target = &t->gameObject();
            }
            if (!target) {
                if (!binding.warned_[i]) {
                    binding.warned_[i] = true;
                    log::warn("animation clip '", name_, "': no child '", track.path, "' under '",
                              root.name(), "'");
                }
                continue;
            }
            binding.targets_[i] = Ref<GameObject>(target);
        }
        Transform& tf = target->transform();
        switch (track.property) {
        case TrackProperty::Position: {
            const Vec3 v = evaluate(track.vec3, time);
            // Below full weight the value is mixed with what the object holds now, so the result
            // depends on what was written before this track. Scale and both kinds of rotation work
            // the same way.
            setPosition(tf, weight < 1.0f ? detail::blend(tf.localPosition(), v, weight) : v);
            break;
        }
        case TrackProperty::Scale: {
            const Vec3 v = evaluate(track.vec3, time);
            setScale(tf, weight < 1.0f ? detail::blend(tf.localScale(), v, weight) : v);
            break;
        }
        case TrackProperty::EulerAngles: {
            const Quat q = Quat::euler(evaluate(track.vec3, time));
            setRotation(tf, weight < 1.0f ? slerp(tf.localRotation(), q, weight) : q);
            break;
        }
        case TrackProperty::Rotation: {
            const Quat q = evaluate(track.quat, time);
            setRotation(tf, weight < 1.0f ? slerp(tf.localRotation(), q, weight) : q);
            break;
        }
        case TrackProperty::Color: {
            const Color c = evaluate(track.color, time);
            // Applies to every colour component on the target itself, each blended from its own
            // current colour.
            for (ColorAnimatable* a : target->getComponents<ColorAnimatable>())
                a->setAnimatedColor(weight < 1.0f ? detail::blend(a->animatedColor(), c, weight)
                                                  : c);
            break;
        }
        case TrackProperty::Alpha: {
            const float alpha = evaluate(track.scalar, time);
            for (ColorAnimatable* a : target->getComponents<ColorAnimatable>()) {
                // Only alpha changes; the rest is read back from the component. A colour track on
                // the same target also writes alpha, so whichever of the two was added later
                // decides it at full weight.
                const Color c = a->animatedColor();
                a->setAnimatedColor(
                    c.withAlpha(weight < 1.0f ? detail::blend(c.a, alpha, weight) : alpha));
            }
            break;
        }
        case TrackProperty::Active:
            // On and off cannot be mixed, so the track applies in full from half weight: at 0.5 it
            // switches the object, at 0.4 it leaves it alone.
            if (weight >= 0.5f) {
                const bool on = evaluate(track.scalar, time) >= 0.5f;
                if (target->activeSelf() != on) target->setActive(on);
            }
            break;
        case TrackProperty::Float:
            if (weight >= 0.5f) {
                const float v = evaluate(track.scalar, time);
                // A setter given with the track takes the place of the lookup by name; without
                // one, every FloatAnimatable on the target gets the value together with the
                // property name.
                if (track.setter)
                    track.setter(*target, v);
                else
                    for (FloatAnimatable* a : target->getComponents<FloatAnimatable>())
                        a->setAnimatedFloat(track.floatName, v);
            }
            break;
        }
    }
}

} // namespace engine
