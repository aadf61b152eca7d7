#pragma once

// Self-running prop animations of the climb maps: each starts when its object starts, loops
// until it is destroyed and keeps its tween in a field so it can kill it.

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"

namespace Project::DemoObject::Animation {

// Scale up and back twice, endlessly.
class BounceEffect : public platform::Behaviour {
 public:
  platform::Vector3 _bounceVector{1.05f, 1.1f, 1.05f};
  float _duration = 0;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose() { _sequence.Kill(); }

 private:
  platform::Vector3 _startVector{1, 1, 1};
  platform::tween::Tween _sequence;
};

// A glove that shakes and punches out, then pulls back.
class BoxingGloveAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _scaleObject;
  platform::Vector3 _startScale{1, 1, 0};
  platform::Vector3 _targetScale{1, 1, 1};
  float _durationAnimation = 0.5f;
  platform::Vector3 _shackeVector{5, 0, 0};
  float _delay = 0;
  float _interval = 1;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose() { _sequence.Kill(); }

 private:
  platform::tween::Tween _sequence;
};

// A hovering drone: the body bobs and tilts, the propellers keep spinning.
class DroneAnimation : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::Transform>> _propellers;
  float _rotatePropellerDuration = 1;
  platform::Ref<platform::Transform> _body;
  float _bodyMoveDuration = 1;
  float angle = 5;
  float _moveDistance = 0.1f;
  platform::Vector3 _rotationVector3{0, 1, 0};

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose();

 private:
  platform::tween::Tween _rotationSequence;
  platform::tween::Tween _movingSequence;
  std::vector<platform::tween::Tween> _propellersTween;
};

class PhysicsStepVectorRotationAnimation : public platform::Behaviour {
 public:
  platform::Vector3 _rotationSpeed{0, 0, 90};  // degrees per second
  void FixedUpdate() override;
};

// One tween of a transform, back and forth after a single initial delay.
class YoyoTweenAnimation : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> _transformMoving;
  float _durationDuration = 1;
  float _delay = 0.5f;
  platform::tween::Ease _ease = platform::tween::Ease::Linear;

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Dispose() { _tween.Kill(); }

 protected:
  // The forward half of the loop.
  virtual platform::tween::Tween MakeTween(platform::Transform& moving) = 0;

 private:
  platform::tween::Tween _tween;
};

// Back and forth by a local offset.
class MovingAnimation : public YoyoTweenAnimation {
 public:
  platform::Vector3 _moveVectorDistance{0, 0.1f, 0};

 protected:
  platform::tween::Tween MakeTween(platform::Transform& moving) override;
};

class RotationAnimation : public platform::Behaviour {
 public:
  float _rotationSpeedY = 50;  // degrees per second
  void Update() override;
};

class VectorRotationAnimation : public platform::Behaviour {
 public:
  platform::Vector3 _rotationSpeed{0, 0, 90};  // degrees per second
  void Update() override;
};

// A platform that carries the characters touching it: a member becomes its child while the
// contact lasts.
class CarryingPlatform : public platform::Behaviour {
 public:
  void OnCollisionEnter(platform::physics::Collision& collision) override;
  void OnCollisionExit(platform::physics::Collision& collision) override;
};

// Turns on the physics step, so what it carries turns with the simulation.
class RotationPlatform : public CarryingPlatform {
 public:
  float _rotationSpeedY = 50;  // degrees per second
  void FixedUpdate() override;
};

class VectorRotationPlatform : public CarryingPlatform {
 public:
  platform::Vector3 _rotationVector{0, 0, 0};  // degrees per second
  void FixedUpdate() override;
};

// A floating object: rocks and bobs, yoyo; the dive platform switches it off during a dive.
class WaterObjectAnimation : public platform::Behaviour {
 public:
  float _shakeDuration = 2;
  platform::Vector3 _rotatationShakeStrengh{5, 5, 5};
  int _vibrato = 10;
  platform::Vector3 _moveVectorDistance{0, 0.1f, 0};

  void Start() override;
  void OnDestroy() override { Dispose(); }
  void Enable();
  void Disable() { _sequence.Kill(); }
  void Dispose() { _sequence.Kill(); }
  bool IsFloating() const { return _sequence.IsActive(); }

 private:
  platform::tween::Tween _sequence;
  platform::Vector3 _defaultPosition{};
  bool _hasDefault = false;
};

}  // namespace Project::DemoObject::Animation
