#pragma once

#include <memory>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/persistent_event.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/reactive/event.h"

namespace Pelorn::Throw {

// Events the throw animations send to the manager.
enum class ThrowAnimatorEventType { EnableAiming = 1, CancelAiming = 2, StartLaunch = 3, FinishLaunch = 4 };

class qThrowManagerBase : public platform::Behaviour {
 public:
  // Every throw ends with both, cancelled or not.
  platform::reactive::Event<> FinishThrow;
  platform::PersistentEvent<> onFinishThrow;
  platform::reactive::Event<platform::GameObject&> onThrow;
  // Each time aiming becomes possible.
  platform::reactive::Event<> onEnableAim;

  virtual bool ThrowConditions() const = 0;
  virtual void EnterThrowMode() = 0;
  // Leaves throw mode at once; always raises the finish events, even when idle, so a throw
  // state waiting for them never hangs.
  virtual void CancelThrow() = 0;
};

// The grenade thrower: picks a throwable, aims, and launches it on the throw input.
class qThrowManager : public qThrowManagerBase {
 public:
  std::vector<platform::AssetRef<platform::Template>> Throwables;
  platform::Ref<platform::Transform> throwStartPoint;
  float throwForce = 12;
  float throwUpAngle = 20;  // degrees above the forward axis
  // Set by the input while the throw button is held.
  bool pressThrowInput = false;

  void Update() override;

  // Ignored outside the list.
  void SelectThrowable(int index);
  int CurrentThrowableIndex() const { return _current; }
  bool ThrowConditions() const override;
  void EnterThrowMode() override;
  void CancelThrow() override;
  void OnThrowAnimatorEvent(ThrowAnimatorEventType type);

  bool inThrowMode() const { return _inThrowMode; }
  bool isAiming() const { return _isAiming; }
  bool isThrowing() const { return _isThrowing; }

 private:
  void Launch();
  void EndThrow();
  int _current = 0;
  bool _inThrowMode = false;
  bool _isAiming = false;
  bool _isThrowing = false;
};

}  // namespace Pelorn::Throw
