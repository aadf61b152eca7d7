/*
 * Runs the crosshair hit marks as sets of tweens on one indicator object. Play stops first, so a
 * run begins from the rest pose that OnStop writes, then OnPlay fills the shared tween list.
 * Pause, Resume, Stop and OnDestroy act on that list, so a tween started without AddTween escapes
 * them.
 */
#include "characters/aim_indicators/aim_indicators.h"

#include "platform/tween/shake.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"

namespace Kordel::Script::Core::CharacterController::AimIndicators {

namespace tween = platform::tween;
using platform::Vector3;

void AimIndicatorBase::Play() {
  Stop();
  if (auto* indicator = _indicator.Get()) indicator->SetActive(true);
  _tweens = {};
  _tweens.reserve(3);
  OnPlay();
}

void AimIndicatorBase::Stop() {
  if (auto* indicator = _indicator.Get()) indicator->SetActive(false);
  OnStop();
  // Taken out first: a tween's own completion may call Stop again.
  auto running = std::move(_tweens);
  // A moved-from vector has no promised content, so this makes it surely empty before the kills
  // run.
  _tweens.clear();
  for (auto& t : running) t.Kill();
}

void AimIndicatorBase::Pause() {
  for (auto& t : _tweens) t.Pause();
}

void AimIndicatorBase::Resume() {
  for (auto& t : _tweens) t.Play();
}

void AimIndicatorBase::OnDestroy() {
  // The callbacks hold a raw this, so the tweens must end with the component.
  for (auto& t : _tweens) t.Kill();
  _tweens.clear();
}

void AimPunchIndicator::OnPlay() {
  auto* indicator = _indicator.Get();
  if (!indicator) return;
  auto& t = indicator->GetTransform();
  tween::ShakeSettings shake;
  shake.vibrato = 10;
  shake.randomness = 90;
  shake.snapping = false;
  shake.fadeOut = true;
  AddTween(tween::Scale(t, Vector3::One() * _scale, _duration));
  AddTween(tween::ShakeRotation(t, _duration, _shakeRot, shake));
  AddTween(tween::ShakePosition(t, _duration, _shakePos, shake).OnComplete([this] { Stop(); }));
}

void AimPunchIndicator::OnStop() {
  if (auto* indicator = _indicator.Get()) {
    auto& t = indicator->GetTransform();
    t.SetLocalScale(Vector3::One());
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(platform::Quaternion::Identity());
  }
}

void AimKillIndicator::OnPlay() {
  AimPunchIndicator::OnPlay();
  for (auto& image : _images)
    if (auto* i = image.Get()) AddTween(tween::FadeTo(*i, 0, _duration));
  Pause();
  // Added after the pause, so it runs while the others are held. With the defaults the mark stands
  // for 0.2 s, then plays for 0.5 s.
  AddTween(tween::Tween::DelayedCall(kHoldTime, [this] { Resume(); }));
}

void AimKillIndicator::OnStop() {
  AimPunchIndicator::OnStop();
  for (auto& image : _images)
    if (auto* i = image.Get()) i->SetAlpha(1);
}

}  // namespace Kordel::Script::Core::CharacterController::AimIndicators
