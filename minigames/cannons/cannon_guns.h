#pragma once

#include <memory>
#include <vector>

#include "foundation/utility/animation/tween_animation_base.h"
#include "foundation/utility/generic_object_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace platform::physics {
class Rigidbody;
}
namespace Kordel::Script::Core::Ascendo::Triggers {
class CannonPlayerTrigger;
}

namespace Kordel::Script::Core::MiniGames::Cannons {

// A ball in flight: one impulse, one knock-over at most, back to its pool when its time is up.
class CannonBall : public platform::Behaviour {
 public:
  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  float _force = 10;
  float _lifeTime = 3;
  platform::Ref<Ascendo::Triggers::CannonPlayerTrigger> cannonPlayerTrigger;
  platform::reactive::Event<CannonBall*> OnLifeTimeEndEvent;

  // Ignored while the ball is in flight.
  void Launch(platform::Vector3 direction);
  void Dispose();
  bool IsLaunched() const { return _isLaunched; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnPlayerHit();
  void LifeTimeEnd();
  void StopListening();

  bool _isLaunched = false;
  platform::tween::Tween _tween;
  platform::reactive::EventToken _hitToken;
  platform::Ref<Ascendo::Triggers::CannonPlayerTrigger> _listened;
};

// One cannon: balls from a pool of its own, launched along the fire point's forward.
class CannonGun : public platform::Behaviour {
 public:
  static constexpr int InitialBalls = 3;

  platform::Ref<CannonBall> _cannonBall;
  platform::Ref<platform::Transform> _firePoint;
  std::vector<platform::Ref<Animation::Base::TweenAnimationBase>> _animations;

  void Awake() override;
  void OnDestroy() override { Dispose(); }
  void Fire();
  void ReturnToPool(CannonBall* ball);
  // Destroys the balls waiting in the pool.
  void Dispose();
  GenericObjectPool<CannonBall>* Pool() const { return _pool.get(); }

 private:
  std::unique_ptr<GenericObjectPool<CannonBall>> _pool;
  // Balls in flight hold a subscription to this cannon: dropped when it goes first.
  std::vector<platform::Ref<CannonBall>> _inFlight;
};

// A row of cannons firing in cycles, each a consecutive volley or a salvo; switched by scene events.
class CannonGunsController : public platform::Behaviour {
 public:
  std::vector<platform::Ref<CannonGun>> _cannonGuns;
  float _consecutiveFireDelay = 0.5f;
  float _startFireDelay = 0;
  float _fireDelay = 1;
  float _chanceToConsecutiveFire = 1;
  bool _isConsecutiveFire = false;
  bool _isFiring = false;

  // A call while firing is ignored: a second loop would double the rate.
  void StartFire();
  // Seen at the loop's next check: a volley or wait in progress finishes first.
  void StopFire() { _isFiring = false; }
  void SalvoFire();
  platform::Routine ConsecutiveFire();

 private:
  platform::Routine FireLoop();
  platform::RoutineHandle _loop;
};

}  // namespace Kordel::Script::Core::MiniGames::Cannons
