/*
 * Runs one emote at a time, with the dancing flag deciding whether play and stop calls take
 * effect. Playing sets the animator flag, fades to the named state and may schedule the stop,
 * while stopping undoes this and notifies listeners. Without an animator, the flag, timer and
 * event still work.
 */
#include "characters/emotions/dance_animation.h"

#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Emotions {

void DanceAnimation::SetAnimator() { _animator.Reset(GetComponent<platform::animation::Animator>()); }

void DanceAnimation::SetDanceAnimation(const std::string& danceGuid) {
  _currentDanceAnimationGuid = danceGuid;
  if (!danceGuid.empty()) return;
  // With no catalogue the GUID stays empty.
  if (const IEmotionCatalogue* catalogue = Catalogue()) _currentDanceAnimationGuid = catalogue->RandomEmotionGuid();
}

void DanceAnimation::PlayAnimation(float time) {
  const IEmotionCatalogue* catalogue = Catalogue();
  PlayAnimation(catalogue ? catalogue->GetAnimationName(_currentDanceAnimationGuid) : _danceAnimationName, time);
}

void DanceAnimation::PlayAnimation(const std::string& nameEmotion, float time) {
  if (_isDancing) return;
  _isDancing = true;
  if (_animator) {
    _animator->SetBool(_danceBool, true);
    if (!nameEmotion.empty()) _animator->CrossFadeFixed(nameEmotion, 0.1f);
  }
  _emotionAnimationRoutine.Stop();
  if (time > 0) _emotionAnimationRoutine = CallLater([this] { StopAnimation(); }, time);
}

void DanceAnimation::StopAnimation() {
  if (!_isDancing) return;
  // Cancels the pending timed stop, which could otherwise cut short a later dance.
  _emotionAnimationRoutine.Stop();
  _isDancing = false;
  if (_animator) _animator->SetBool(_danceBool, false);
  // Raised last, so a listener can start the next dance at once.
  OnStopDance.Invoke();
}

}  // namespace Kordel::Script::Core::Emotions
