/*
 * Fires pooled balls in timed patterns. The controller's routine chooses a volley or a salvo for
 * each cycle and calls Fire on its guns; a gun takes a ball from its pool, subscribes to its end
 * event and launches it. When the ball's lifetime runs out, that event leads back to the gun,
 * which unsubscribes and returns the ball to the pool.
 */
#include "minigames/cannons/cannon_guns.h"

// The triggers inject a panel manager: its type must be complete first.
#include "foundation/panels/panel_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace Kordel::Script::Core::MiniGames::Cannons {

using platform::Vector3;

void CannonBall::Launch(Vector3 direction) {
  if (_isLaunched) return;
  if (cannonPlayerTrigger) cannonPlayerTrigger->GetGameObject().SetActive(true);
  if (_rigidbody) {
    // A pooled ball may still carry speed and spin from its last flight, and the impulse below
    // would add to them.
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
  }
  _isLaunched = true;
  if (_rigidbody) _rigidbody->AddForce(direction * _force, platform::physics::ForceMode::Impulse);
  _tween.Kill();
  // The callback holds a bare `this`, which is why disabling and disposing both kill the tween.
  _tween = platform::tween::Tween::DelayedCall(_lifeTime, [this] { LifeTimeEnd(); }, /*unscaled=*/true);
}

void CannonBall::LifeTimeEnd() {
  // The cannon takes the ball back (and hides it) before the flight is over.
  OnLifeTimeEndEvent.Invoke(this);
  // Cleared after the event, so a Launch from inside a handler is still ignored.
  _isLaunched = false;
}

void CannonBall::OnPlayerHit() {
  // The trigger has pushed the player: one knock-over per flight.
  if (cannonPlayerTrigger) cannonPlayerTrigger->GetGameObject().SetActive(false);
}

void CannonBall::OnEnable() {
  // A token that is still held means the ball already listens; adding again would report each hit
  // twice.
  if (!cannonPlayerTrigger || _hitToken) return;
  _listened = cannonPlayerTrigger;
  _hitToken = cannonPlayerTrigger->OnPlayerEnterEvent.Add([this] { OnPlayerHit(); });
}

void CannonBall::StopListening() {
  // Unsubscribes from the trigger that was actually joined, even if the public field has changed
  // since. Clearing both members lets the next OnEnable subscribe again.
  if (_hitToken && _listened && !_listened.IsPendingDestroy()) _listened->OnPlayerEnterEvent.Remove(_hitToken);
  _hitToken = {};
  _listened = {};
}

void CannonBall::OnDisable() {
  StopListening();
  _tween.Kill();
}

void CannonBall::OnDestroy() { Dispose(); }

void CannonBall::Dispose() {
  StopListening();
  _tween.Kill();
}

void CannonGun::Awake() {
  if (_cannonBall) _pool = std::make_unique<GenericObjectPool<CannonBall>>(*_cannonBall, InitialBalls, _firePoint.Get());
}

void CannonGun::Fire() {
  if (!_pool) return;
  platform::Ref<CannonBall> ball = _pool->GetObject();
  if (!ball) return;
  platform::Transform* point = _firePoint ? _firePoint.Get() : &GetTransform();
  ball->GetTransform().SetPosition(point->Position());
  // Subscribed and listed before the launch, so the ball has its way back before its lifetime
  // starts.
  ball->OnLifeTimeEndEvent.Add(this, &CannonGun::ReturnToPool);
  _inFlight.push_back(ball);
  ball->Launch(point->Forward());
  for (auto& animation : _animations)
    if (animation) animation->StartWiggling().SetLink(GetGameObject());
}

void CannonGun::ReturnToPool(CannonBall* ball) {
  if (!ball) return;
  ball->OnLifeTimeEndEvent.Remove(this, &CannonGun::ReturnToPool);
  // Also sweeps out references to balls that have been destroyed in the meantime.
  std::erase_if(_inFlight, [ball](const platform::Ref<CannonBall>& b) { return !b || b.Get() == ball; });
  if (_pool) _pool->ReturnObject(*ball);
}

void CannonGun::Dispose() {
  for (auto& ball : _inFlight)
    if (ball) ball->OnLifeTimeEndEvent.Remove(this, &CannonGun::ReturnToPool);
  _inFlight.clear();
  if (_pool) _pool->ClearPool();
}

void CannonGunsController::StartFire() {
  if (_isFiring) return;
  _isFiring = true;
  // A loop that has not yet seen a StopFire just goes on.
  if (_loop.IsRunning()) return;
  _loop = StartRoutine(FireLoop());
}

platform::Routine CannonGunsController::FireLoop() {
  co_await platform::WaitForSeconds{_startFireDelay};
  while (_isFiring) {
    _isConsecutiveFire = platform::Random::Value() <= _chanceToConsecutiveFire;
    if (_isConsecutiveFire)
      co_await ConsecutiveFire();
    else
      SalvoFire();
    co_await platform::WaitForSeconds{_fireDelay};
  }
}

// Waits after the last gun too. Three guns at 0.5 s fire at 0, 0.5 and 1.0 s, and the volley ends
// at 1.5 s; a _fireDelay of 1 s puts the next one at 2.5 s.
platform::Routine CannonGunsController::ConsecutiveFire() {
  for (std::size_t i = 0; i < _cannonGuns.size(); ++i) {
    if (auto& gun = _cannonGuns[i]) gun->Fire();
    co_await platform::WaitForSeconds{_consecutiveFireDelay};
  }
}

void CannonGunsController::SalvoFire() {
  for (auto& gun : _cannonGuns)
    if (gun) gun->Fire();
}

}  // namespace Kordel::Script::Core::MiniGames::Cannons
