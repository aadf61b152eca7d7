/*
 * This ties a player character to its kit controller. Setters write to the controller and then to
 * the values kept by the base member, while the controller's events come back through listeners
 * that drive abilities, jump particles and death. Initialization adds those listeners and keeps
 * their tokens; UnhookKit removes them, both before they are added again and on disposal.
 */
#include "characters/player/player_game_member_base.h"

#include "characters/carry/light_carry_manager.h"
#include "characters/game_member/i_character_ability_view.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/throw/throw_component_base.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::GameMember {

namespace kit = Pelorn::qCharacterController;

PlayerGameMemberBase::PlayerGameMemberBase() : _pickupHash(platform::animation::Animator::StringToHash("Pick Up")) {}

PlayerGameMemberBase::~PlayerGameMemberBase() = default;

void PlayerGameMemberBase::Initialization() {
  _ladderAction.Reset(GetComponent<kit::qLadderAction>());
  BaseGameMember::Initialization();
  // A member initialised again after disposal must be disposed again, and OnDestroy goes by this
  // flag.
  _disposed = false;
  if (auto* particles = _jumpParticleManager.Get()) particles->Initialize();
  if (auto* cc = _personController.Get()) {
    cc->groundCheckMethod = kit::GroundCheckMethod::High;
    cc->jumpWithRigidbodyForce = false;
    // One jump is the starting value; SetCharacteristics, SetMaxJumpCount or SetDoubleJump can
    // raise it later.
    cc->SetMaxJumpCount(1);
  }
  if (_abilityView) _abilityView->Hide();
  if (auto* dance = _danceAnimation.Get()) dance->SetAnimator();
  // A character with a grenade thrower starts its throw machine, disabled.
  if (!_throwStates) _throwStates = GetGameObject().GetComponentInChildren<Throw::ThrowComponentBase>(true);
  if (_throwStates) _throwStates->Initialize();
  // Carry triggers reach the character through its member.
  if (!_carryManager) SetCarryManager(GetGameObject().GetComponentInChildren<Carry::LightCarryManager>(true));

  // Initialization can run more than once. Without this, a second run would leave two listeners
  // and one death would call OnKitDead twice.
  UnhookKit();
  if (auto* cc = _personController.Get()) {
    // These listeners capture this, so they must be removed before the member goes away.
    _deadToken = cc->onDead.AddListener([this](platform::GameObject*) { OnKitDead(); });
    // The ability stops while the ragdoll is active and is enabled again when the ragdoll ends.
    _activeRagdollToken = cc->onActiveRagdoll.Add([this](const kit::qDamage*) { _abilities.CancelAbility(); });
    _disableRagdollToken = cc->onDisableRagdoll.Add([this] { _abilities.EnableAbility(); });
    _doubleJumpToken = cc->OnDoubleJump.Add([this] {
      if (auto* particles = _jumpParticleManager.Get()) particles->Play();
    });
  }
  if (auto* ragdoll = _ragdoll.Get()) ragdoll->IsPlayer = true;
  if (_dataProvider && _dataProvider->NeedMoveTutorialShow) {
    // The flag lives in the provider, so clearing it also keeps later members that share the
    // provider from showing the tutorial.
    _dataProvider->NeedMoveTutorialShow = false;
    if (auto* tutorial = _inputTutorial.Get()) tutorial->ShowTutor();
  }
  if (auto* cc = _personController.Get()) {
    // The base member's values start from what the controller already has, so the two agree before
    // any setter is called.
    SetSpeedMult(cc->speedMultiplier);
    SetJumpSpeedMult(cc->airSpeedMultiplier);
  }
}

void PlayerGameMemberBase::SetCharacteristics(CharacterGameCharacteristics record) {
  if (auto* cc = _personController.Get()) {
    cc->setMaxHealth(record.Health());
    // The new maximum is set first, so the reset works from it.
    cc->ResetHealth();
    // Walking, running and sprinting share one value: a Speed of 5 gives 5 for all three in both
    // profiles. Crouching has its own.
    for (auto* profile : {&cc->strafeSpeed, &cc->freeSpeed}) {
      profile->walkSpeed = record.Speed();
      profile->runningSpeed = record.Speed();
      profile->sprintSpeed = record.Speed();
      profile->crouchSpeed = record.CrouchSpeed();
      profile->rotationSpeed = record.RotationSpeed();
      profile->movementSmooth = record.MovementSmooth();
    }
  }
  // This may be called before Initialization, so the ladder action is looked up here when it is
  // not yet known.
  if (!_ladderAction) _ladderAction.Reset(GetComponent<kit::qLadderAction>());
  if (auto* ladder = _ladderAction.Get()) ladder->climbSpeed = record.LadderSpeed();
  // The base member keeps a yes or no, not the number: a count of 1 gives false, 2 or 3 gives
  // true.
  SetDoubleJumpValue(record.MaxJumpCount() > 1);
  if (auto* cc = _personController.Get()) {
    cc->SetMaxJumpCount(record.MaxJumpCount());
    cc->setJumpHeight(record.JumpHeight());
    cc->jumpTimer = record.JumpTimer();
    cc->jumpStandingDelay = record.JumpStandingDelay();
    cc->setMinSpeedForJumpMomentum(record.MinSpeedForJumpMomentum());
    cc->setAirSpeed(record.AirSpeed());
    cc->setAirSmooth(record.AirSmooth());
    cc->setExtraGravity(record.ExtraGravity());
    cc->setLimitFallVelocity(record.LimitFallVelocity());
  }
  if (auto* camera = _playerCamera.Get()) {
    camera->farClipPlane = record.RenderDistance();
  } else {
    platform::Log::Error("Player camera not found");
  }
}

void PlayerGameMemberBase::Teleport(platform::Transform& point, bool resetCamera) {
  if (auto* ladder = _ladderAction.Get(); ladder && ladder->isUsingLadder) ladder->ResetPlayerSettings();
  auto* ragdoll = _ragdoll.Get();
  // Read before the ragdoll is disabled, since the steps after the move depend on the state it had
  // on arrival here.
  const bool wasRagdolled = ragdoll && ragdoll->isActive();
  if (wasRagdolled) ragdoll->SetEnabled(false);
  const platform::Vector3 before = Transform()->Position();
  BaseGameMember::Teleport(point, resetCamera);
  // A ragdoll's bones hang outside the character while it lies; they go along, or the restore
  // would put the character back under them.
  if (wasRagdolled) {
    // Hips still parented to the character have already moved with it and must not be shifted
    // twice. For detached hips, a move from x = 2 to x = 10 adds 8, so hips at 2.5 land at 10.5.
    if (auto* hips = ragdoll->hips.Get(); hips && !hips->IsChildOf(*Transform()))
      hips->SetPosition(hips->Position() + (Transform()->Position() - before));
  }
  if (resetCamera) {
    if (auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance()) {
      camera->ResetAngle();
      camera->RotateCamera(0, -5);
    }
  }
  // This comes last, when character and hips are both at the new place.
  if (wasRagdolled) ResetRagdollState();
}

void PlayerGameMemberBase::LockInput(bool isLock) {
  auto* cc = _personController.Get();
  // Only locking stops the character; unlocking just gives the HUD and the input back.
  if (isLock && cc && cc->animator) cc->StopCharacter();
  if (auto* hud = _hudViewer.Get()) hud->Enable(!isLock);
  if (auto* input = BaseInput()) input->SetLockAllInput(isLock);
}

void PlayerGameMemberBase::EnableHUD(bool isEnable) {
  if (auto* hud = _hudViewer.Get()) hud->Enable(isEnable);
  if (auto* tutorial = _inputTutorial.Get()) tutorial->BlockTutorial(!isEnable);
}

void PlayerGameMemberBase::StopCharacter() {
  if (auto* cc = _personController.Get()) cc->StopCharacter();
}

void PlayerGameMemberBase::AddHealth(int value) {
  if (auto* cc = _personController.Get()) cc->AddHealth(value);
}

void PlayerGameMemberBase::HandleTrigger() {
  auto* cc = _personController.Get();
  if (cc && cc->animator) cc->animator->CrossFadeFixed(_pickupHash, 0.25f);
}

void PlayerGameMemberBase::StartDance(float time) {
  if (auto* input = BaseInput()) {
    // A second StartDance would otherwise overwrite the token of a listener still attached, and
    // StopDance could then remove only the newer one.
    input->OnStartMove.Remove(_startMoveToken);
    _startMoveToken = input->OnStartMove.Add([this] { StopDance(); });
  }
  StopCharacter();
  if (auto* dance = _danceAnimation.Get()) dance->PlayAnimation(time);
}

void PlayerGameMemberBase::StopDance() {
  // The first movement ends the dance through this listener; removing it keeps later movements
  // from calling StopDance again.
  if (auto* input = BaseInput()) input->OnStartMove.Remove(_startMoveToken);
  _startMoveToken = {};
  BaseGameMember::StopDance(_stopDanceTime);
}

void PlayerGameMemberBase::SetSpeed(float speed) {
  if (auto* cc = _personController.Get()) cc->SetControllerSpeedMultiplier(speed);
  SetSpeedMult(speed);
}

void PlayerGameMemberBase::ResetSpeed() { SetSpeed(1); }

void PlayerGameMemberBase::SetJumpSpeed(float mult) {
  if (auto* cc = _personController.Get()) cc->SetControllerAirSpeedMultiplier(mult);
  SetJumpSpeedMult(mult);
}

void PlayerGameMemberBase::ResetJumpSpeed(float) { SetJumpSpeed(1); }

void PlayerGameMemberBase::SetDoubleJump(bool isEnable) {
  // Switching off sets the count to 1 even if SetMaxJumpCount had given 3.
  if (auto* cc = _personController.Get()) cc->SetMaxJumpCount(isEnable ? 2 : 1);
  SetDoubleJumpValue(isEnable);
}

void PlayerGameMemberBase::SetJumpMomentumEnable(bool isEnable) {
  if (auto* cc = _personController.Get()) cc->SetJumpMomentumEnable(isEnable);
  SetJumpMomentumEnableValue(isEnable);
}

int PlayerGameMemberBase::MaxJumpCount() const {
  auto* cc = _personController.Get();
  // Without a controller the answer comes from the stored flag, which can tell only one jump from
  // several: after SetMaxJumpCount(3) it gives 2.
  return cc ? cc->MaxJumpCount : (DoubleJump() ? 2 : 1);
}

void PlayerGameMemberBase::SetMaxJumpCount(int count) {
  if (auto* cc = _personController.Get()) cc->SetMaxJumpCount(count);
  SetDoubleJumpValue(count > 1);
}

void PlayerGameMemberBase::EnableRagdoll(bool isEnable) {
  if (auto* cc = _personController.Get()) {
    // True makes the character immortal and shields it from ragdolls. It does not start one; that
    // is ActivateRagdoll's work.
    cc->isImmortal = isEnable;
    cc->RagdollShield = isEnable;
  }
}

void PlayerGameMemberBase::ActivateRagdoll(float ragdolledTime) {
  if (auto* ragdoll = _ragdoll.Get()) {
    // Set before the activation so that the time applies to this fall.
    ragdoll->SetRagdollStabilizeTime(ragdolledTime);
    ragdoll->ActivateRagdoll();
  }
}

void PlayerGameMemberBase::SetAbility(std::shared_ptr<ICharacterAbility> ability) {
  _abilities.SetAbility(std::move(ability));
}

void PlayerGameMemberBase::ClearAbility() { _abilities.DisposeAbility(); }

void PlayerGameMemberBase::ClearAbilityEffects() { _abilities.ClearEffects(); }

void PlayerGameMemberBase::OnKitDead() {
  // The dance and the abilities are ended before the death is reported, so listeners find both
  // already handled.
  StopDance();
  _abilities.OnDead();
  SendOnDead();
}

void PlayerGameMemberBase::UnhookKit() {
  if (auto* cc = _personController.Get()) {
    // This token is a plain number with 0 for no listener, hence the test.
    if (_deadToken) cc->onDead.RemoveListener(_deadToken);
    cc->onActiveRagdoll.Remove(_activeRagdollToken);
    cc->onDisableRagdoll.Remove(_disableRagdollToken);
    cc->OnDoubleJump.Remove(_doubleJumpToken);
  }
  // Emptied tokens leave a repeated call with nothing to remove.
  _deadToken = 0;
  _activeRagdollToken = _disableRagdollToken = _doubleJumpToken = {};
}

void PlayerGameMemberBase::Disposed() {
  // The listener on the input also captures this, and UnhookKit covers only the controller's
  // events.
  if (auto* input = BaseInput()) input->OnStartMove.Remove(_startMoveToken);
  _startMoveToken = {};
  UnhookKit();
  _abilities.OnDead();
  // OnDestroy sees this and does not dispose a second time.
  _disposed = true;
}

void PlayerGameMemberBase::OnDestroy() {
  // Nothing running may outlive the character: an effect's expiry would reach a destroyed member.
  if (!_disposed) Dispose();
}

}  // namespace Kordel::Script::Core::GameMember
