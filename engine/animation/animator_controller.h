#pragma once
// A small state machine of clips for an Animator: states that each play a clip, and
// transitions between them on parameter conditions, with a crossfade.
//
// Each frame the animator checks the transitions out of "any state" (from = "") and
// then those out of the current state, in the order they were added; the first whose
// conditions all hold (and whose exit time has passed) fires. Triggers a firing
// transition tests are used up. While a crossfade runs no other transition fires.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f; ///< bools and ints as 0 / 1 and whole numbers
};

struct AnimatorCondition {
    enum class Mode {
        If,       ///< a bool is true, or a trigger is set
        IfNot,    ///< a bool is false
        Greater,  ///< a float or int is above the threshold
        Less,     ///< a float or int is below it
        Equals,   ///< an int equals it
        NotEqual, ///< an int differs from it
    };
    Mode mode = Mode::If;
    std::string parameter{};
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from{}; ///< "" for any state (never to the state it is in)
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    /// Crossfade length in seconds of game time.
    float duration = 0.1f;
    /// Normalized time of the current state from which the transition may fire (1 is
    /// the end of its clip); below 0 it may fire at any time. A transition without
    /// conditions needs an exit time.
    float exitTime = -1.0f;
};

struct AnimatorStateDef {
    std::string name{};
    AnimationClipPtr clip{}; ///< may be null: a state that holds the pose
    float speed = 1.0f;
    /// When set, this float parameter multiplies the speed (a walk played by "Speed").
    std::string speedParameter{};
};

class AnimatorController {
public:
    /// The first state added is the default unless setDefaultState() says otherwise.
    AnimatorController& addState(AnimatorStateDef state);
    AnimatorController& addTransition(AnimatorTransition transition);
    AnimatorController& addParameter(AnimatorParameter parameter);
    AnimatorController& setDefaultState(std::string name);

    const std::vector<AnimatorStateDef>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    /// Index of the default state, -1 when there are no states.
    int defaultState() const;
    /// Index of a state, -1 when there is none of that name.
    int stateIndex(std::string_view name) const;

private:
    std::vector<AnimatorStateDef> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorParameter> parameters_;
    std::string default_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace engine
