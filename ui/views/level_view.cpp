/*
 * Shows an account level with its experience, and plays the change to a new level as one tween
 * sequence. The setters store a number and write it to the widgets that are assigned; the
 * animation calls two of them from callbacks, so labels and stored state change together while it
 * runs. Call the setters first, because the animation starts from the level, experience and limit
 * they stored.
 */
#include "ui/views/level_view.h"

#include <string>

#include "platform/core/log.h"
#include "platform/tween/ui_tweens.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {

namespace tw = platform::tween;

LevelView& LevelView::SetAccountLevel(int level) {
  _currentLevel = level;
  if (_accountLevelText) _accountLevelText->SetText(std::to_string(level));
  return *this;
}

LevelView& LevelView::SetExpForNextLevel(int maxExp) {
  _maxExp = maxExp;
  if (_expWrapperForNextLevelText) _expWrapperForNextLevelText->SetText(std::to_string(maxExp));
  if (_levelSlider) _levelSlider->SetMaxValue(static_cast<float>(maxExp));
  return *this;
}

LevelView& LevelView::SetCurrentExp(int exp) {
  _currentExp = exp;
  if (_expWrapperExpText) _expWrapperExpText->SetText(std::to_string(exp));
  if (_levelSlider) _levelSlider->SetValue(static_cast<float>(exp));
  return *this;
}

void LevelView::ChangeLevelAnimation(int newLevel, int newExp, int needExp, float delay) {
  platform::Log::Info("ChangeLevelAnimation: newLevel: " + std::to_string(newLevel) + ", newExp: " +
                      std::to_string(newExp) + ", needExp: " + std::to_string(needExp));
  KillAnimation();
  _animation = tw::Tween::Sequence().SetDelay(delay);
  // Counts from the level reached when the old sequence was killed. Without a gained level the
  // loop is skipped, so the division below never sees 0.
  int gained = newLevel - _currentLevel;
  for (int i = 0; i < gained; ++i) {
    // All gained levels share one _animationDuration: 2 levels in 1 second get 0.5 seconds each.
    float step = _animationDuration / static_cast<float>(gained);
    // Reads _currentLevel when it runs, not when the sequence is built, so each round goes up by
    // one.
    _animation.AppendCallback([this] { SetAccountLevel(_currentLevel + 1); });
    if (_levelSlider) _animation.Append(tw::ValueTo(*_levelSlider, _levelSlider->MaxValue(), step));
    if (_expWrapperExpText) _animation.Join(_expWrapperExpText->DoCounter(_currentExp, _maxExp, step, 0));
    _animation.AppendCallback([this] {
      if (_levelSlider) _levelSlider->SetValue(0);
    });
  }
  if (gained > 0)
    _animation.AppendCallback([this, needExp] {
      SetExpForNextLevel(needExp);
      // Reset before the next callback, so after a level-up the counter runs from 0 to newExp.
      _currentExp = 0;
      if (_particle) _particle->Play();
    });
  // The counter reads its start when the sequence gets there, after the levels above.
  _animation.AppendCallback([this, newExp] {
    if (_expWrapperExpText) _expWrapperExpText->DoCounter(_currentExp, _currentExp + newExp, _animationDuration, 0);
  });
  if (_levelSlider) _animation.Append(tw::ValueTo(*_levelSlider, static_cast<float>(newExp), _animationDuration));
  _animation.AppendCallback([this, newExp] { _currentExp += newExp; });
}

}  // namespace Kordel::Script::UI::View::Component
