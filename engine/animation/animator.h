#pragma once
// Parameters (floats, ints, bools, triggers) that drive motion on a character, and an
// optional controller: a state machine of clips (see AnimatorController). A procedural
// rig on the same object (ProceduralBiped) reads the same parameters.
//
// Setting a parameter that does not exist creates it with the type of the setter;
// setting an existing one with another type is refused with a log line. Reading a
// missing parameter gives 0 / false. A trigger stays set until something uses it: a
// controller transition that tests it, a rig gesture, or resetTrigger().
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
public:
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }
    /// Multiplies the time of the whole machine; 0 pauses it. Negative or non-finite
    /// values are refused.
    float speed() const { return speed_; }
    void setSpeed(float speed);

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// True once per setTrigger(): reads the trigger and clears it.
    bool consumeTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    /// Name of the controller state being played ("" without a controller).
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return currentState() == name; }
    bool isInTransition() const { return previous_ >= 0; }
    /// Time in the current state over its clip's length (1 at the end of the first
    /// pass; a loop keeps counting). States without a clip count seconds.
    float currentNormalizedTime() const;
    /// Jumps to a state at once, without a crossfade.
    void play(std::string_view state, float normalizedTime = 0.0f);

    /// Moves the machine on by `dt` and poses the object (the module calls this).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    struct Param {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    Param* findOrCreate(std::string_view name, AnimatorParameterType type);
    bool holds(const AnimatorCondition& c) const;
    bool tryTransitions();
    void enter(int state, double time);
    float stateSpeed(int state) const;
    float clipLength(int state) const;
    void pose(int state, double time, float weight);

    AnimatorControllerPtr controller_;
    std::vector<Param> params_;
    std::vector<ClipBinding> bindings_;
    float speed_ = 1.0f;
    int current_ = -1;
    int previous_ = -1;
    double currentTime_ = 0.0;
    double previousTime_ = 0.0;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    detail::AnimationSlot slot_;
};

} // namespace engine
