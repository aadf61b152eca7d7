/*
 * Drives two looping props with tweens: a rope that turns about its z axis and a head that travels
 * between two points. Both build their sequence paused and start it from Play, which rebuilds it
 * if it has been killed. The sequences are not killed automatically, so Stop can rewind them and a
 * later Play can use them again. The head's bobbing and its turn towards the player run in Update,
 * apart from the travel tween, so pausing the travel does not stop them.
 */
#include "climb/props/ascendo_animations.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "characters/game_member/i_game_member.h"
#include "characters/player/player_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::Ascendo::Animation {

using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;
using platform::tween::UpdateMode;
namespace tw = platform::tween;

// Blends a quadratic with a straight line by f. With f 0.5 the speed grows from 1 - f = 0.5 to 1 +
// f = 1.5, and p 0.5 gives 0.125 + 0.25 = 0.375.
float JumpRopeRotator::EaseIn(float p, float f) {
  p = std::clamp(p, 0.0f, 1.0f);
  return p * p * f + p * (1 - f);
}

// The mirror of EaseIn: speed falls from 1 + f to 1 - f, and p 0.5 with f 0.5 gives 0.625. The
// speeds match where the two half turns meet, so the rope does not jerk.
float JumpRopeRotator::EaseOut(float p, float f) {
  p = std::clamp(p, 0.0f, 1.0f);
  return (1 - (1 - p) * (1 - p)) * f + p * (1 - f);
}

void JumpRopeRotator::Start() {
  if (_playOnStart) Play();
}

void JumpRopeRotator::CreateSequence() {
  _sequence.Kill();
  const float a = _invertRotation ? -1.0f : 1.0f;
  const float f = _slowdownFactor;
  // f is copied, so a change to _slowdownFactor takes effect only when the sequence is built
  // again.
  tw::EaseFunction in = [f](float p) { return EaseIn(p, f); };
  tw::EaseFunction out = [f](float p) { return EaseOut(p, f); };
  // Swapped, the rope is fastest at rest and slowest at the half turn.
  if (_invertSlowdown) std::swap(in, out);
  auto& t = GetTransform();
  // Tweens the angle as a plain number, so each half covers its full 180 degrees in the chosen
  // direction; interpolating between rotations could take the other way round.
  auto turn = [&t](float from, float to, float duration) {
    return Tween::To(from, to, duration, [&t](float z) { t.SetLocalEulerAngles({0, 0, z}); });
  };
  const float half = _rotationDuration / 2;
  _sequence = Tween::Sequence()
                  .Append(turn(0, a * 180, half).SetEase(in))
                  .Append(turn(a * 180, a * 360, half).SetEase(out))
                  .SetLoops(INT_MAX, LoopType::Restart)
                  .SetUpdate(UpdateMode::Physics)
                  .SetAutoKill(false)
                  .SetLink(GetGameObject())
                  .OnStepComplete([&t] { t.SetLocalRotation(platform::Quaternion::Identity()); });
  _sequence.Pause();
}

// A living sequence continues from where it was paused; only a missing or killed one is rebuilt.
void JumpRopeRotator::Play() {
  if (!_sequence.IsValid() || !_sequence.IsActive()) CreateSequence();
  _sequence.Play();
}

void JumpRopeRotator::Stop() {
  _sequence.Pause();
  _sequence.Rewind();
  GetTransform().SetLocalRotation(platform::Quaternion::Identity());
}

void LevitateHeadMover::Start() {
  // Disabling the component keeps Update from running on a head that was never set up.
  if (!_targetToMove || !_levitateOffset || !_startPoint || !_endPoint) {
    platform::Log::Error("[LevitateHeadMover] Please assign all references!");
    SetEnabled(false);
    return;
  }
  // Read once as world positions, so moving the points later does not change the route.
  _startPosition = _startPoint->Position();
  _endPosition = _endPoint->Position();
  // A random starting phase keeps heads with equal settings from bobbing in step.
  _levitateTime = platform::Random::Service().Range(0.0f, 100.0f) + _levitationPhaseOffset;
  Play();
}

float LevitateHeadMover::LegDuration() const {
  // A distance of 10 at speed 2 takes 5 seconds. The lower limit on speed prevents a division by
  // zero.
  return (_endPosition - _startPosition).Magnitude() / std::max(_moveSpeed, 0.01f);
}

void LevitateHeadMover::CreateSequence() {
  KillSequence();
  if (!_targetToMove || !_levitateOffset) return;
  auto& target = *_targetToMove;
  // The first leg must begin at the start point, since the loop restarts from there.
  target.SetPosition(_startPosition);
  _levitateOffset->SetLocalPosition({});
  const float d = LegDuration();
  _moveSequence = Tween::Sequence()
                      .Append(tw::Move(target, _endPosition, d).SetEase(Ease::InOutSine))
                      .AppendInterval(_pauseDuration)
                      .Append(tw::Move(target, _startPosition, d).SetEase(Ease::InOutSine))
                      .AppendInterval(_pauseDuration)
                      .SetLoops(INT_MAX, LoopType::Restart)
                      .SetLink(GetGameObject())
                      .SetAutoKill(false);
  _moveSequence.Pause();
}

void LevitateHeadMover::Play() {
  if (!_moveSequence.IsValid() || !_moveSequence.IsActive()) CreateSequence();
  _moveSequence.Restart();
}

void LevitateHeadMover::Stop() {
  _moveSequence.Pause();
  _moveSequence.Rewind();
  if (_targetToMove) _targetToMove->SetPosition(_startPosition);
  if (_levitateOffset) _levitateOffset->SetLocalPosition({});
}

void LevitateHeadMover::KillSequence() {
  _moveSequence.Kill();
  _moveSequence = Tween();
}

void LevitateHeadMover::Update() {
  if (!_targetToMove || !_levitateOffset) return;
  // The frequency scales the phase in radians, so 1.2 gives one bob in about 5.2 seconds.
  _levitateTime += platform::Time::DeltaTime() * _levitationFrequency;
  _levitateOffset->SetLocalPosition({0, std::sin(_levitateTime) * _levitationAmplitude, 0});
  auto* player = _playerManager ? _playerManager->Player() : nullptr;
  if (!player || !player->Transform()) return;
  const platform::Vector3 at = player->Transform()->Position();
  // Skips the turn within 0.1 units (0.01 squared), where the direction to the player is too short
  // to be reliable.
  if ((at - _targetToMove->Position()).SqrMagnitude() > 0.01f) _targetToMove->LookAt(at, platform::Vector3::Up());
}

}  // namespace Kordel::Script::Core::Ascendo::Animation
