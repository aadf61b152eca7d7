/*
 * Runs trigger animations forward on Activate and back on Deactivate, reporting the end through a
 * callback. The single-value kinds supply a tween and a start pose, while the shared base
 * replaces, completes and resets the running tween. The lever plays two rotations in sequence. The
 * ladder owns no tween of its own: it starts its elements one by one, each completion starting the
 * next, and a run number keeps callbacks of a replaced run from advancing the current one.
 */
#include "minigames/escape/trigger_animations.h"

#include <memory>

#include "minigames/escape/escape_puzzles.h"
#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::TriggerAnimations {

using platform::tween::Ease;
using platform::tween::Tween;

void TweenTriggerAnimation::Activate(Callback onComplete) { Run(true, std::move(onComplete)); }
void TweenTriggerAnimation::Deactivate(Callback onComplete) { Run(false, std::move(onComplete)); }

void TweenTriggerAnimation::Run(bool toEnd, Callback onComplete) {
  _onComplete = std::move(onComplete);
  // A second start while moving replaces the first: its end must not report for the new one.
  _tween.Kill();
  _tween = MakeTween(toEnd);
  if (!_tween.IsValid()) return;
  _tween.OnComplete([this] {
    // The handle is cleared and the callback copied before the call, because the callback may
    // start this animation again and thereby replace both members.
    _tween = {};
    if (auto done = _onComplete) done();
  });
}

// Snaps back at once and does not report: the killed tween's completion is dropped.
void TweenTriggerAnimation::ResetAnimation() {
  _tween.Kill();
  _tween = {};
  SnapToStart();
}

Tween MoveTriggerAnimation::MakeTween(bool toEnd) {
  if (!_moveObject) return {};
  return platform::tween::LocalMove(*_moveObject, toEnd ? _endPosition : _startPosition, _animationTime)
      .SetEase(Ease::Linear);
}
void MoveTriggerAnimation::SnapToStart() {
  if (_moveObject) _moveObject->SetLocalPosition(_startPosition);
}

Tween PressurePlateTriggerAnimation::MakeTween(bool toEnd) {
  if (!_pressurePlate) return {};
  return platform::tween::LocalMove(*_pressurePlate, toEnd ? _endPosition : _startPosition, _animationTime)
      .SetEase(Ease::Linear);
}
void PressurePlateTriggerAnimation::SnapToStart() {
  if (_pressurePlate) _pressurePlate->SetLocalPosition(_startPosition);
}

Tween RotateTriggerAnimation::MakeTween(bool toEnd) {
  if (!_rotateObject) return {};
  // Unlike the other single-value kinds, which are always linear, this one takes its easing from a
  // field.
  return platform::tween::LocalRotate(*_rotateObject, toEnd ? _endRotate : _startRotate, _animationTime)
      .SetEase(_animateEase);
}
void RotateTriggerAnimation::SnapToStart() {
  if (_rotateObject) _rotateObject->SetLocalEulerAngles(_startRotate);
}
void RotateTriggerAnimation::Test() {
  SnapToStart();
  Activate(nullptr);
}

Tween ScaleTriggerAnimation::MakeTween(bool toEnd) {
  if (!_scaleObject) return {};
  return platform::tween::Scale(*_scaleObject, toEnd ? _endScale : _startScale, _animationTime).SetEase(Ease::Linear);
}
void ScaleTriggerAnimation::SnapToStart() {
  if (_scaleObject) _scaleObject->SetLocalScale(_startScale);
}

void LeverTriggerAnimation::Activate(Callback onComplete) {
  Run(_startRotateActivate, _endRotateActivate, std::move(onComplete));
}
void LeverTriggerAnimation::Deactivate(Callback onComplete) {
  Run(_startRotateDeactivate, _endRotateDeactivate, std::move(onComplete));
}

// With the default values, activating turns the lever to 39 degrees in 0.2 s and then back to 30
// in 0.5 s, so the callback comes after 0.7 s.
void LeverTriggerAnimation::Run(platform::Vector3 first, platform::Vector3 second, Callback onComplete) {
  _onComplete = std::move(onComplete);
  _tween.Kill();
  _tween = {};
  if (!_lever) return;
  _tween = Tween::Sequence()
               .Append(platform::tween::LocalRotate(*_lever, first, _startRotateTime).SetEase(Ease::Linear))
               .Append(platform::tween::LocalRotate(*_lever, second, _endRotateTime).SetEase(Ease::Linear))
               .OnComplete([this] {
                 _tween = {};
                 if (auto done = _onComplete) done();
               });
}

// Exactly one of the two ladders is shown, and the grip switches along with the green one.
void LadderTriggerAnimation::ShowLadder(bool usable) {
  if (_redLadder) _redLadder->SetActive(!usable);
  if (_greenLadder) _greenLadder->SetActive(usable);
  if (_gripSwithcer) _gripSwithcer->ChangeState(usable);
}

void LadderTriggerAnimation::Activate(Callback onComplete) {
  _onComplete = std::move(onComplete);
  // Raised before the first element starts, so callbacks still pending from the previous run no
  // longer match.
  ++_chain;
  _currentTriggerIndex = 0;
  // Usable from the start of the unrolling, whereas Deactivate goes back to red only after its
  // last element is done.
  ShowLadder(true);
  NextActivate();
}

void LadderTriggerAnimation::NextActivate() {
  const int size = static_cast<int>(_triggerAnimations.size());
  while (_currentTriggerIndex < size) {
    // The index moves on before the element starts, so an element that completes immediately
    // continues with the next one instead of repeating itself. With three elements it reads 1, 2,
    // 3 as they start, and at 3 the chain reports.
    auto* element = _triggerAnimations[static_cast<std::size_t>(_currentTriggerIndex++)].Get();
    if (!element) continue;
    // A step of an earlier run (reversed meanwhile) must not drive this one.
    element->Activate([this, chain = _chain] {
      if (chain == _chain) NextActivate();
    });
    return;
  }
  if (auto done = _onComplete) done();
}

void LadderTriggerAnimation::Deactivate(Callback onComplete) {
  _onComplete = std::move(onComplete);
  ++_chain;
  // Starts from the far end however far the activation got, so three elements are undone in the
  // order 2, 1, 0, including those that had not started yet.
  _currentTriggerIndex = static_cast<int>(_triggerAnimations.size());
  NextDeactivate();
}

void LadderTriggerAnimation::NextDeactivate() {
  while (_currentTriggerIndex > 0) {
    auto* element = _triggerAnimations[static_cast<std::size_t>(--_currentTriggerIndex)].Get();
    if (!element) continue;
    element->Deactivate([this, chain = _chain] {
      if (chain == _chain) NextDeactivate();
    });
    return;
  }
  ShowLadder(false);
  if (auto done = _onComplete) done();
}

void LadderTriggerAnimation::ResetAnimation() {
  const int size = static_cast<int>(_triggerAnimations.size());
  if (_currentTriggerIndex >= 0 && _currentTriggerIndex < size)
    if (auto* element = _triggerAnimations[static_cast<std::size_t>(_currentTriggerIndex)].Get())
      element->ResetAnimation();
  if (size > 0)
    if (auto* first = _triggerAnimations.front().Get()) first->ResetAnimation();
}

}  // namespace Kordel::Script::Core::TriggerAnimations
