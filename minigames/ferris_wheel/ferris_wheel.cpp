/*
 * Runs the Ferris wheel ride and the flying enemies its rider throws at. Starting the ride aims
 * the spawner at the rider's place, spawns the first enemy, arms the rider's throw manager and
 * opens the overlay, whose button triggers a throw. A hit enemy reports its end, and the spawner
 * sends the next one after a delay. Stopping undoes this: spawning and routines end first, then
 * the throw manager is disarmed and released and the overlay hidden.
 */
#include "minigames/ferris_wheel/ferris_wheel.h"

#include "characters/game_member/i_game_member.h"
#include "characters/throw/light_throw_manager.h"
#include "foundation/panels/panel_manager.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/reactive/operators.h"
#include "ui/overlays/gameplay_overlays.h"

namespace Kordel::Script::Core::MiniGames::Attractions::Pteranodon {

using platform::Quaternion;
using platform::Vector3;

void PteranodonEnemy::Update() {
  if (!_isActive || !_target) return;
  auto& transform = GetTransform();
  Vector3 d = _target->Position() - transform.Position();
  // At the target itself there is no direction to normalize; the zero vector then skips the turn
  // and leaves the enemy in place.
  d = d.Magnitude() <= 1e-5f ? Vector3::Zero() : d.Normalized();
  const float dt = platform::Time::DeltaTime();
  // Turns by a share of the remaining angle: speed 5 with a 0.02 s frame covers a tenth of it, so
  // the turn slows as it closes in.
  if (d.SqrMagnitude() > 0)
    transform.SetRotation(Quaternion::Slerp(transform.Rotation(), Quaternion::LookRotation(d), rotationSpeed * dt));
  transform.SetPosition(transform.Position() + d * (moveSpeed * dt));
}

void PteranodonEnemy::OnCollisionEnter(platform::physics::Collision& collision) {
  auto* other = collision.gameObject;
  if (other && other->GetComponent<Throw::ThrowableObject>()) Deactivate();
}

void PteranodonEnemy::Deactivate() {
  if (!_isActive) return;
  // Cleared before the event fires, so the delayed destruction, which runs OnDestroy, does not
  // report a second time.
  _isActive = false;
  OnEnemyDestroyed.Invoke();
  platform::Object::Destroy(&GetGameObject(), 0.1f);
}

// Covers an enemy removed without a hit, so the spawner still hears of it and can send another.
void PteranodonEnemy::OnDestroy() {
  if (!_isActive) return;
  _isActive = false;
  OnEnemyDestroyed.Invoke();
}

// With the defaults the yaw lies between -15 and 15 degrees. At yaw 0, an unrotated cabin at the
// origin gets its enemy at (0, 5, 20).
void PteranodonSpawner::SpawnNewEnemy() {
  auto* cabin = _targetCabin.Get();
  if (!_isSpawning || !cabin || !_pteranodon) return;
  const float half = spawnSpreadAngle / 2;
  const Vector3 direction = Quaternion::AngleAxis(platform::Random::Range(-half, half), Vector3::Up()) * cabin->Forward();
  const Vector3 position = cabin->Position() + direction * spawnDistance + Vector3{0, spawnHeight, 0};
  auto copy = platform::Instantiate(*_pteranodon, position, Quaternion::Identity());
  if (!copy) return;
  // Keeps the world position just computed, while from here on the enemy is carried along with the
  // cabin.
  copy->GetTransform().SetParent(cabin, true);
  auto* enemy = copy->GetComponent<PteranodonEnemy>();
  if (!enemy) return;
  _currentEnemy = platform::Ref<PteranodonEnemy>(enemy);
  enemy->SetTarget(cabin);
  _enemyToken = enemy->OnEnemyDestroyed.Add([this] { OnEnemyDestroyed(); });
  enemy->GetTransform().LookAt(*cabin);
}

void PteranodonSpawner::OnEnemyDestroyed() {
  _currentEnemy = {};
  _enemyToken = {};
  if (!_isSpawning) return;
  // Drops a spawn already waiting, so two delays never run side by side.
  StopRoutine(_pendingSpawn);
  _pendingSpawn = StartRoutine(SpawnAfterDelay());
}

platform::Routine PteranodonSpawner::SpawnAfterDelay() {
  co_await platform::WaitForSeconds{spawnDelay};
  SpawnNewEnemy();
}

void PteranodonSpawner::StopSpawning() {
  _isSpawning = false;
  StopRoutine(_pendingSpawn);
  if (auto* enemy = _currentEnemy.Get()) {
    // Unsubscribed before the destruction, since the enemy reports from its OnDestroy as well.
    enemy->OnEnemyDestroyed.Remove(_enemyToken);
    platform::Object::Destroy(&enemy->GetGameObject());
  }
  _currentEnemy = {};
  _enemyToken = {};
}

void PteranodonSpawner::OnDestroy() {
  // The listener captures this spawner, so it must not outlive it on an enemy that is still
  // flying.
  if (auto* enemy = _currentEnemy.Get()) enemy->OnEnemyDestroyed.Remove(_enemyToken);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::Pteranodon

namespace Kordel::Script::Core::MiniGames::Attractions::FerrisWheel {

void FerrisWheelCabin::ManualFixedUpdate() {
  if (!_rotator) return;
  // Takes only the yaw of the rotator, so its pitch and roll never reach the cabin.
  const float yaw = _rotator->EulerAngles().y;
  GetTransform().SetRotation(platform::Quaternion::AngleAxis(yaw, platform::Vector3::Up()) * _initialRotation);
}

void FerrisWheelController::OnAttractionStarted() {
  RotationAttractionControllerBase::OnAttractionStarted();
  if (auto* spawner = enemySpawner.Get(); spawner && CurrentPlace() && CurrentPlace()->Place) {
    // Target and flag come first, because SpawnNewEnemy returns without spawning if either is
    // missing. The direct call brings the first enemy without the usual delay.
    spawner->SetTarget(CurrentPlace()->Place.Get());
    spawner->StartSpawning();
    spawner->SpawnNewEnemy();
  }
  // Lets go of a manager left from an earlier start, which would otherwise keep a second listener.
  ReleaseThrowManager();
  if (auto* member = GameMember(); member && member->Transform()) {
    auto managers = member->Transform()->GetGameObject().GetComponentsInChildren<Throw::LightThrowManager>(true);
    if (!managers.empty()) _throwManager = platform::Ref<Throw::LightThrowManager>(managers.front());
  }
  if (auto* manager = _throwManager.Get()) {
    _throwToken = manager->OnThrowComplete.Add([this] { StartRoutine(RearmAfterThrow()); });
    manager->EnableManualShooting();
    if (_throwableObject) manager->EnterThrowMode(*_throwableObject);
  }
  ShowUI();
}

platform::Routine FerrisWheelController::RearmAfterThrow() {
  co_await platform::WaitForSeconds{0.5f};
  // Looked up again after the wait, as the manager may have been released in the meantime.
  if (auto* manager = _throwManager.Get(); manager && _throwableObject) manager->EnterThrowMode(*_throwableObject);
}

void FerrisWheelController::ShowUI() {
  auto overlay = RideOverlay<UI::Controller::FerrisWheelOverlayController>("ShowUI");
  if (!overlay) return;
  _disposable.Clear();
  // At most one throw per second: of clicks at 0, 0.4 and 1.2 s, the first and third throw.
  _disposable.Add(overlay->OnLeftButtonClick().ThrottleFirst(1.0).Subscribe([this](platform::reactive::Unit) {
    if (auto* manager = _throwManager.Get()) manager->ManualThrow();
  }));
  overlay->Open();
}

void FerrisWheelController::HideUI() {
  HideRideOverlay<UI::Controller::FerrisWheelOverlayController>(_disposable);
}

void FerrisWheelController::OnAttractionStopped() {
  RotationAttractionControllerBase::OnAttractionStopped();
  if (auto* spawner = enemySpawner.Get()) spawner->StopSpawning();
  // Ends a pending rearm, which could otherwise put the manager back into throw mode after the
  // ride is over.
  StopAllRoutines();
  if (auto* manager = _throwManager.Get()) {
    manager->CancelThrow();
    manager->DisableManualShooting();
  }
  // Comes after the cancel and disable calls, because it empties the reference they go through.
  ReleaseThrowManager();
  HideUI();
}

void FerrisWheelController::ReleaseThrowManager() {
  if (auto* manager = _throwManager.Get()) manager->OnThrowComplete.Remove(_throwToken);
  _throwManager = {};
  _throwToken = {};
}

void FerrisWheelController::OnDestroy() {
  _disposable.Clear();
  ReleaseThrowManager();
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::FerrisWheel
