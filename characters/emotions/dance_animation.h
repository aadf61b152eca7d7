#pragma once

#include <string>

#include "characters/emotions/i_emotion_catalogue.h"
#include "platform/animation/animator.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Emotions {

// Plays a character's emote: the animator's "Dance" flag and a cross-fade to the emote's
// state, for a time or until stopped. Playing while already dancing does nothing.
class DanceAnimation : public platform::Behaviour {
 public:
  // The emotions list; an asset that is no emotion catalogue counts as none.
  platform::AssetRef<platform::ConfigAsset> Config;
  platform::Ref<platform::animation::Animator> _animator;
  std::string _danceBool = "Dance";
  // The animator state danced when there is no configuration (previews, tests).
  std::string _danceAnimationName;
  std::string _currentDanceAnimationGuid;

  platform::reactive::Event<> OnStopDance;

  void SetAnimator(platform::animation::Animator* animator) { _animator.Reset(animator); }
  void SetAnimator();
  // An empty GUID picks a random emotion of the configuration; any other is kept as given.
  void SetDanceAnimation(const std::string& danceGuid);
  const std::string& CurrentDanceAnimationGuid() const { return _currentDanceAnimationGuid; }

  // A time of 0 or less dances until stopped.
  void PlayAnimation(float time);
  void PlayAnimation(const std::string& nameEmotion, float time);
  void StopAnimation();
  bool IsDancing() const { return _isDancing; }
  const IEmotionCatalogue* Catalogue() const { return dynamic_cast<const IEmotionCatalogue*>(Config.Get()); }

 private:
  bool _isDancing = false;
  platform::RoutineHandle _emotionAnimationRoutine;
};

}  // namespace Kordel::Script::Core::Emotions
