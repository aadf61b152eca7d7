/*
 * Drives the spear trap with a looping tween sequence, fits an object between two points, and
 * swaps an obstacle's look on touch. The spears' loop is built once at start from two parts whose
 * order depends on the starting phase.
 */
#include "climb/props/traps.h"

#include "platform/engine/game_object.h"
#include "platform/tween/transform_tweens.h"

using platform::tween::Ease;
using platform::tween::Tween;
namespace tw = platform::tween;

void SpearsController::Start() {
  // A sequence that already exists is kept, so a second call does not stack another loop on the
  // same spears.
  if (_seq.IsValid() || !_spears || !_startPoint || !_midPoint || !_endPoint) return;
  auto& spears = *_spears;
  auto strike = [&](Tween& seq) {
    // The points' local positions become the spears' own, so they should share a parent.
    seq.AppendInterval(_initialDelay)
        .Append(tw::LocalMove(spears, _midPoint->LocalPosition(), _slowActivationDuration).SetEase(Ease::OutQuad))
        .AppendInterval(_pauseBeforeFastActivation)
        .Append(tw::LocalMove(spears, _endPoint->LocalPosition(), _fastActivationDuration).SetEase(Ease::Linear));
  };
  auto retract = [&](Tween& seq) {
    seq.AppendInterval(_pauseAtEnd)
        .Append(tw::LocalMove(spears, _startPoint->LocalPosition(), _returnDuration).SetEase(Ease::InOutQuad));
  };
  _seq = Tween::Sequence();
  if (_startFromActivePhase) {
    // Restart returns here each loop, so the spears must begin at the end point.
    spears.SetLocalPosition(_endPoint->LocalPosition());
    retract(_seq);
    strike(_seq);
  } else {
    strike(_seq);
    retract(_seq);
  }
  _seq.SetAutoKill(false).SetLoops(-1, tw::LoopType::Restart).SetLink(GetGameObject());
}

void SpearsController::Dispose() {
  _seq.Kill();
  _seq = Tween();
}

void StretchObject::Stretch() {
  if (!stretchObject || !pointA || !pointB) return;
  const platform::Vector3 a = pointA->Position();
  const platform::Vector3 b = pointB->Position();
  stretchObject->SetPosition((a + b) * 0.5f);
  platform::Vector3 scale = stretchObject->LocalScale();
  // Assumes a mesh one unit long in z, which LookAt then aims at b.
  scale.z = (b - a).Magnitude();
  stretchObject->SetLocalScale(scale);
  stretchObject->LookAt(b);
}

void AscendoObstacleColorChanged::CharacterTriggered(Kordel::Script::Core::Ascendo::IGameMember* member) {
  AscendoObstacle::CharacterTriggered(member);
  if (_defaulObject) _defaulObject->SetActive(false);
  if (_objectBeforeTrigger) _objectBeforeTrigger->SetActive(true);
}
