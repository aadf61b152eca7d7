#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "characters/kit/q_third_person_controller.h"
#include "characters/kit/q_throw_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Core::Throw {

class ThrowButton;

// The grenade throw machine as abilities and pickups drive it.
class IThrowStates {
 public:
  virtual ~IThrowStates() = default;
  // Every time the machine enters the disabled state (also at start and after an interrupt
  // that ends disabled).
  virtual platform::reactive::Observable<platform::reactive::Unit> OnThrow() const = 0;
  virtual bool IsDisabledThrow() const = 0;
  virtual void SetIsDisabledThrow(bool value) = 0;
  virtual void ActivateWeapon(bool isActivate) = 0;
  virtual void SetThrow(int index) = 0;
  virtual void EnableThrow() = 0;
  virtual void DisableThrow() = 0;
  virtual void CancelThrow() = 0;
  virtual void EnableView(bool isActivate) = 0;
  // Needs an index below ThrowableCount.
  virtual std::string GetThrowName(int id) const = 0;
};

class ThrowComponentBase;

// One state of the throw machine.
class ThrowStateBase {
 public:
  explicit ThrowStateBase(ThrowComponentBase& throwStates) : ThrowStates(throwStates) {}
  virtual ~ThrowStateBase() = default;
  virtual void Enter() {}
  virtual void Exit() {}

 protected:
  // A handler removed while its event runs may still be called once: it acts only while its
  // state is current.
  bool IsCurrent() const;
  ThrowComponentBase& ThrowStates;
};

// The grenade throw machine on a character, over the kit's thrower: waiting for the button,
// aiming, waiting for the throw to finish, interrupted, disabled. The shooter and melee
// variants add what equipping a weapon does.
class ThrowComponentBase : public platform::Behaviour, public IThrowStates {
 public:
  platform::Ref<Pelorn::Throw::qThrowManager> _throwManager;
  platform::Ref<ThrowButton> _throwButton;
  platform::Ref<Pelorn::qCharacterController::qThirdPersonController> _thirdPersonController;

  ThrowComponentBase();
  ~ThrowComponentBase() override;

  // Builds the states and starts disabled; the player member calls it once.
  void Initialize();

  platform::reactive::Observable<platform::reactive::Unit> OnThrow() const override { return _onThrow.AsObservable(); }
  bool IsDisabledThrow() const override { return _isDisabledThrow; }
  void SetIsDisabledThrow(bool value) override { _isDisabledThrow = value; }
  void ActivateWeapon(bool) override {}
  void SetThrow(int index) override;
  void EnableThrow() override;
  void DisableThrow() override;
  void CancelThrow() override;
  void EnableView(bool isActivate) override;
  std::string GetThrowName(int id) const override;
  virtual void SetIcon(const std::string& sprite);
  // How many throwables the kit thrower holds; valid indexes are 0 up to this, exclusive.
  virtual int ThrowableCount() const;

  // Only the five states exist; another type is a programming fault and throws.
  template <typename T>
  void ChangeState() {
    ChangeState(*_states.at(typeid(T)));
  }
  template <typename T>
  bool IsIn() const {
    return _currentState && _currentState == FindState(typeid(T));
  }
  const ThrowStateBase* CurrentState() const { return _currentState; }
  // Fires OnThrow (the disabled state's callback).
  void FireOnThrow() { _onThrow.Execute(); }

  void OnDestroy() override;

 protected:
  virtual void OnInitialize() {}
  // The current state is set before it is entered, so a change made inside Enter holds.
  void ChangeState(ThrowStateBase& next);

 private:
  const ThrowStateBase* FindState(std::type_index type) const;
  void Unhook();

  bool _isDisabledThrow = false;
  platform::reactive::ReactiveCommand<> _onThrow;
  std::map<std::type_index, std::unique_ptr<ThrowStateBase>> _states;
  ThrowStateBase* _currentState = nullptr;
  platform::reactive::EventToken _damageToken{};
};

}  // namespace Kordel::Script::Core::Throw
