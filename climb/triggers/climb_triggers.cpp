/*
 * Answers trigger-volume entries with effects elsewhere: an ad request, a save point change, a
 * ragdoll launch, a reparenting, a panel close or an object switch. Classes built on
 * PlayerTriggerBase or GameMemberTriggerBase receive colliders that have already passed a filter,
 * while those overriding OnTriggerEnter directly filter for themselves or take whatever comes.
 * ServiceNotifierTrigger relays a player entry to service components, which get no collider and
 * work from their own references. What lasts between calls is the ad latch, the prebuilt save
 * point, the remembered scales and the last impulse time.
 */
#include "climb/triggers/climb_triggers.h"

#include <algorithm>

#include "characters/game_member/i_game_member.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/player/player_game_member_base.h"
#include "climb/course/ascendo_location.h"
#include "climb/screens/climb_screens.h"
#include "climb/variants/orb_map.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/runtime/runtime_constants.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace Kordel::Script::Core::Ascendo::Triggers {

using platform::physics::Collider;

// The latch closes before the presenter is looked up, so a first entry that finds no manager or no
// interstitial presenter uses up the request too. Nothing here opens it again.
void InterstitialRequest::Request(Advertisement::IAdvertisementManager* ads, platform::GameObject& owner) {
  if (_isActivated) return;
  _isActivated = true;
  auto* presenter = ads ? ads->GetPresenter(Advertisement::AdsEnum::Interstitial) : nullptr;
  if (!presenter) return;
  _delay.Kill();
  // The callback holds the raw presenter pointer, so the presenter has to outlive the delay. The
  // link ties the pending call to the trigger's object.
  _delay = platform::tween::Tween::DelayedCall(_delayBeforeAds, [presenter] {
             presenter->ShowAds("from trigger", false);
             platform::Log::Info("Interstitial ads activation by trigger");
           }).SetLink(owner);
}

void InterstitialTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  Request(_advertisementManager, GetGameObject());
}

void InterstitialTriggerService::OnPlayerEnter() { Request(_advertisementManager, GetGameObject()); }

// The save point is built once here, so assigning another _id or _point after Start does not reach
// it.
void SetSavePointTriggerService::Start() {
  _savePointInfo = AscendoChallengeSavePointInfo(_id, false, false, false, false, _point.Get(), nullptr, nullptr, std::nullopt);
}

void SetSavePointTriggerService::OnPlayerEnter() {
  if (!_jumpRopeLocation) {
    platform::Log::Error("JumpRopeLocation is not assigned in SetSavePointTriggerService.");
    return;
  }
  _jumpRopeLocation->SetCurrentSavePointInfo(_savePointInfo);
}

void ResetSavePointTriggerService::OnPlayerEnter() {
  if (!_jumpRopeLocation) {
    platform::Log::Error("JumpRopeLocation is not assigned in ResetSavePointTriggerService.");
    return;
  }
  // A course without challenges has no first save point to take, so its current one is left as it
  // is.
  if (!_jumpRopeLocation->_challenges.empty())
    _jumpRopeLocation->SetCurrentSavePointInfo(MiniGames::OrbMap::JumpRopeLocation::FirstSavePoint(*_jumpRopeLocation));
}

// The member is looked up on the collider's own object. A tagged object without that component
// raises nothing.
void BoosterTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  if (!other || !other->GetGameObject().CompareTag(::Kordel::Script::RuntimeConstants::Tags::PlayerTag)) return;
  if (auto* member = other->GetGameObject().GetComponent<GameMember::PlayerGameMemberBase>())
    OnBoosterTriggered.Execute(member);
}

void CloseBossUITrigger::OnTriggerEnter(Collider&) {
  // The slot has no type until an overlay is registered. Until then an entry closes nothing.
  const auto type = Corvane::PanelManager::ScreenSlot<Screens::IBossHealthOverlay>::PanelType();
  if (_panelManager && type) _panelManager->ClosePanels({*type});
}

void ServiceNotifierTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  // Services run one after another in list order within this same call, and empty references are
  // skipped.
  for (const auto& service : _triggerService)
    if (service) service->OnPlayerEnter();
}

void PlayerSandboxTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  _entered.Invoke();
}
void PlayerSandboxTrigger::OnPlayerExit(Collider* other) {
  PlayerTriggerBase::OnPlayerExit(other);
  _exited.Invoke();
}

void SetParentTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  if (!other || !_parent) return;
  platform::Transform& carried = other->GetGameObject().GetTransform();
  // Dropping the old entry for this transform keeps one scale per transform, and dead references
  // are swept out in the same pass.
  std::erase_if(_scales, [&](const auto& entry) { return !entry.first || entry.first.Get() == &carried; });
  // The scale has to be read before SetParent, since attaching to a scaled parent can change the
  // local scale. A player that arrives at 0.5 is given exactly 0.5 back on exit.
  _scales.emplace_back(platform::Ref<platform::Transform>(&carried), carried.LocalScale());
  carried.SetParent(_parent.Get(), true);
}

void SetParentTrigger::OnPlayerExit(Collider* other) {
  PlayerTriggerBase::OnPlayerExit(other);
  if (!other) return;
  platform::Transform& carried = other->GetGameObject().GetTransform();
  // Detaching comes first, because a scale set while still attached could be changed by the
  // detach. It also happens when no scale was remembered, and it moves the object to the scene
  // root, not to an earlier parent.
  carried.SetParent(nullptr, true);
  auto it = std::find_if(_scales.begin(), _scales.end(), [&](const auto& e) { return e.first.Get() == &carried; });
  if (it == _scales.end()) return;
  carried.SetLocalScale(it->second);
  _scales.erase(it);
}

// One cooldown covers all members, and it starts only after a launch, so a member without a
// ragdoll does not use it up. With 0.5 s and a launch at 10.0, an entry at 10.3 is ignored and one
// at 10.5 passes. The initial minus infinity lets the first entry through.
void RagdollPlayerTrigger::OnGameMemberEnter(Collider& other) {
  GameMemberTriggerBase::OnGameMemberEnter(other);
  const double now = platform::Time::GameTime();
  if (now - _lastImpulseTime < _impulseCooldown) return;
  auto* ragdoll = other.GetGameObject().GetComponent<Pelorn::qCharacterController::qRagdoll>();
  if (!ragdoll) return;
  if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
  platform::Vector3 direction =
      _useCustomImpulseDirection
          ? platform::Vector3{static_cast<float>(_customImpulseDirection.x), static_cast<float>(_customImpulseDirection.y),
                              static_cast<float>(_customImpulseDirection.z)}
          : other.Bounds().center - GetGameObject().GetTransform().Position();
  // A direction too short to normalize leaves the impulse at zero, and the ragdoll then activates
  // without a push. Otherwise only the direction counts, not its length: an offset of (0.5, 0, 0)
  // with multiplier 10 gives (10, 0, 0), and a custom (0, 3, 0) gives (0, 10, 0).
  platform::Vector3 impulse{};
  if (direction.Magnitude() > 1e-5f) impulse = direction.Normalized() * _forceMultiplier;
  const bool push = impulse.SqrMagnitude() >= 1e-10f;
  if (push) {
    // The push fields are set just around ActivateRagdoll and put back afterwards, so this impulse
    // does not linger for a later activation.
    ragdoll->PushDirection = impulse;
    ragdoll->IsPushed = true;
  }
  ragdoll->ActivateRagdoll();
  if (push) {
    ragdoll->IsPushed = false;
    ragdoll->PushDirection = {1, 1, 1};
  }
  _lastImpulseTime = now;
}

// Launches along the trigger's forward axis with no cooldown. The event is raised even when the
// player has no ragdoll, but not for a null collider.
void CannonPlayerTrigger::OnPlayerEnter(Collider* other) {
  PlayerTriggerBase::OnPlayerEnter(other);
  if (!other) return;
  if (auto* ragdoll = other->GetGameObject().GetComponent<Pelorn::qCharacterController::qRagdoll>()) {
    if (ragdoll->isActive()) ragdoll->RestoreRagdoll();
    ragdoll->PushDirection = GetGameObject().GetTransform().Forward() * _forceMultiplier;
    ragdoll->IsPushed = true;
    ragdoll->ActivateRagdoll();
    ragdoll->IsPushed = false;
    ragdoll->PushDirection = {1, 1, 1};
  }
  OnPlayerEnterEvent.Invoke();
}

void DestroyObjectOnThrowableTrigger::OnTriggerEnter(Collider& other) {
  // Each reference is optional. The target and the throwable are deactivated, not destroyed.
  if (!other.GetGameObject().CompareTag(ThrowableTag)) return;
  if (_particleSystem) _particleSystem->SetActive(true);
  if (_activateObject) _activateObject->SetActive(true);
  if (_destroyedObject) _destroyedObject->SetActive(false);
  other.GetGameObject().SetActive(false);
}

void RigidbodyChangeTrigger::OnTriggerEnter(Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  if (_rigidbody) _rigidbody->SetIsKinematic(_isKinematic);
  if (_destroyDelay) _destroyDelay->SetEnabled(true);
  // Deactivating itself makes this a single-use trigger until something activates the object
  // again.
  GetGameObject().SetActive(false);
}

void AscendoDisableObjectTrigger::CharacterTriggered(IGameMember* member) {
  if (member && member->IsPlayer() && _disableObject) _disableObject->SetActive(false);
}

}  // namespace Kordel::Script::Core::Ascendo::Triggers
