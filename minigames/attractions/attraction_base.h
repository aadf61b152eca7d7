#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Base {

// One seat: the distance to a seat is measured at Point; the rider sits on (and under) Place.
struct AttractionPlace {
  platform::Ref<platform::Transform> Point;
  platform::Ref<platform::Transform> Place;
};

// A moving part that its ride ticks on the physics step.
class AttractionPartBase : public platform::Behaviour {
 public:
  virtual void ManualFixedUpdate() {}
  virtual void ReturnToDefault(float /*duration*/) {}
};

// The ride model: its seats and what it does as the ride starts, ends and turns.
class AttractionBase : public platform::Behaviour {
 public:
  std::vector<AttractionPlace> _places;

  virtual void AttractionEnter() {}
  virtual void AttractionExit() {}
  virtual void ManualFixedUpdate() {}

  // The seat whose point is nearest to `position`; the earlier seat on a tie; null without seats.
  AttractionPlace* GetClosestPlace(platform::Vector3 position);
  template <class Part>
  static void ApplyUpdate(const std::vector<platform::Ref<Part>>& parts) {
    for (const auto& part : parts)
      if (part) part->ManualFixedUpdate();
  }
};

// Swings about its local z axis between two angles for ever.
class AttractionPartRotate : public AttractionPartBase {
 public:
  float _maxAngle = 0;
  float _minAngle = 0;
  float _speed = 15;  // degrees per second
  float _targetAngle = 0;
  bool _rotatingToMax = true;

  void Start() override;
  void ManualFixedUpdate() override;
  void ReturnToDefault(float duration) override;
  bool IsReturningToDefault() const { return _isReturningToDefault; }

 private:
  platform::Routine ReturnRoutine(float duration);
  bool _isReturningToDefault = false;
};

// Keeps the roll it had at start while its parent turns.
class AttractionPartStabilizer : public AttractionPartBase {
 public:
  platform::Quaternion initialRotation = platform::Quaternion::Identity();
  void Start() override { initialRotation = GetTransform().Rotation(); }
  void ManualFixedUpdate() override;
};

class AirplaneAttraction : public AttractionBase {
 public:
  std::vector<platform::Ref<AttractionPartBase>> _parts;
  void ManualFixedUpdate() override { ApplyUpdate(_parts); }
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Base

namespace Kordel::Script::Core::MiniGames::Attractions::Carousel {

// Swaps the resting colliders for the riding ones while a ride runs.
class CarouselAttraction : public Base::AttractionBase {
 public:
  platform::Ref<platform::GameObject> _defaultCollider;
  platform::Ref<platform::GameObject> _animationCollider;
  void AttractionEnter() override;
  void AttractionExit() override;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Carousel

namespace Kordel::Script::Core::MiniGames::Attractions {
// A local Euler angle in -180..180.
inline float SignedAngle(float degrees) {
  float a = platform::Mathf::Repeat(degrees, 360.0f);
  return a > 180.0f ? a - 360.0f : a;
}
}  // namespace Kordel::Script::Core::MiniGames::Attractions
