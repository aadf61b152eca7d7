/*
 * Declares the parts of a Ferris wheel ride with enemies: a homing enemy, the spawner that
 * replaces it, cabins that follow only the wheel's yaw, and the controller tying them to the
 * rider. The controller starts and stops the spawner, and the spawner follows its enemy through an
 * event. Tokens and weak-style references are kept in pairs, so each listener can be removed from
 * the object it was added to.
 */
#pragma once

#include <string>
#include <vector>

#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "platform/content/asset.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"

namespace platform {
class Template;
}
namespace Kordel::Script::Core::Throw {
class LightThrowManager;
}

namespace Kordel::Script::Core::MiniGames::Attractions::Pteranodon {

// Flies at its target (a cabin) and vanishes when a thrown object hits it.
class PteranodonEnemy : public platform::Behaviour {
 public:
  float moveSpeed = 5;
  // A blend rate per second for the turn towards the target, not degrees per second.
  float rotationSpeed = 5;
  // Raised by Deactivate or OnDestroy, whichever comes first; the active flag keeps the other one
  // quiet.
  platform::reactive::Event<> OnEnemyDestroyed;

  void SetTarget(platform::Transform* target) { _target = platform::Ref<platform::Transform>(target); }
  void Deactivate();
  bool IsActive() const { return _isActive; }

  void Update() override;
  void OnCollisionEnter(platform::physics::Collision& collision) override;
  void OnDestroy() override;

 private:
  platform::Ref<platform::Transform> _target;
  bool _isActive = true;
};

// Keeps one pteranodon coming at the cabin while spawning is on.
class PteranodonSpawner : public platform::Behaviour {
 public:
  platform::AssetRef<platform::Template> _pteranodon;
  float spawnDistance = 20;
  float spawnHeight = 5;
  // Full width in degrees, centred on the cabin's forward direction: 30 allows 15 to either side.
  float spawnSpreadAngle = 30;
  // Seconds between the end of one enemy and the arrival of the next.
  float spawnDelay = 1;

  void SetTarget(platform::Transform* cabin) { _targetCabin = platform::Ref<platform::Transform>(cabin); }
  // Only sets the flag. The first enemy needs a call to SpawnNewEnemy; later ones follow from each
  // enemy's end.
  void StartSpawning() { _isSpawning = true; }
  void StopSpawning();
  // Does nothing while spawning is off or when the cabin or the template is missing.
  void SpawnNewEnemy();
  PteranodonEnemy* CurrentEnemy() const { return _currentEnemy.Get(); }
  bool IsSpawning() const { return _isSpawning; }
  void OnDestroy() override;

 private:
  void OnEnemyDestroyed();
  platform::Routine SpawnAfterDelay();
  platform::Ref<platform::Transform> _targetCabin;
  platform::Ref<PteranodonEnemy> _currentEnemy;
  // Belongs to the current enemy and is cleared together with it.
  platform::reactive::EventToken _enemyToken;
  platform::RoutineHandle _pendingSpawn;
  bool _isSpawning = false;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Pteranodon

namespace Kordel::Script::Core::MiniGames::Attractions::FerrisWheel {

// A cabin that stays upright while its wheel turns.
class FerrisWheelCabin : public Base::AttractionPartBase {
 public:
  platform::Ref<platform::Transform> _rotator;
  // Captured once at wake-up, as the pose to which the wheel's yaw is later added.
  void Awake() override { _initialRotation = GetTransform().LocalRotation(); }
  void ManualFixedUpdate() override;

 private:
  platform::Quaternion _initialRotation = platform::Quaternion::Identity();
};

class FerrisWheelAttraction : public Base::AttractionBase {
 public:
  std::vector<platform::Ref<FerrisWheelCabin>> _parts;
  const std::vector<platform::Ref<FerrisWheelCabin>>& Parts() const { return _parts; }
  void ManualFixedUpdate() override { ApplyUpdate(_parts); }
};

// The wheel's rider throws at the pteranodons with the overlay's button.
class FerrisWheelController : public Base::RotationAttractionControllerBase {
 public:
  platform::AssetRef<platform::Template> _throwableObject;
  // Optional: without a spawner the ride still runs, just with no enemies.
  platform::Ref<Pteranodon::PteranodonSpawner> enemySpawner;

  // Null outside a ride, and also during one if the rider has no throw manager.
  Throw::LightThrowManager* ThrowManager() const { return _throwManager.Get(); }
  void OnDestroy() override;

 protected:
  void OnAttractionStarted() override;
  void OnAttractionStopped() override;
  std::string SittingAnimationName() const override { return "Aim"; }

 private:
  platform::Routine RearmAfterThrow();
  void ShowUI();
  void HideUI();
  void ReleaseThrowManager();

  platform::reactive::CompositeDisposable _disposable;
  platform::Ref<Throw::LightThrowManager> _throwManager;
  // Valid only for the manager held above; ReleaseThrowManager removes the listener and clears
  // both.
  platform::reactive::EventToken _throwToken;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::FerrisWheel
