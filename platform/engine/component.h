#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {
namespace reactive {
class CompositeDisposable;
}

class GameObject;
class Transform;
namespace physics {
class Collider;
struct Collision;
}  // namespace physics

// Base of everything attached to a game object. Hooks have empty defaults and are called by
// the engine in the fixed order of the frame; override the ones you need.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  const std::string& Name() const;
  std::string ToString() const override;

  // Plain components are always enabled; behaviours can be switched.
  virtual bool Enabled() const { return true; }
  bool IsActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // Unoverridden frame hooks drop the component from their phase after the first call.
  virtual void FixedUpdate() { notOverridden_ |= kFixedUpdateBit; }
  virtual void Update() { notOverridden_ |= kUpdateBit; }
  virtual void LateUpdate() { notOverridden_ |= kLateUpdateBit; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, after each simulation step.
  virtual void OnTriggerEnter(physics::Collider&) {}
  virtual void OnTriggerStay(physics::Collider&) {}
  virtual void OnTriggerExit(physics::Collider&) {}
  virtual void OnCollisionEnter(physics::Collision&) {}
  virtual void OnCollisionExit(physics::Collision&) {}

  // Application signals.
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

  virtual void OnRootMotion(Vector3, Quaternion) {}
  virtual void OnDebugGui() {}
  virtual void OnDebugDraw() {}

  // Routines hosted by this component.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  // Delayed and repeating calls on game time; they stop with the host like routines.
  // A first delay of 0 calls at once.
  RoutineHandle CallLater(std::function<void()> action, float delaySeconds);
  RoutineHandle CallRepeating(std::function<void()> action, float firstDelaySeconds, float periodSeconds);
  void CancelCalls();

  // Subscriptions bound to this component's life: disposed when it is destroyed.
  reactive::CompositeDisposable& LifetimeDisposables();

 protected:
  static constexpr unsigned kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  unsigned notOverridden_ = 0;
  bool awakened_ = false;
  bool enabledDelivered_ = false;  // OnEnable delivered without its OnDisable yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyDelivered_ = false;
  int routineCount_ = 0;
  std::vector<RoutineHandle> calls_;
  std::unique_ptr<reactive::CompositeDisposable> lifetime_;
};

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  bool enabled_ = true;
};

}  // namespace platform
