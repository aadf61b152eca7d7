/*
 * Gives a game member working or do-nothing behaviour for its interfaces, so a subclass overrides
 * just what it supports. Empty bodies ignore the request, while the dance, teleport, ragdoll and
 * disposal work is done in the source file. Initialization creates the container for
 * subscriptions, and Dispose ends the pending dance stop, disposes that container and then calls
 * the Disposed hook. The boost accessors are plain storage to be read back; setting them changes
 * no movement by itself. The members marked final cannot be replaced by a subclass.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "characters/emotions/dance_animation.h"
#include "characters/game_member/game_member_view.h"
#include "characters/game_member/i_game_member.h"
#include "foundation/account/ascendo_data_provider.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::GameMember::Base {

// The abstract base of the player and bot members: a default for every operation, the four
// boost values the player manager carries over a respawn, name and colour, a delayed dance
// stop, the ragdoll reset and disposal.
class BaseGameMember : public platform::Behaviour,
                       public Interface::IGameMember,
                       public Interface::ICharacterMovementModify,
                       public Interface::IRagdollModify {
 public:
  using IGameMember = Interface::IGameMember;
  using CharacterGameCharacteristics = Characteristics::CharacterGameCharacteristics;

  // These three may stay unset; the methods test them and skip the work when they are empty.
  platform::Ref<View::GameMemberView> _gameMemberView;
  platform::Ref<Emotions::DanceAnimation> _danceAnimation;
  platform::Ref<Pelorn::qCharacterController::qRagdoll> _ragdoll;
  // Returned by Name() until SetNameViewData supplies another.
  std::string _name = "???";
  platform::Color _color = platform::Color::White();

  ~BaseGameMember() override;

  // ---- IGameMember --------------------------------------------------------------------------
  bool IsPlayer() const override { return false; }
  platform::Transform* Transform() override;
  UI::ICharacterAbilityView* AbilityView() const override { return _abilityView; }
  Carry::LightCarryManager* CarryManager() const override { return _carryManager; }
  Throw::ThrowComponentBase* ThrowStates() const override { return _throwStates; }
  platform::GameObject* SceneObject() const final { return &GetGameObject(); }
  // Handed out by reference so that listeners can add and remove themselves; SendOnDead raises it
  // with this member as argument.
  platform::reactive::Event<IGameMember*>& OnDead() final { return _onDead; }
  Pelorn::qCharacterController::qRagdoll* Ragdoll() const final { return _ragdoll.Get(); }
  void Initialization() override;
  void Teleport(platform::Transform& point, bool resetCamera) override;
  void MoveToPoint(platform::Vector3) override {}
  // Since MoveToPoint does nothing here, reporting arrival keeps a caller that waits for it from
  // waiting forever.
  bool HasReachedDestination() override { return true; }
  void SetChallengePoints(const std::vector<platform::Ref<platform::GameObject>>&) override {}
  void SetFSM(Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour*) override {}
  void StartDance(float time) override;
  void StopDance() override;
  // Waits in game time, so a time scale of 0 holds it back, and calling it again starts the delay
  // over.
  virtual void StopDance(float time);
  void SetCharacteristics(CharacterGameCharacteristics) override {}
  void LockInput(bool) override {}
  void SetAbility(std::shared_ptr<Abilities::ICharacterAbility>) override {}
  void StopCharacter() override {}
  void AddHealth(int) override {}
  void EnableHUD(bool) override {}
  void ResetRagdollState() final;
  void HandleTrigger() override {}

  // ---- Movement and ragdoll modifiers -------------------------------------------------------
  void SetSpeed(float) override {}
  void ResetSpeed() override {}
  virtual void SetJumpSpeed(float) {}
  // The argument is not used.
  virtual void ResetJumpSpeed(float) {}
  void EnableRagdoll(bool) override {}
  void ActivateRagdoll(float) override {}

  // ---- Recorded boosts -----------------------------------------------------------------------
  virtual platform::Color Color() const { return _color; }
  virtual const std::string& Name() const { return _name; }
  virtual bool DoubleJump() const { return _doubleJump; }
  // Records the value for DoubleJump() to return. SetDoubleJump further down is a separate call
  // that does nothing here, so it leaves this record as it is.
  virtual void SetDoubleJumpValue(bool value) { _doubleJump = value; }
  virtual float SpeedMult() const { return _speedMult; }
  virtual void SetSpeedMult(float value) { _speedMult = value; }
  virtual float JumpSpeedMult() const { return _jumpSpeedMult; }
  virtual void SetJumpSpeedMult(float value) { _jumpSpeedMult = value; }
  virtual bool JumpMomentumEnable() const { return _jumpMomentumEnable; }
  virtual void SetJumpMomentumEnableValue(bool value) { _jumpMomentumEnable = value; }
  virtual void SetJumpMomentumEnable(bool) {}
  virtual void SetDoubleJump(bool) {}
  virtual void ClearAbility() {}

  // ---- Builders' operations -------------------------------------------------------------------
  void SetDataProvider(Ascendo::AscendoDataProvider* dataProvider) { _dataProvider = dataProvider; }
  void SetDanceAnimation(const std::string& danceGuid);
  void SetNameViewData(const std::string& nameGameMember, platform::Color color);
  void SendOnDead();
  // May be called before Initialization and more than once; the Disposed hook runs on each call.
  void Dispose();

  // Null until Initialization has run; Dispose leaves the container in place.
  platform::reactive::CompositeDisposable* MemberDisposable() const { return _memberDisposable.get(); }
  bool HasPendingDanceStop() const { return _stopDanceRoutine.IsRunning(); }

 protected:
  // Unhooks kit events and clears ability effects (player, bot).
  virtual void Disposed() {}

  // Plain pointers that this class does not delete; they start null, and so the getters return
  // null until a subclass sets them.
  UI::ICharacterAbilityView* _abilityView = nullptr;
  Carry::LightCarryManager* _carryManager = nullptr;
  Throw::ThrowComponentBase* _throwStates = nullptr;
  Ascendo::AscendoDataProvider* _dataProvider = nullptr;
  std::unique_ptr<platform::reactive::CompositeDisposable> _memberDisposable;
  platform::RoutineHandle _stopDanceRoutine;

 private:
  platform::Routine StopDanceAfter(float time);
  platform::Routine ResetRagdollAtEndOfFrame();

  platform::reactive::Event<IGameMember*> _onDead;
  // Filled by the first call to Transform() and reused after that.
  platform::Transform* _transform = nullptr;
  bool _doubleJump = false;
  float _speedMult = 1;
  float _jumpSpeedMult = 1;
  bool _jumpMomentumEnable = false;
};

}  // namespace Kordel::Script::Core::GameMember::Base
