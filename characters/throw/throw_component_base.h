#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::Core::Throw {

// The grenade throw machine as abilities and pickups drive it.
class IThrowStates {
 public:
  virtual ~IThrowStates() = default;
  // Every time a throw cycle ends in the disabled state.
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

// The throw machine component on a character (shooter and melee variants derive from it).
class ThrowComponentBase : public platform::Behaviour, public IThrowStates {
 public:
  virtual void SetIcon(const std::string& sprite) = 0;
  // How many throwables the kit thrower holds; valid indexes are 0 up to this, exclusive.
  virtual int ThrowableCount() const = 0;
};

}  // namespace Kordel::Script::Core::Throw
