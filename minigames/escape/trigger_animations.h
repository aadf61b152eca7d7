#pragma once

#include <vector>

#include "characters/trigger_animation/trigger_animation.h"
#include "platform/core/math.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"

namespace Kordel::Script::Core::Escape::Puzzle {
class PuzzleItemSwitcherBase;
}

namespace Kordel::Script::Core::TriggerAnimations {

// The tween kinds: each drives one value of a transform to its end (activate) or its start
// (deactivate) and reports once it is there.
class TweenTriggerAnimation : public TriggerAnimation {
 public:
  using TriggerAnimation::Activate;
  using TriggerAnimation::Deactivate;
  void Activate(Callback onComplete) override;
  void Deactivate(Callback onComplete) override;
  void ResetAnimation() override;
  bool IsRunning() const { return _tween.IsActive(); }

 protected:
  // The tween towards the end (toEnd) or the start; an empty tween when there is no target.
  virtual platform::tween::Tween MakeTween(bool toEnd) = 0;
  virtual void SnapToStart() = 0;

 private:
  void Run(bool toEnd, Callback onComplete);
};

class MoveTriggerAnimation : public TweenTriggerAnimation {
 public:
  platform::Ref<platform::Transform> _moveObject;
  platform::Vector3 _startPosition{};
  platform::Vector3 _endPosition{};
  float _animationTime = 0.5f;

 protected:
  platform::tween::Tween MakeTween(bool toEnd) override;
  void SnapToStart() override;
};

class PressurePlateTriggerAnimation : public TweenTriggerAnimation {
 public:
  platform::Ref<platform::Transform> _pressurePlate;
  platform::Vector3 _startPosition{};
  platform::Vector3 _endPosition{};
  float _animationTime = 0.5f;

 protected:
  platform::tween::Tween MakeTween(bool toEnd) override;
  void SnapToStart() override;
};

class RotateTriggerAnimation : public TweenTriggerAnimation {
 public:
  platform::Ref<platform::Transform> _rotateObject;
  platform::Vector3 _startRotate{};
  platform::Vector3 _endRotate{};
  float _animationTime = 0.5f;
  platform::tween::Ease _animateEase = platform::tween::Ease::Linear;

  // Editor aid: snap to the start and activate.
  void Test();

 protected:
  platform::tween::Tween MakeTween(bool toEnd) override;
  void SnapToStart() override;
};

class ScaleTriggerAnimation : public TweenTriggerAnimation {
 public:
  platform::Ref<platform::Transform> _scaleObject;
  platform::Vector3 _startScale{1, 1, 1};
  platform::Vector3 _endScale{1, 1, 1};
  float _animationTime = 0.5f;

 protected:
  platform::tween::Tween MakeTween(bool toEnd) override;
  void SnapToStart() override;
};

// Two rotations: an overshoot, then the settle that gives the lever its snap.
class LeverTriggerAnimation : public TriggerAnimation {
 public:
  platform::Ref<platform::Transform> _lever;
  platform::Vector3 _startRotateActivate{39, 0, 0};
  platform::Vector3 _endRotateActivate{30, 0, 0};
  platform::Vector3 _startRotateDeactivate{-39, 0, 0};
  platform::Vector3 _endRotateDeactivate{-30, 0, 0};
  float _startRotateTime = 0.2f;
  float _endRotateTime = 0.5f;

  using TriggerAnimation::Activate;
  using TriggerAnimation::Deactivate;
  void Activate(Callback onComplete) override;
  void Deactivate(Callback onComplete) override;

 private:
  void Run(platform::Vector3 first, platform::Vector3 second, Callback onComplete);
};

// A chain of animations run one after another forward, and backward to undo.
class LadderTriggerAnimation : public TriggerAnimation {
 public:
  std::vector<platform::Ref<TriggerAnimation>> _triggerAnimations;
  platform::Ref<platform::GameObject> _greenLadder;
  platform::Ref<platform::GameObject> _redLadder;
  platform::Ref<Escape::Puzzle::PuzzleItemSwitcherBase> _gripSwithcer;
  int _currentTriggerIndex = 0;

  using TriggerAnimation::Activate;
  using TriggerAnimation::Deactivate;
  void Activate(Callback onComplete) override;
  void Deactivate(Callback onComplete) override;
  void ResetAnimation() override;

 private:
  void NextActivate();
  void NextDeactivate();
  void ShowLadder(bool usable);
  int _chain = 0;
};

}  // namespace Kordel::Script::Core::TriggerAnimations
