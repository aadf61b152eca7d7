#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/state_machine_behaviour.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"

namespace platform::animation {

// Animator controller data: what content files and tests author. An animator runs its own
// copy of the state machine over it (see animator.h); the data itself is shared.

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

// A transition to a state of the same layer. It fires when every condition holds and, with an
// exit time, once the source state's normalised time reaches it. A duration that is not fixed
// is a fraction of the source state's length. Triggers it tests are consumed when it fires.
struct AnimatorStateTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.75f;
  bool hasFixedDuration = true;
  float duration = 0.25f;
  // Normalised time the destination starts at.
  float offset = 0;
  // Any-state transitions only: may fire while the destination already plays.
  bool canTransitionToSelf = true;
};

// Calls the registered operation `functionName` on the components of the animator's object
// when the clip's normalised time passes `time`; the argument is taken in the operation's kind.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  std::vector<AnimationEvent> events;
  // Root motion while the clip plays at speed 1: metres per second in the object's own axes,
  // and degrees per second about its up axis.
  Vector3 rootVelocity{};
  float rootAngularSpeed = 0;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  std::string clip;  // a clip name of the controller; none plays for one second
  float speed = 1;
  bool loop = false;
  std::vector<AnimatorStateTransition> transitions;
  StateBehaviourList behaviours;
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1;
  // The state entered first; the layer's first state when empty.
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
};

class AnimatorController : public ConfigAsset {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimationClip> animationClips;
  std::vector<AnimatorControllerLayer> layers;

  // The first clip of that name, or null.
  const AnimationClip* FindClip(std::string_view name) const;
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace platform::animation
