#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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
struct RoutineState;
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
  // Frame hooks. The base ones do nothing, so an override may call them. The engine calls only
  // the hooks a class declares (FrameHooksOf, read when the component is made from its type),
  // so a component without them costs nothing per frame.
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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

 public:
  static constexpr unsigned kFixedUpdateBit = 1, kUpdateBit = 2, kLateUpdateBit = 4;
  static constexpr unsigned kAllFrameHooks = kFixedUpdateBit | kUpdateBit | kLateUpdateBit;
  // The frame hooks the engine calls: all of them unless the component was made from its type.
  unsigned FrameHooks() const { return frameHooks_; }
  // Before the component is attached; later changes have no effect.
  void SetFrameHooks(unsigned hooks) { frameHooks_ = hooks; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  unsigned frameHooks_ = kAllFrameHooks;
  bool awakened_ = false;
  bool enabledDelivered_ = false;  // OnEnable delivered without its OnDisable yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyDelivered_ = false;
  // Running routines hosted here, in start order, so stopping them does not walk every routine.
  std::vector<RoutineState*> routines_;
  // Where the component sits in the engine's fixed, update and late hook lists (or kNoSlot).
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  std::uint32_t hookSlots_[3] = {kNoSlot, kNoSlot, kNoSlot};
  std::vector<RoutineHandle> calls_;
  std::unique_ptr<reactive::CompositeDisposable> lifetime_;
};

namespace detail {
// Name lookup from T finds the base's hook when no class between T and Component declares one.
template <typename T>
concept InheritsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <typename T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <typename T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
}  // namespace detail

// The frame hooks a component class declares, itself or through a base between it and
// Component. A class whose lookup is unclear (an ambiguous or hidden hook) gets them all.
template <typename T>
constexpr unsigned FrameHooksOf() {
  return (detail::InheritsFixedUpdate<T> ? 0u : Component::kFixedUpdateBit) |
         (detail::InheritsUpdate<T> ? 0u : Component::kUpdateBit) |
         (detail::InheritsLateUpdate<T> ? 0u : Component::kLateUpdateBit);
}

// A component that can be switched on and off.
class Behaviour : public Component {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled);

 private:
  bool enabled_ = true;
};

}  // namespace platform
