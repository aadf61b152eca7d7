/*
 * Runs a fan hazard that cycles through a normal, a small and a big phase, driving blades,
 * particles and warning lights and acting on the player. Triggers raise events, the controller
 * turns them into UpdateAirStream calls, and the state machine hands these to the current phase. A
 * phase ends by a delayed call set in Enter, so Exit must kill that call before another phase
 * takes over. The small phase sets a lasting resistance, while the big one throws the player once
 * as a ragdoll.
 */
#include "minigames/air_stream/air_stream.h"

#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_controller.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::Core::MiniGames::Attractions::AirStream {

using Pelorn::qCharacterController::qThirdPersonController;
namespace tw = platform::tween;

// ---- Lights and triggers ---------------------------------------------------------------------------

void FlashLightAirStreamController::SetColor(FlashLightIndicatorColor color) {
  auto* renderer = _flashLightMeshRenderer.Get();
  if (!renderer) return;
  // A local copy of the material list: the change shows on the renderer only once the list is
  // handed back below.
  auto materials = renderer->SharedMaterials();
  if (_materialId < 0 || _materialId >= static_cast<int>(materials.size())) return;
  // Without a matching indicator the slot keeps its material; with several matches the last one
  // wins.
  for (const auto& indicator : _flashLightAirStreamIndicators)
    if (indicator._flashLightIndicatorColor == color) materials[static_cast<std::size_t>(_materialId)] = indicator.FlashLight().Shared();
  renderer->SetSharedMaterials(std::move(materials));
}

void AirStreamTrigger::OnPlayerEnter(platform::physics::Collider* other) {
  if (!other) return;
  auto* controller = other->GetGameObject().GetComponent<qThirdPersonController>();
  // The collider may sit on a child object of the character, so the parents are searched as well.
  if (!controller) controller = other->GetComponentInParent<qThirdPersonController>();
  if (!controller) return;
  // Stored before the base call, so a handler run from there already finds Player() set.
  _player = platform::Ref<qThirdPersonController>(controller);
  PlayerEventTrigger::OnPlayerEnter(other);
}

void AirStreamTrigger::OnPlayerExit(platform::physics::Collider* other) {
  if (!_player) return;
  // The reverse order of entering: a handler run from the base call can still reach the player to
  // take the resistance off, and the reference is cleared afterwards.
  PlayerEventTrigger::OnPlayerExit(other);
  _player = {};
}

// ---- Phases --------------------------------------------------------------------------------------

AirStreamController& AirStreamStateBase::Controller() const { return _stateMachine.Controller(); }

// Starts two delayed calls: one ends the phase, the other switches the lights to the next colour.
// With a duration of 5 s and an indicator duration of 3 s, the last 2 s show the coming phase's
// colour. An indicator duration longer than the phase has no effect, because Exit kills the call
// first.
void AirStreamStateBase::Enter() {
  _delayTween.Kill();
  _flashLightTween.Kill();
  _delayTween = tw::Tween::DelayedCall(Settings.Duration(), [this] { DelayEnd(); });
  const auto next = Settings.NextFlashLightIndicatorColor();
  _flashLightTween = tw::Tween::DelayedCall(Settings.FlashLightIndicatorDuration(),
                                            [this, next] { Controller().ActivateFlashLight(next); });
  auto& controller = Controller();
  controller.RotateBlades(Settings.BladesSpeed());
  controller.ActivateParticles(Settings.ParticleSpeed());
  controller.ActivateFlashLight(Settings.GetFlashLightIndicatorColor());
  // A player already standing in the stream raises no new enter event, so the phase looks for one
  // itself at its start.
  UpdateAirState();
}

void AirStreamStateBase::Exit() {
  _delayTween.Kill();
  _flashLightTween.Kill();
}

void AirStreamNormalState::DelayEnd() { _stateMachine.ChangeState<AirStreamSmallState>(); }

// Runs on phase entry and on trigger events, not per frame: the resistance stays on the player
// until it is set to zero, so leaving the stream or reaching shelter has to release it here.
void AirStreamSmallState::UpdateAirState() {
  auto& controller = Controller();
  if (controller.PlayerInAirStream() && !controller.PlayerInSafeZone()) {
    if (auto* player = controller.Player()) player->SetResistance(Settings.Direction(), Settings.Force());
  } else {
    ReleasePlayer();
  }
}

void AirStreamSmallState::ReleasePlayer() {
  if (auto* player = Controller().Player()) player->SetResistance({}, 0);
}

void AirStreamSmallState::Exit() {
  AirStreamStateBase::Exit();
  // Without this the resistance would carry over into the big phase, which does not clear it.
  ReleasePlayer();
}

void AirStreamSmallState::DelayEnd() { _stateMachine.ChangeState<AirStreamBigState>(); }

void AirStreamBigState::Enter() {
  // Must come before the base Enter, which ends in UpdateAirState: a flag left true from the last
  // round would suppress this round's push.
  _isPushed = false;
  AirStreamStateBase::Enter();
}

void AirStreamBigState::UpdateAirState() {
  auto& controller = Controller();
  if (!controller.PlayerInAirStream() || controller.PlayerInSafeZone() || _isPushed) return;
  // Set before the ragdoll is looked up or activated, so there is one attempt per phase, even if
  // the player leaves and comes back or the activation raises further trigger events.
  _isPushed = true;
  auto* player = controller.Player();
  auto* ragdoll = player ? player->GetComponent<Pelorn::qCharacterController::qRagdoll>() : nullptr;
  if (!ragdoll) return;
  if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
  ragdoll->IsPushed = true;
  // A direction of (0, 0, 1) with a force of 20 gives a push of (0, 0, 20). Flag and vector must
  // be in place before ActivateRagdoll and are reset after it, so a later activation for another
  // reason does not carry this push.
  ragdoll->PushDirection = Settings.Direction() * Settings.Force();
  ragdoll->ActivateRagdoll();
  ragdoll->IsPushed = false;
  ragdoll->PushDirection = {1, 1, 1};
}

void AirStreamBigState::DelayEnd() { _stateMachine.ChangeState<AirStreamNormalState>(); }

AirStreamStateMachine::AirStreamStateMachine(AirStreamController& controller) : _airStreamController(controller) {
  // The list order decides the phase: 0 normal, 1 small, 2 big. With fewer than three entries at()
  // throws, and further entries are ignored.
  const auto& settings = controller.AirStreamSettingsList();
  _states[typeid(AirStreamNormalState)] = std::make_unique<AirStreamNormalState>(*this, settings.at(0));
  _states[typeid(AirStreamSmallState)] = std::make_unique<AirStreamSmallState>(*this, settings.at(1));
  _states[typeid(AirStreamBigState)] = std::make_unique<AirStreamBigState>(*this, settings.at(2));
  // Enters the first phase inside the constructor, while the controller's own pointer to this
  // machine is not yet set; the states therefore reach the controller through the reference kept
  // here.
  ChangeState<AirStreamNormalState>();
}

void AirStreamStateMachine::ChangeState(std::type_index type) {
  // The old phase cleans up before the new one starts, so its release of the player cannot undo
  // what the new phase applies.
  if (_currentState) _currentState->Exit();
  _currentState = _states.at(type).get();
  _currentState->Enter();
}

void AirStreamStateMachine::UpdateAirState() {
  if (_currentState) _currentState->UpdateAirState();
}

// Leaves the phase through Exit, so no delayed call outlives the states it points to. With no
// current phase a second call does nothing.
void AirStreamStateMachine::Dispose() {
  if (_currentState) _currentState->Exit();
  _currentState = nullptr;
}

// ---- Controller ------------------------------------------------------------------------------------

void AirStreamController::Follow(platform::Component& owner, platform::reactive::Event<>& event,
                                 std::function<void()> handler, std::vector<Subscription>& into) {
  into.push_back({platform::Ref<platform::Component>(&owner), &event, event.Add(std::move(handler))});
}

void AirStreamController::Drop(std::vector<Subscription>& subscriptions) {
  for (auto& subscription : subscriptions)
    if (subscription.owner) subscription.event->Remove(subscription.token);
  subscriptions.clear();
}

void AirStreamController::Initialize() {
  if (auto* trigger = _activateTrigger.Get())
    Follow(*trigger, trigger->OnPlayerEnterEvent, [this] { Activate(); }, _activateSubscriptions);
  if (auto* trigger = _deactivateTrigger.Get())
    Follow(*trigger, trigger->OnPlayerEnterEvent, [this] { Deactivate(); }, _deactivateSubscriptions);
}

void AirStreamController::Activate() {
  Drop(_activateSubscriptions);
  if (_activateTrigger) _activateTrigger->GetGameObject().SetActive(false);
  if (auto* stream = _airStreamTrigger.Get()) {
    // Handlers are attached before the volume is switched on, so entries raised by the activation
    // are not missed.
    Follow(*stream, stream->OnPlayerEnterEvent, [this] { UpdateAirStream(); }, _streamSubscriptions);
    Follow(*stream, stream->OnPlayerExitEvent, [this] { UpdateAirStream(); }, _streamSubscriptions);
    stream->GetGameObject().SetActive(true);
  }
  _safeZoneCount = 0;
  for (const auto& zone : _safeZones) {
    if (!zone) continue;
    Follow(*zone, zone->OnPlayerEnterEvent, [this] { PlayerInSafeZoneEnter(); }, _streamSubscriptions);
    Follow(*zone, zone->OnPlayerExitEvent, [this] { PlayerOutSafeZoneExit(); }, _streamSubscriptions);
    zone->GetGameObject().SetActive(true);
  }
  // Made last: entries that arrive while the volumes switch on only update the zone count, and the
  // first phase then reads the finished picture.
  _stateMachine = std::make_unique<AirStreamStateMachine>(*this);
}

void AirStreamController::Deactivate() {
  Drop(_deactivateSubscriptions);
  // Off for good, even when reached before the activate trigger.
  Drop(_activateSubscriptions);
  if (_activateTrigger) _activateTrigger->GetGameObject().SetActive(false);
  if (_deactivateTrigger) _deactivateTrigger->GetGameObject().SetActive(false);
  // Streams and zones first, so their exits on deactivation reach no phase.
  Drop(_streamSubscriptions);
  if (_airStreamTrigger) _airStreamTrigger->GetGameObject().SetActive(false);
  for (const auto& zone : _safeZones)
    if (zone) zone->GetGameObject().SetActive(false);
  // Reached before the activate trigger the hazard never ran: nothing to stop but the effects.
  if (_stateMachine) _stateMachine->Dispose();
  _stateMachine.reset();
  RotateBlades(0);
  ActivateParticles(0);
  ActivateFlashLight(FlashLightIndicatorColor::Green);
}

void AirStreamController::UpdateAirStream() {
  if (_stateMachine) _stateMachine->UpdateAirState();
}

void AirStreamController::PlayerInSafeZoneEnter() {
  ++_safeZoneCount;
  UpdateAirStream();
}

void AirStreamController::PlayerOutSafeZoneExit() {
  // An exit without a counted entry must not push the count below zero, or the next real entry
  // would not count as shelter.
  if (_safeZoneCount > 0) --_safeZoneCount;
  UpdateAirStream();
}

// The speed is a duration, so a smaller value turns faster, and 0 just stops the blades. From 30
// degrees the tween runs to 390 and restarts at 30, the same pose; linear easing keeps the pace
// even across that seam, and FastBeyond360 allows the full turn.
void AirStreamController::RotateBlades(float speed) {
  _bladesTween.Kill();
  auto* blades = _airStreamBlades.Get();
  if (speed == 0 || !blades) return;
  const auto euler = blades->LocalEulerAngles();
  _bladesTween = tw::LocalRotate(*blades, {0, euler.y + 360, 0}, speed, tw::RotateMode::FastBeyond360)
                     .SetEase(tw::Ease::Linear)
                     .SetLoops(-1, tw::LoopType::Restart);
}

void AirStreamController::ActivateParticles(float speed) {
  for (const auto& particles : _airStreamParticles) {
    if (!particles) continue;
    // Zero means off here as well; otherwise Play follows the new simulation speed at each phase
    // change.
    if (speed != 0) {
      particles->main.simulationSpeed = speed;
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

void AirStreamController::ActivateFlashLight(FlashLightIndicatorColor color) {
  for (const auto& light : _flashLightAirStreamControllers)
    if (light) light->SetColor(color);
}

void AirStreamController::OnDestroy() {
  _bladesTween.Kill();
  // Must run while the controller is intact, since a phase's Exit calls back into it.
  if (_stateMachine) _stateMachine->Dispose();
  _stateMachine.reset();
  Drop(_activateSubscriptions);
  Drop(_deactivateSubscriptions);
  Drop(_streamSubscriptions);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::AirStream
