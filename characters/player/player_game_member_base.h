#pragma once

#include <memory>
#include <typeindex>

#include "characters/abilities/ability_holder.h"
#include "characters/abilities/i_character_ability.h"
#include "characters/game_member/base_game_member.h"
#include "characters/kit/q_ladder_action.h"
#include "characters/kit/q_third_person_controller.h"
#include "characters/kit/q_third_person_input.h"
#include "characters/player/jump_particle_manager.h"
#include "characters/player/player_hud_viewer.h"
#include "characters/player/player_views.h"
#include "foundation/runtime/input_blocker_service.h"
#include "platform/render/camera.h"

namespace Kordel::Script::Core::GameMember {

// The player's character on foot, over the kit's player controller on the same object: kit
// settings from the characteristics, jumps, boosts, input lock, dances that end when the player
// moves, one held ability with its running effects, jump dust and the HUD objects.
class PlayerGameMemberBase : public Base::BaseGameMember, public Services::IInputLockable {
 public:
  using ICharacterAbility = Abilities::ICharacterAbility;
  using IAbilityEffect = Abilities::IAbilityEffect;

  platform::Ref<Pelorn::qCharacterController::qThirdPersonController> _personController;
  platform::Ref<View::PlayerHUDViewer> _hudViewer;
  platform::Ref<JumpParticleManager> _jumpParticleManager;
  platform::Ref<UI::IInputTutorial> _inputTutorial;
  // World-space canvas of the character.
  platform::Ref<platform::Transform> WorldCanvasContainer;
  // Its far clip distance is the render distance.
  platform::Ref<platform::render::Camera> _playerCamera;
  float _stopDanceTime = 2.5f;

  PlayerGameMemberBase();
  ~PlayerGameMemberBase() override;

  // The kit input of the character.
  virtual Pelorn::qCharacterController::qThirdPersonInput* BaseInput() const = 0;

  void SetAbilityView(UI::ICharacterAbilityView* view) { _abilityView = view; }
  void SetCarryManager(Carry::LightCarryManager* carryManager) { _carryManager = carryManager; }

  // ---- IGameMember --------------------------------------------------------------------------
  void Initialization() override;
  void Teleport(platform::Transform& point, bool resetCamera) override;
  void SetCharacteristics(CharacterGameCharacteristics record) override;
  void LockInput(bool isLock) override;
  void SetAbility(std::shared_ptr<ICharacterAbility> ability) override;
  void StopCharacter() override;
  void AddHealth(int value) override;
  void EnableHUD(bool isEnable) override;
  void HandleTrigger() override;
  void StartDance(float time) override;
  void StopDance() override;
  using BaseGameMember::StopDance;

  // ---- Boosts --------------------------------------------------------------------------------
  void SetSpeed(float speed) override;
  void ResetSpeed() override;
  void SetJumpSpeed(float mult) override;
  void ResetJumpSpeed(float mult) override;
  void SetDoubleJump(bool isEnable) override;
  void SetJumpMomentumEnable(bool isEnable) override;
  void EnableRagdoll(bool isEnable) override;
  void ActivateRagdoll(float ragdolledTime) override;
  // The kit's jump count; a respawn keeps it when it is above two.
  int MaxJumpCount() const;
  void SetMaxJumpCount(int count);

  // ---- Abilities -----------------------------------------------------------------------------
  void ClearAbility() override;
  // Stops every running effect early; a speed effect puts the speed back first.
  void ClearAbilityEffects();
  ICharacterAbility* CurrentAbility() const { return _abilities.CurrentAbility(); }
  std::size_t ActiveEffectCount() const { return _abilities.RunningEffectCount(); }
  bool HasActiveEffect(std::type_index effectClass) const { return _abilities.RunningEffect(effectClass) != nullptr; }

  void OnDestroy() override;

 protected:
  void Disposed() override;

 private:
  void OnKitDead();
  void UnhookKit();

  platform::Ref<Pelorn::qCharacterController::qLadderAction> _ladderAction;
  int _pickupHash = 0;
  // Reports to analytics and keeps the offered ability until it is used up.
  Abilities::AbilityHolder _abilities{true};
  platform::reactive::EventToken _startMoveToken{};
  platform::reactive::EventToken _doubleJumpToken{};
  platform::reactive::EventToken _activeRagdollToken{};
  platform::reactive::EventToken _disableRagdollToken{};
  std::uint64_t _deadToken = 0;
  bool _disposed = false;
};

// The concrete player member of every skin's character template.
class PlayerShooterGameMember : public PlayerGameMemberBase {
 public:
  platform::Ref<Pelorn::qCharacterController::qThirdPersonInput> _input;

  bool IsPlayer() const override { return true; }
  Pelorn::qCharacterController::qThirdPersonInput* BaseInput() const override { return _input.Get(); }
};

}  // namespace Kordel::Script::Core::GameMember
