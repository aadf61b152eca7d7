#include "platform/animation/animator.h"
#include "platform/animation/state_behaviour_types.h"
#include "platform/content/type_registry.h"

namespace platform::animation {

// Controllers are configuration assets; scenes and templates name them from an animator's
// "controller" field.
void RegisterAnimationContentTypes() {
  static const bool once = [] {
    TypeRegistry::Interface<StateMachineBehaviour>("Platform.Animation.StateMachineBehaviour");
    TypeRegistry::Enum<AnimatorControllerParameterType>("Platform.Animation.AnimatorControllerParameterType")
        .Value("Float", AnimatorControllerParameterType::Float)
        .Value("Int", AnimatorControllerParameterType::Int)
        .Value("Bool", AnimatorControllerParameterType::Bool)
        .Value("Trigger", AnimatorControllerParameterType::Trigger);
    TypeRegistry::Enum<AnimatorConditionMode>("Platform.Animation.AnimatorConditionMode")
        .Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
    TypeRegistry::Enum<AnimatorUpdateMode>("Platform.Animation.AnimatorUpdateMode")
        .Value("Normal", AnimatorUpdateMode::Normal)
        .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
    TypeRegistry::Record<AnimatorControllerParameter>("Platform.Animation.AnimatorControllerParameter")
        .Field("name", &AnimatorControllerParameter::name)
        .Field("type", &AnimatorControllerParameter::type)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    TypeRegistry::Record<AnimatorCondition>("Platform.Animation.AnimatorCondition")
        .Field("mode", &AnimatorCondition::mode)
        .Field("parameter", &AnimatorCondition::parameter)
        .Field("threshold", &AnimatorCondition::threshold);
    TypeRegistry::Record<AnimatorStateTransition>("Platform.Animation.AnimatorStateTransition")
        .Field("destination", &AnimatorStateTransition::destination)
        .Field("conditions", &AnimatorStateTransition::conditions)
        .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
        .Field("exitTime", &AnimatorStateTransition::exitTime)
        .Field("hasFixedDuration", &AnimatorStateTransition::hasFixedDuration)
        .Field("duration", &AnimatorStateTransition::duration)
        .Field("offset", &AnimatorStateTransition::offset)
        .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
    TypeRegistry::Record<AnimationEvent>("Platform.Animation.AnimationEvent")
        .Field("time", &AnimationEvent::time)
        .Field("functionName", &AnimationEvent::functionName)
        .Field("intParameter", &AnimationEvent::intParameter)
        .Field("floatParameter", &AnimationEvent::floatParameter)
        .Field("stringParameter", &AnimationEvent::stringParameter);
    TypeRegistry::Record<AnimationClip>("Platform.Animation.AnimationClip")
        .Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("events", &AnimationClip::events)
        .Field("rootVelocity", &AnimationClip::rootVelocity)
        .Field("rootAngularSpeed", &AnimationClip::rootAngularSpeed);
    TypeRegistry::Record<AnimatorState>("Platform.Animation.AnimatorState")
        .Field("name", &AnimatorState::name)
        .Field("tag", &AnimatorState::tag)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("loop", &AnimatorState::loop)
        .Field("transitions", &AnimatorState::transitions)
        .Field("behaviours", &AnimatorState::behaviours);
    TypeRegistry::Record<AnimatorControllerLayer>("Platform.Animation.AnimatorControllerLayer")
        .Field("name", &AnimatorControllerLayer::name)
        .Field("defaultWeight", &AnimatorControllerLayer::defaultWeight)
        .Field("defaultState", &AnimatorControllerLayer::defaultState)
        .Field("states", &AnimatorControllerLayer::states)
        .Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
    TypeRegistry::Asset<AnimatorController>("Platform.Animation.AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("animationClips", &AnimatorController::animationClips)
        .Field("layers", &AnimatorController::layers);
    TypeRegistry::Component<Animator>("Platform.Animation.Animator")
        .Base<Behaviour>()
        .Field("controller", &Animator::controller)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .Field("speed", &Animator::speed)
        .Operation("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger));
    return true;
  }();
  (void)once;
}

}  // namespace platform::animation
