#pragma once
// The animation module: after every component's update it moves each enabled clip
// player, animator and procedural rig on by the frame's scaled game time (a time scale
// of 0 freezes them) and poses their objects.
//
// Order within the frame: legacy clip players, then animators, then procedural rigs,
// so that a rig reads the parameters the game set during this frame's update.
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Animation;
class Animator;
class ProceduralBiped;

namespace detail {
/// A component's place in the module's list; a copied component has none.
struct AnimationSlot {
    int index = -1;
    AnimationSlot() = default;
    AnimationSlot(const AnimationSlot&) {}
    AnimationSlot& operator=(const AnimationSlot&) { return *this; }
};
} // namespace detail

class AnimationSystem final : public EngineModule {
public:
    /// The animation system of the current engine, or null when it is not installed.
    static AnimationSystem* current();

    void afterUpdate() override;

    // Registration, done by the components in onEnable and onDisable.
    void attach(Animation& a, detail::AnimationSlot& slot);
    void detach(Animation& a, detail::AnimationSlot& slot);
    void attach(Animator& a, detail::AnimationSlot& slot);
    void detach(Animator& a, detail::AnimationSlot& slot);
    void attach(ProceduralBiped& b, detail::AnimationSlot& slot);
    void detach(ProceduralBiped& b, detail::AnimationSlot& slot);

    /// Registered players, animators and rigs.
    std::size_t registeredCount() const;

private:
    template <class T> struct List {
        std::vector<T*> items; ///< null where one left during a tick
        std::vector<detail::AnimationSlot*> slots;
        std::size_t holes = 0;
    };
    template <class T> void insert(List<T>& list, T& item, detail::AnimationSlot& slot);
    template <class T> void erase(List<T>& list, detail::AnimationSlot& slot);
    template <class T> void compact(List<T>& list);
    template <class T> void tick(List<T>& list, float dt);

    List<Animation> animations_;
    List<Animator> animators_;
    List<ProceduralBiped> bipeds_;
    int iterating_ = 0;
};

} // namespace engine
