/*
 * Declares the account-level bar. Its stored level, experience and limit are the starting point of
 * ChangeLevelAnimation, and the sequence's callbacks hold a plain pointer to the view, so the
 * sequence has to be killed before the view goes away.
 */
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_particle_effect.h"

namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}  // namespace Kordel::Script::UI::View::Component::Texts

namespace Kordel::Script::UI::View::Component {

// An account-level bar: level number, experience of the next level, a slider that fills and
// empties once per level gained.
class LevelView : public platform::Behaviour {
 public:
  platform::Ref<Texts::ShadowedText> _accountLevelText;
  platform::Ref<Texts::TextWrapper> _expWrapperExpText;
  platform::Ref<Texts::TextWrapper> _expWrapperForNextLevelText;
  platform::Ref<platform::ui::Slider> _levelSlider;
  platform::Ref<platform::ui::UIParticleEffect> _particle;
  // Seconds for all level-ups together, and again for the final fill to the new experience.
  float _animationDuration = 1;

  LevelView& SetAccountLevel(int level);
  LevelView& SetExpForNextLevel(int maxExp);
  LevelView& SetCurrentExp(int exp);
  // newLevel is the level to reach, not a difference; delay is in seconds. needExp becomes the new
  // limit only if a level is gained.
  void ChangeLevelAnimation(int newLevel, int newExp, int needExp, float delay);
  void KillAnimation() { _animation.Kill(); }
  int CurrentLevel() const { return _currentLevel; }

  void OnDestroy() override { KillAnimation(); }

 private:
  platform::tween::Tween _animation;
  int _currentExp = 0;
  int _maxExp = 0;
  int _currentLevel = 0;
};

}  // namespace Kordel::Script::UI::View::Component
