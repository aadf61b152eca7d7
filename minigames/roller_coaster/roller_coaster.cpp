/*
 * Runs a roller coaster ride in which holding the acceleration button too long crashes the cart.
 * The controller seats the player, waits, initialises the carts and then shows the overlay, whose
 * button sets the acceleration flag passed to the carts in FixedUpdate. Each cart moves its speed
 * towards a target and places itself on the spline, while its state machine picks the speed band
 * shown on the button. Events from the first cart end the ride, and a delayed step then puts the
 * player down. One tween handle serves both the start and the end delay.
 */
#include "minigames/roller_coaster/roller_coaster.h"

#include <cmath>

#include "characters/kit/q_third_person_input.h"
#include "foundation/panels/panel_manager.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/reactive/operators.h"
#include "platform/splines/spline_container.h"
#include "ui/overlays/gameplay_overlays.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/roller_coaster_speedometer.h"

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::States {

// Each band writes both flags, so nothing remains from the band before it.
void RollerCoasterNormalState::Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) {
  button.SetSafe(false);
  button.SetWarning(false);
}

void RollerCoasterStartAccelerationState::Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) {
  button.SetSafe(true);
  button.SetWarning(false);
}

// Warns that the speed is at or above _speedMid and is nearing the crash speed.
void RollerCoasterMidAccelerationState::Apply(UI::View::Component::ButtonExtension::ButtonOnHold& button) {
  button.SetSafe(false);
  button.SetWarning(true);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster::States

namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster {

using platform::Vector3;
namespace FSM = FiniteStateMachine;

// ---- Cart ----------------------------------------------------------------------------------------

void RollerCoasterCart::Init(const RollerCoasterCartParams& params) {
  // A crash still slowing down from the last ride must not reset this one.
  _crushTween.Kill();
  _isCrushed = false;
  // A new machine for each ride keeps the transitions added below from piling up.
  _stateMachine = std::make_unique<FSM::StateMachine>();
  _splineContainer = platform::Ref<platform::splines::SplineContainer>(params.splineContainer);
  _isLooped = params.isLooped;
  // Without a spline the length is 0, and PlaceCart then leaves the cart where it is.
  _splineLength = params.splineContainer ? params.splineContainer->CalculateLength() : 0.0f;
  _currentDistance = _initialDistance;
  _baseSpeed = params.speed;
  _speedMid = params.speedMid;
  _speedMax = params.speedMax;
  _acceleration = params.acceleration;
  _hasStopped = false;
  _delayAfterCrush = params.delayAfterCrush;
  currentSpeed.SetValue(_baseSpeed);
  Any(&_normalState, [this] { return currentSpeed.Value() < _baseSpeed * 1.1f; });
  // The last two conditions overlap. With base 10 and mid 20, a speed of 10.5 is normal and 15 is
  // start acceleration, but 25 meets both mid and start. Mid is added first; keep that order
  // unless you have checked how the state machine chooses between true transitions.
  Any(&_midAccelerationState, [this] { return currentSpeed.Value() >= _speedMid; });
  Any(&_startAccelerationState, [this] { return currentSpeed.Value() >= _baseSpeed * 1.1f; });
  _stateMachine->SetState(&_normalState);
  PlaceCart();
}

// Does nothing before Init has created the machine.
void RollerCoasterCart::Any(FSM::IState* to, std::function<bool()> condition) {
  if (_stateMachine) _stateMachine->AddAnyTransition(to, std::make_unique<FSM::FuncPredicate>(std::move(condition)));
}

void RollerCoasterCart::ManualFixedUpdate() {
  const float dt = platform::Time::FixedDeltaTime();
  // Runs before the speed changes, so the band follows the speed of the previous step.
  if (_stateMachine) _stateMachine->Update();
  if (!_isCrushed) {
    const float target = _isAccelerating ? _speedMax : _baseSpeed;
    // Changes by at most _acceleration * dt, for example 0.1 for an acceleration of 5 and a 0.02 s
    // step, and stops exactly on the target. After a crash this is skipped, because the crash
    // tween owns the speed.
    currentSpeed.SetValue(platform::Mathf::MoveTowards(currentSpeed.Value(), target, _acceleration * dt));
  }
  const float speed = currentSpeed.Value();
  _currentDistance += speed * dt;
  // Reaching the maximum is the crash itself. The test against 0 keeps a cart at rest from
  // crashing when _speedMax is also 0.
  if (!_isCrushed && speed != 0 && platform::Mathf::Approximately(speed, _speedMax)) Crush();
  if (_splineLength > 0) {
    if (_isLooped) {
      // A looped cart wraps round and does not raise OnCartStopped.
      _currentDistance = platform::Mathf::Repeat(_currentDistance, _splineLength);
    } else {
      // The ride is one spline length from the cart's own starting offset: with an offset of 3 and
      // a length of 100 it ends at 103. The clamp holds the cart there, and _hasStopped lets the
      // event fire once per Init.
      const float end = _initialDistance + _splineLength;
      _currentDistance = platform::Mathf::Clamp(_currentDistance, _initialDistance, end);
      if (!_hasStopped && platform::Mathf::Approximately(_currentDistance, end)) {
        _hasStopped = true;
        OnCartStopped.Invoke();
      }
    }
  }
  PlaceCart();
}

void RollerCoasterCart::PlaceCart() {
  auto* spline = _splineContainer.Get();
  if (!spline || _splineLength <= 0) return;
  // Brings offsets outside the spline back onto it. With a length of 100, a distance of 103 gives
  // 3, and -2 gives 98 because fmod keeps the sign and the length is added.
  float along = std::fmod(_currentDistance, _splineLength);
  if (along < 0) along += _splineLength;
  const float t = along / _splineLength;
  const Vector3 up = spline->EvaluateUpVector(t);
  auto& transform = GetTransform();
  // The cart is lifted along the track's up vector, while _positionOffset is added in world axes
  // and does not turn with the track.
  transform.SetPosition(spline->EvaluatePosition(t) + up + _positionOffset);
  if (!_rotateWithSpline) return;
  const Vector3 tangent = spline->EvaluateTangent(t);
  if (tangent.SqrMagnitude() < 1e-10f) return;
  // Multiplied on the right, so _rotationOffset turns the cart about its own axes.
  transform.SetRotation(platform::Quaternion::LookRotation(tangent, up) * platform::Quaternion::Euler(_rotationOffset));
}

// The flag is set before the event and the tween, so the next step neither crashes again nor pulls
// the speed back up. The cart keeps rolling while the tween brings its speed to 0 over
// _delayAfterCrush, then it reports the stop and returns to its start.
void RollerCoasterCart::Crush() {
  _isCrushed = true;
  OnCartCrush.Invoke();
  _crushTween.Kill();
  _crushTween = platform::tween::Tween::To([this] { return currentSpeed.Value(); },
                                           [this](float value) { currentSpeed.SetValue(value); }, 0.0f,
                                           _delayAfterCrush)
                    .SetLink(GetGameObject())
                    .OnComplete([this] {
                      OnCartStoppedByCrush.Invoke();
                      Reset();
                    });
}

void RollerCoasterCart::Reset() {
  _crushTween.Kill();
  _isCrushed = false;
  _currentDistance = _initialDistance;
  PlaceCart();
  _isAccelerating = false;
  currentSpeed.SetValue(0);
  // With a base speed of 0 the cart has nothing to speed up to and stands still until the next
  // Init.
  _baseSpeed = 0;
}

// ---- Attraction ----------------------------------------------------------------------------------

void RollerCoasterAttraction::AttractionEnter() {
  // The default collider is off for the length of the ride and comes back in AttractionExit.
  if (_defaultCollider) _defaultCollider->SetActive(false);
}

void RollerCoasterAttraction::AttractionExit() {
  if (_defaultCollider) _defaultCollider->SetActive(true);
}

void RollerCoasterAttraction::InitCarts(const RollerCoasterCartParams& params) {
  for (const auto& cart : _carts)
    if (cart) cart->Init(params);
}

// ---- Controller ----------------------------------------------------------------------------------

void RollerCoasterController::OnAttractionStarted() {
  // Without an attraction or a start point there is no place, and the sitting state is entered
  // without seating the player.
  _currentPlace = _attraction && _playerStartPoint ? _attraction->GetClosestPlace(_playerStartPoint->Position()) : nullptr;
  _characterState = std::make_unique<CharacterStates::CharacterSitState>(PersonInput(), "Horse Riding");
  if (_currentPlace && _currentPlace->Place) SeatPlayer(*_currentPlace->Place);
  _characterState->Enter();
  // Drops a put-down still waiting from the last ride, since both delays share this handle.
  _delayTween.Kill();
  _delayTween = platform::tween::Tween::DelayedCall(_delayAfterTakeSit, [this] { StartCarts(); })
                    .SetLink(GetGameObject());
}

void RollerCoasterController::StartCarts() {
  if (!_attraction) return;
  _attraction->AttractionEnter();
  _attraction->InitCarts(RollerCoasterCartParams(_splineContainer.Get(), _cartsSpeed, _cartsSpeedMid, _cartsSpeedMax,
                                                 _cartsAcceleration, _delayAfterCrush, _isLooped));
  const auto& carts = _attraction->Carts();
  // Only the first cart's events decide how the ride ends; the others just follow the same
  // parameters.
  _leadCart = carts.empty() ? platform::Ref<RollerCoasterCart>() : carts.front();
  // Once per cart, however many rides run.
  if (auto* lead = _leadCart.Get(); lead && _subscribedCart.Get() != lead) {
    if (auto* old = _subscribedCart.Get()) {
      old->OnCartStopped.Remove(this, &RollerCoasterController::OnLeadCartStopped);
      old->OnCartCrush.Remove(this, &RollerCoasterController::OnLeadCartCrush);
      old->OnCartStoppedByCrush.Remove(this, &RollerCoasterController::OnLeadCartStoppedByCrush);
    }
    lead->OnCartStopped.Add(this, &RollerCoasterController::OnLeadCartStopped);
    lead->OnCartStoppedByCrush.Add(this, &RollerCoasterController::OnLeadCartStoppedByCrush);
    lead->OnCartCrush.Add(this, &RollerCoasterController::OnLeadCartCrush);
    _subscribedCart = _leadCart;
  }
  // Must come after InitCarts and the choice of lead cart, because the overlay subscribes to the
  // state machine that Init has just created.
  ShowUI();
  _isInitialized = true;
}

void RollerCoasterController::FixedUpdate() {
  if (!_isInitialized) return;
  if (_attraction) _attraction->ManualFixedUpdate();
  if (_characterState)
    if (auto* input = PersonInput()) input->CameraInput();
  // Passed on after the attraction has been updated, and only while the ride counts as started.
  if (IsStarted() && _attraction)
    for (const auto& cart : _attraction->Carts())
      if (cart) cart->ApplyAcceleration(_isAccelerating);
}

void RollerCoasterController::ShowUI() {
  if (!_panelManager) {
    platform::Log::Error("ShowUI PanelManager is null");
    return;
  }
  auto overlay = _panelManager->LoadPanel<UI::Controller::RollerCoasterOverlayController>();
  if (!overlay) return;
  // Drops earlier button and state subscriptions, so showing the overlay again does not double
  // them.
  _disposable.Clear();
  if (auto* button = overlay->AccelerationButton()) {
    button->Init();
    _disposable.Add(button->OnKeyDown.Subscribe([this] { _isAccelerating = true; }));
    _disposable.Add(button->OnKeyUp.Subscribe([this] { _isAccelerating = false; }));
    if (auto* lead = _leadCart.Get(); lead && lead->StateMachine()) {
      // A reference is captured and tested on each change, because the button may be gone by the
      // time the state changes.
      platform::Ref<UI::View::Component::ButtonExtension::ButtonOnHold> held(button);
      _disposable.Add(lead->StateMachine()->CurrentState().AsObservable().DistinctUntilChanged().Subscribe(
          [held](FSM::IState* state) {
            auto* band = dynamic_cast<States::RollerCoasterState*>(state);
            if (band && held) band->Apply(*held);
          }));
    }
  }
  if (auto* speedometer = overlay->Speedometer(); speedometer && _leadCart)
    speedometer->Init(_leadCart->currentSpeed, _cartsSpeed, _cartsSpeedMax);
  overlay->Open();
}

void RollerCoasterController::HideUI() {
  if (!_panelManager) {
    platform::Log::Error("HideUI PanelManager is null");
    return;
  }
  if (auto overlay = _panelManager->LoadPanel<UI::Controller::RollerCoasterOverlayController>()) overlay->Close();
  _disposable.Clear();
}

// _isFirstWin becomes true at the first finish and stays so, which makes OnAttractionComplete fire
// once for this controller however many rides are finished.
void RollerCoasterController::OnLeadCartStopped() {
  if (!_isFirstWin) {
    _isFirstWin = true;
    OnAttractionComplete.Invoke();
  }
  StopAttraction();
}

void RollerCoasterController::OnLeadCartStoppedByCrush() { StopAttraction(); }

// The booster is reset only while the ride has not yet been finished once. The ride fails at once,
// before the cart has slowed to a stop.
void RollerCoasterController::OnLeadCartCrush() {
  if (!_isFirstWin && _attractionAdvBooster) _attractionAdvBooster->ResetToFree();
  SpawnExplosion();
  FailAttraction();
}

void RollerCoasterController::SpawnExplosion() {
  auto* point = _leadCart ? _leadCart->CrushEffectPoint() : nullptr;
  if (!_explosionVFX || !point) return;
  // One explosion at a time: the last crash's goes first.
  if (auto* previous = _currentExplosionInstance.Get()) platform::Object::Destroy(previous);
  // Parented to the crash point, so the explosion travels with the cart as it slows down.
  _currentExplosionInstance =
      platform::Instantiate(*_explosionVFX, point->Position(), platform::Quaternion::Identity(), point);
}

void RollerCoasterController::OnAttractionStopped() {
  HideUI();
  EndRide(_playerEndPoint.Get());
}

void RollerCoasterController::OnAttractionFailed() {
  HideUI();
  // A player who has finished the ride before is put down at the end even after a crash; the
  // others go back to the start.
  EndRide(_isFirstWin ? _playerEndPoint.Get() : _playerStartPoint.Get());
}

void RollerCoasterController::EndRide(platform::Transform* putDownAt) {
  // Held as a reference because the point may be destroyed during the delay.
  platform::Ref<platform::Transform> point(putDownAt);
  _delayTween.Kill();
  _delayTween = platform::tween::Tween::DelayedCall(_delayAfterStop, [this, point] {
                  // Hiding the overlay has already dropped the key-up subscription, so a button
                  // still held at the end would otherwise leave this flag on for the next ride.
                  _isAccelerating = false;
                  _isInitialized = false;
                  // The state must leave before the player is put down, and is destroyed only
                  // after both.
                  if (_characterState) _characterState->Exit();
                  if (_attraction) _attraction->AttractionExit();
                  PutDownPlayer(point.Get());
                  _characterState.reset();
                }).SetLink(GetGameObject());
}

void RollerCoasterController::OnDestroy() {
  _delayTween.Kill();
  _disposable.Clear();
  // The cart can outlive the controller, so handlers bound to this object have to come off it.
  if (auto* cart = _subscribedCart.Get()) {
    cart->OnCartStopped.Remove(this, &RollerCoasterController::OnLeadCartStopped);
    cart->OnCartCrush.Remove(this, &RollerCoasterController::OnLeadCartCrush);
    cart->OnCartStoppedByCrush.Remove(this, &RollerCoasterController::OnLeadCartStoppedByCrush);
  }
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::RollerCoaster
