#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform::physics {
class Collider;
}

// A small save-point set for test scenes: walk-in points set where a fall puts the player back.
namespace Dev::Scripts {

class ISavePointManager {
 public:
  virtual ~ISavePointManager() = default;
  virtual void Initialize(platform::Vector3 startPos) = 0;
  virtual void TeleportToPoint(platform::Vector3 point, platform::Transform& other) = 0;
  virtual void ChangeSavePoint(platform::Vector3 point) = 0;
  virtual void TeleportOnSavePoint(platform::Transform& other) = 0;
};

class SavePointBase;

// A plain object: its owner calls Initialize.
class SavePointManager final : public ISavePointManager {
 public:
  static constexpr const char* PlayerTag = "Player";

  std::vector<platform::Ref<SavePointBase>> _savePoints;
  platform::Ref<platform::Transform> _player;

  void Initialize(platform::Vector3 startPos) override;
  void TeleportToPoint(platform::Vector3 point, platform::Transform& other) override;
  void ChangeSavePoint(platform::Vector3 point) override { _currentPoint = point; }
  void TeleportOnSavePoint(platform::Transform& other) override { TeleportToPoint(_currentPoint, other); }

  platform::Vector3 CurrentPoint() const { return _currentPoint; }

 private:
  platform::Vector3 _startPos{};
  platform::Ref<platform::Transform> _character;
  platform::Vector3 _currentPoint{};
};

// A trigger volume that reports a collider tagged "Player" to the save-point manager.
class SavePointBase : public platform::Behaviour {
 public:
  void SetManager(ISavePointManager* manager) { _savePointManager = manager; }
  void OnTriggerEnter(platform::physics::Collider& other) override;

 protected:
  virtual void CharacterTriggered(platform::Transform&) {}
  ISavePointManager* _savePointManager = nullptr;
};

// Makes its point (or its own position) the current one.
class CharacterSavePoint : public SavePointBase {
 public:
  platform::Ref<platform::Transform> _savePoint;

 protected:
  void CharacterTriggered(platform::Transform& other) override;
};

// Puts the entering character on the current point.
class CharacterFallPoint : public SavePointBase {
 protected:
  void CharacterTriggered(platform::Transform& other) override;
};

}  // namespace Dev::Scripts
