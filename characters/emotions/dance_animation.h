#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Emotions {

// Plays a character's emote: the animator's "Dance" flag and a cross-fade to the emote's
// state, for a time or until stopped. Playing while already dancing does nothing.
class DanceAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::animation::Animator> _animator;
  std::string _danceBool = "Dance";
  // The animator state of the selected emote.
  std::string _danceAnimationName;
  std::string _currentDanceAnimationGuid;

  platform::reactive::Event<> OnStopDance;

  void SetAnimator(platform::animation::Animator* animator) { _animator.Reset(animator); }
  void SetAnimator();
  void SetDanceAnimation(const std::string& danceGuid) { _currentDanceAnimationGuid = danceGuid; }
  const std::string& CurrentDanceAnimationGuid() const { return _currentDanceAnimationGuid; }

  // A time of 0 or less dances until stopped.
  void PlayAnimation(float time);
  void PlayAnimation(const std::string& nameEmotion, float time);
  void StopAnimation();
  bool IsDancing() const { return _isDancing; }

 private:
  bool _isDancing = false;
  platform::RoutineHandle _emotionAnimationRoutine;
};

}  // namespace Kordel::Script::Core::Emotions
