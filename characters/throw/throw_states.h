#pragma once

#include <string>

#include "characters/kit/q_shooter.h"
#include "characters/throw/throw_component_base.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::Throw {

class AwaitThrowState : public ThrowStateBase {
 public:
  using ThrowStateBase::ThrowStateBase;
  // A press starts aiming when the thrower is ready and the character alive.
  void Enter() override;
  void Exit() override { _disposable.Clear(); }

 private:
  platform::reactive::CompositeDisposable _disposable;
};

// Aiming: the release throws once the kit reports aiming, whichever comes first.
class AimThrowState : public ThrowStateBase {
 public:
  using ThrowStateBase::ThrowStateBase;
  void Enter() override;
  void Exit() override;

 private:
  void Throw();
  platform::reactive::CompositeDisposable _disposable;
  platform::reactive::EventToken _enableAimToken{};
  bool _aimIsEnable = false;
  bool _goThrow = false;
};

class AwaitFinishThrowState : public ThrowStateBase {
 public:
  using ThrowStateBase::ThrowStateBase;
  void Enter() override;
  void Exit() override;

 private:
  platform::reactive::EventToken _finishToken{};
};

// Cancels the kit's throw; its finish event leads back to waiting, or to disabled.
class InterruptThrowState : public ThrowStateBase {
 public:
  using ThrowStateBase::ThrowStateBase;
  void Enter() override;
  void Exit() override;

 private:
  std::uint64_t _finishListener = 0;
};

class DisabledThrowState : public ThrowStateBase {
 public:
  using ThrowStateBase::ThrowStateBase;
  void Enter() override;
};

// The machine of shooter characters: equipping a gun interrupts, the gun hides while aiming.
class ThrowStates : public ThrowComponentBase {
 public:
  platform::Ref<Pelorn::qShooter::qShooterManager> _shooterManager;
  void ActivateWeapon(bool isActivate) override;
  void OnDestroy() override;

 protected:
  void OnInitialize() override;

 private:
  platform::reactive::EventToken _equipToken{};
};

// The machine of melee characters: both hand weapons hide while aiming.
class MeleeThrowStates : public ThrowComponentBase {
 public:
  platform::Ref<Pelorn::qShooter::qMeleeManager> _meleeManager;
  void ActivateWeapon(bool isActivate) override;
  void OnDestroy() override;

 protected:
  void OnInitialize() override;

 private:
  platform::reactive::EventToken _equipToken{};
};

}  // namespace Kordel::Script::Core::Throw
