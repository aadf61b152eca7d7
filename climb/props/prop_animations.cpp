/*
 * Runs endless decorative motion, either as tween loops built in Start or as a rotation applied
 * each frame or physics step. Tweens are linked to their game object and also kept in fields, so
 * they can be killed early. The carrying platforms add to their rotation by making a touching game
 * member their child, so the member turns along until contact ends.
 */
#include "climb/props/prop_animations.h"

#include "characters/game_member/i_game_member.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_types.h"
#include "platform/tween/shake.h"
#include "platform/tween/transform_tweens.h"

namespace Project::DemoObject::Animation {

using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;
namespace tw = platform::tween;

void BounceEffect::Start() {
  auto& t = GetTransform();
  // The scale set in the scene is the one each bounce returns to, so it has to be read before the
  // tweens change it.
  _startVector = t.LocalScale();
  _sequence.Kill();
  _sequence = Tween::Sequence()
                  .Append(tw::Scale(t, _bounceVector, _duration))
                  .Append(tw::Scale(t, _startVector, _duration))
                  .Append(tw::Scale(t, _bounceVector, _duration))
                  .Append(tw::Scale(t, _startVector, _duration))
                  .SetLoops(-1, LoopType::Restart)
                  .SetLink(GetGameObject());
}

void BoxingGloveAnimation::Start() {
  if (!_scaleObject) return;
  auto& scaled = *_scaleObject;
  scaled.SetLocalScale(_startScale);
  _sequence.Kill();
  // The delay is part of the sequence and so repeats in each loop. With the defaults a loop lasts
  // 0 + 0.5 + 0.5 + 1 = 2 seconds; the joined scale runs alongside the shake.
  _sequence = Tween::Sequence()
                  .AppendInterval(_delay)
                  .Append(tw::ShakeRotation(GetTransform(), _durationAnimation, _shackeVector).SetEase(Ease::InOutElastic))
                  .Join(tw::Scale(scaled, _targetScale, _durationAnimation).SetEase(Ease::InOutElastic))
                  .Append(tw::Scale(scaled, _startScale, _durationAnimation).SetEase(Ease::InOutElastic))
                  .AppendInterval(_interval)
                  .SetLoops(-1, LoopType::Restart)
                  .SetLink(GetGameObject());
}

void DroneAnimation::Start() {
  if (_body) {
    auto& body = *_body;
    platform::Vector3 euler = body.LocalEulerAngles();
    // Starts tilted to one side, because the rotation loop below ends at this angle and can then
    // restart without a jump.
    body.SetLocalEulerAngles({euler.x, euler.y, angle});
    const platform::Vector3 start = body.Position();
    // The path goes up and back down, so it looks the same when yoyo plays it backwards.
    _movingSequence = Tween::Sequence()
                          .Append(tw::Move(body, start + platform::Vector3::Up() * _moveDistance, _bodyMoveDuration)
                                      .SetEase(Ease::InOutSine))
                          .Append(tw::Move(body, start, _bodyMoveDuration).SetEase(Ease::InOutSine))
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetLink(GetGameObject());
    _rotationSequence =
        Tween::Sequence()
            .Append(tw::LocalRotate(body, {euler.x, euler.y, -angle}, _bodyMoveDuration).SetEase(Ease::InOutSine))
            .Append(tw::LocalRotate(body, {euler.x, euler.y, angle}, _bodyMoveDuration).SetEase(Ease::InOutSine))
            .SetLoops(-1, LoopType::Restart)
            .SetLink(GetGameObject());
  }
  // Outside the body check, so propellers spin even on a drone without a body.
  for (const auto& propeller : _propellers) {
    if (!propeller) continue;
    // A full turn ends at the rotation it began with, so FastBeyond360 is needed to keep it from
    // collapsing to no motion. Incremental loops then carry on from the reached angle.
    _propellersTween.push_back(tw::LocalRotate(*propeller, propeller->LocalEulerAngles() + _rotationVector3 * 360.0f,
                                               _rotatePropellerDuration, tw::RotateMode::FastBeyond360)
                                   .SetEase(Ease::Linear)
                                   .SetLoops(-1, LoopType::Incremental)
                                   .SetLink(GetGameObject()));
  }
}

void DroneAnimation::Dispose() {
  _rotationSequence.Kill();
  _movingSequence.Kill();
  for (auto& tween : _propellersTween) tween.Kill();
  _propellersTween.clear();
}

void PhysicsStepVectorRotationAnimation::FixedUpdate() {
  // Scaling by the step makes the speed degrees per second: 90 turns 1.8 degrees in a 0.02 s step.
  GetTransform().Rotate(_rotationSpeed * platform::Time::FixedDeltaTime());
}

void YoyoTweenAnimation::Start() {
  if (!_transformMoving) return;
  _tween.Kill();
  // The subclass supplies only the forward motion; ease, delay and looping are added here and are
  // the same for each of them.
  _tween = MakeTween(*_transformMoving)
               .SetEase(_ease)
               .SetDelay(_delay)
               .SetLoops(-1, LoopType::Yoyo)
               .SetLink(GetGameObject());
}

Tween MovingAnimation::MakeTween(platform::Transform& moving) {
  // The target is worked out once from the position at Start, so the swing lies between there and
  // the offset.
  return tw::LocalMove(moving, moving.LocalPosition() + _moveVectorDistance, _durationDuration);
}

void RotationAnimation::Update() { GetTransform().Rotate({0, _rotationSpeedY * platform::Time::DeltaTime(), 0}); }

void VectorRotationAnimation::Update() { GetTransform().Rotate(_rotationSpeed * platform::Time::DeltaTime()); }

void CarryingPlatform::OnCollisionEnter(platform::physics::Collision& collision) {
  if (!collision.gameObject) return;
  // Other bodies, such as loose props, may touch the platform without being carried.
  if (!collision.gameObject->GetComponent<Kordel::Script::Core::GameMember::Interface::IGameMember>()) return;
  // Passing true keeps the member's world pose, so it does not jump when it lands.
  collision.gameObject->GetTransform().SetParent(&GetTransform(), true);
}

void CarryingPlatform::OnCollisionExit(platform::physics::Collision& collision) {
  if (!collision.gameObject) return;
  auto& carried = collision.gameObject->GetTransform();
  // Only undo our own parenting: a ride or trigger may have taken the member since.
  if (carried.Parent() != &GetTransform()) return;
  if (!collision.gameObject->GetComponent<Kordel::Script::Core::GameMember::Interface::IGameMember>()) return;
  // Released to the scene root, again in its current world pose.
  carried.SetParent(nullptr, true);
}

void RotationPlatform::FixedUpdate() {
  // Must stay on the physics step: turning in Update would move the platform between the steps
  // that simulate the characters on it.
  GetTransform().Rotate({0, _rotationSpeedY * platform::Time::FixedDeltaTime(), 0});
}

void VectorRotationPlatform::FixedUpdate() {
  GetTransform().Rotate(_rotationVector * platform::Time::FixedDeltaTime());
}

void WaterObjectAnimation::Start() {
  _defaultPosition = GetTransform().LocalPosition();
  _hasDefault = true;
  Enable();
}

// Can be called again after Disable, and also before Start has run, in which case it records the
// rest position itself.
void WaterObjectAnimation::Enable() {
  auto& t = GetTransform();
  // Recorded only once here, because the object may have been switched off mid-bob. From a rest of
  // 0, stopped at 0.06, the target stays 0.1 and does not creep to 0.16.
  if (!_hasDefault) {
    _defaultPosition = t.LocalPosition();
    _hasDefault = true;
  }
  tw::ShakeSettings shake;
  shake.vibrato = _vibrato;
  _sequence.Kill();
  _sequence = Tween::Sequence()
                  .Append(tw::ShakeRotation(t, _shakeDuration, _rotatationShakeStrengh, shake))
                  .Join(tw::LocalMove(t, _defaultPosition + _moveVectorDistance, _shakeDuration))
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetLink(GetGameObject());
}

}  // namespace Project::DemoObject::Animation
