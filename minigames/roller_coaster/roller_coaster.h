/*
 * Runs a coaster ride as three layers: carts that move along a spline, an attraction that passes
 * fixed-step ticks on to its carts, and a controller that holds the track, the speeds, the delays
 * and the seated player's ride. A cart is given its parameters through Init before it is ticked;
 * from then on the accelerate flag decides which way its speed moves, and its state machine turns
 * that speed into a band that styles the hold button. News travels back up through the cart's
 * events, for which the controller has a handler each.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/roller_coaster/state_machine.h"
#include "platform/content/asset.h"
#include "platform/content/persistent_event.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/reactive/reactive_property.h"
#include "platform/tween/tween.h"

namespace platform {
class Template;
}
namespace platform::splines {
class SplineContainer;
}
namespace Kordel::Script::Core::Ascendo::Boosters {
class AttractionAdvBooster;
}
namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnHold;
}

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::States {

// A speed band of a cart; it styles the hold button.
class RollerCoasterState : public FiniteStateMachine::BaseState {
 public:
  virtual void Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) = 0;
};
class RollerCoasterNormalState final : public RollerCoasterState {
 public:
  void Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) override;
};
// Marks the button safe. With speeds 5 and 14 it covers 5.5 as well as 13.9.
class RollerCoasterStartAccelerationState final : public RollerCoasterState {
 public:
  void Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) override;
};
// Marks the button as warning from the middle speed itself upwards: 14.0 already belongs here when
// speedMid is 14.
class RollerCoasterMidAccelerationState final : public RollerCoasterState {
 public:
  void Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) override;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::States

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster {

struct RollerCoasterCartParams {
  RollerCoasterCartParams(platform::splines::SplineContainer* splineContainer, float speed, float speedMid,
                          float speedMax, float acceleration, float delayAfterCrush, bool isLooped)
      : splineContainer(splineContainer), speed(speed), speedMid(speedMid), speedMax(speedMax),
        acceleration(acceleration), delayAfterCrush(delayAfterCrush), isLooped(isLooped) {}
  // Borrowed: the struct neither owns nor frees the track.
  platform::splines::SplineContainer* splineContainer;
  float speed, speedMid, speedMax, acceleration, delayAfterCrush;
  bool isLooped;
};

// One cart on the track: it speeds up towards the maximum while accelerating, else back to the
// base speed, and crashes on reaching the maximum.
class RollerCoasterCart : public platform::Behaviour {
 public:
  // Raised once, when a one-lap cart has covered the whole track; a looped cart does not raise it.
  platform::reactive::Event<> OnCartStopped;
  platform::reactive::Event<> OnCartStoppedByCrush;
  // Raised at the moment the maximum speed is reached, and not again while the cart slows down.
  platform::reactive::Event<> OnCartCrush;

  // Start offset along the track, which spaces the carts of a train. It moves the finish too:
  // starting at 4 on a 30 m track, the cart stops at 34.
  float _initialDistance = 0;
  platform::Vector3 _positionOffset{};
  bool _rotateWithSpline = true;
  platform::Vector3 _rotationOffset{};
  platform::Ref<platform::Transform> _crushEffectPoint;

  // Observable, so a display can follow it. It can also be written from outside, which puts the
  // cart into a band without driving it there.
  platform::reactive::ReactiveProperty<float> currentSpeed{0.0f};

  void Init(const RollerCoasterCartParams& params);
  // Stores the flag and nothing else; the speed changes on the ticks that follow.
  void ApplyAcceleration(bool active) { _isAccelerating = active; }
  void Reset();
  void Any(FiniteStateMachine::IState* to, std::function<bool()> condition);
  void ManualFixedUpdate();
  // The tween could otherwise go on writing the speed of a cart that is gone.
  void OnDestroy() override { _crushTween.Kill(); }

  FiniteStateMachine::StateMachine* StateMachine() const { return _stateMachine.get(); }
  platform::Transform* CrushEffectPoint() const { return _crushEffectPoint.Get(); }
  float CurrentDistance() const { return _currentDistance; }
  bool HasStopped() const { return _hasStopped; }

 private:
  void Crush();
  void PlaceCart();

  std::unique_ptr<FiniteStateMachine::StateMachine> _stateMachine;
  // The machine keeps plain pointers to these three states and one node per class, so they are
  // members that live with the cart, one object of each class.
  States::RollerCoasterNormalState _normalState;
  States::RollerCoasterStartAccelerationState _startAccelerationState;
  States::RollerCoasterMidAccelerationState _midAccelerationState;
  platform::Ref<platform::splines::SplineContainer> _splineContainer;
  float _splineLength = 0;
  bool _isLooped = false;
  // On a looped track it stays between 0 and the track length; on a one-lap track it ends at the
  // initial distance plus that length.
  float _currentDistance = 0;
  float _baseSpeed = 0;
  float _speedMid = 0;
  float _speedMax = 0;
  float _acceleration = 0;
  float _delayAfterCrush = 0;
  bool _isAccelerating = false;
  bool _hasStopped = false;
  // While crashed the slow-down tween owns the speed: one crash per run.
  bool _isCrushed = false;
  platform::tween::Tween _crushTween;
};

class RollerCoasterAttraction : public Base::AttractionBase {
 public:
  std::vector<platform::Ref<RollerCoasterCart>> _carts;
  platform::Ref<platform::GameObject> _defaultCollider;

  const std::vector<platform::Ref<RollerCoasterCart>>& Carts() const { return _carts; }
  void AttractionEnter() override;
  void AttractionExit() override;
  void ManualFixedUpdate() override { ApplyUpdate(_carts); }
  void InitCarts(const RollerCoasterCartParams& params);
};

// The seated player drives the train once around the track by holding the accelerate button.
class RollerCoasterController : public Base::AttractionControllerBase {
 public:
  platform::Ref<platform::splines::SplineContainer> _splineContainer;
  platform::Ref<RollerCoasterAttraction> _attraction;
  platform::Ref<Ascendo::Boosters::AttractionAdvBooster> _attractionAdvBooster;
  bool _isLooped = false;
  // With these defaults the button must be held for (35 - 5) / 1 = 30 seconds before a cart
  // crashes.
  float _cartsSpeed = 5;
  float _cartsSpeedMid = 14;
  float _cartsSpeedMax = 35;
  float _cartsAcceleration = 1;
  float _delayAfterCrush = 1;
  float _delayAfterTakeSit = 0;
  float _delayAfterStop = 0;
  // The player is put down here after a crash that comes before the first win; a finished lap, or
  // a crash after a win, uses the end point.
  platform::Ref<platform::Transform> _playerStartPoint;
  platform::Ref<platform::Transform> _playerEndPoint;
  platform::AssetRef<platform::Template> _explosionVFX;
  platform::PersistentEvent<> OnAttractionComplete;

  void FixedUpdate() override;
  void OnDestroy() override;

  bool IsAccelerating() const { return _isAccelerating; }
  // Sets the controller's own flag; each cart has a separate one, set through ApplyAcceleration.
  void SetAccelerating(bool value) { _isAccelerating = value; }
  bool IsInitialized() const { return _isInitialized; }
  RollerCoasterCart* LeadCart() const { return _leadCart.Get(); }
  platform::GameObject* CurrentExplosion() const { return _currentExplosionInstance.Get(); }

 protected:
  void OnAttractionStarted() override;
  void OnAttractionStopped() override;
  void OnAttractionFailed() override;

 private:
  void StartCarts();
  void ShowUI();
  void HideUI();
  void OnLeadCartStopped();
  void OnLeadCartCrush();
  void OnLeadCartStoppedByCrush();
  void SpawnExplosion();
  void EndRide(platform::Transform* putDownAt);

  platform::Ref<platform::GameObject> _currentExplosionInstance;
  platform::Ref<RollerCoasterCart> _leadCart;
  platform::Ref<RollerCoasterCart> _subscribedCart;
  // Owned by the controller, unlike the place below, which is a plain pointer that it does not
  // free.
  std::unique_ptr<CharacterStates::CharacterCustomState> _characterState;
  Base::AttractionPlace* _currentPlace = nullptr;
  platform::reactive::CompositeDisposable _disposable;
  platform::tween::Tween _delayTween;
  bool _isAccelerating = false;
  bool _isInitialized = false;
  bool _isFirstWin = false;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster
