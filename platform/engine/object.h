#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/type_name.h"

namespace platform {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Lifeline {
  Object* target = nullptr;
  bool pendingDestroy = false;
};

class StaleRefError : public std::logic_error {
 public:
  explicit StaleRefError(const std::string& typeName)
      : std::logic_error("Stale reference to a destroyed or missing " + typeName) {}
};

// Base of game objects and components: an instance id that rises in creation order, and
// the lifeline that weak handles watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t InstanceId() const { return instanceId_; }
  bool IsPendingDestroy() const { return lifeline_->pendingDestroy; }
  bool IsDestroyed() const { return lifeline_->target == nullptr; }
  const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline_; }

  // The registered short type name ("PauseOverlay").
  const std::string& TypeName() const { return TypeNames::Of(typeid(*this)).shortName; }
  // "<TypeName> (<object name>)" for logs.
  virtual std::string ToString() const;

  // Deferred to the end of the frame; the delay runs on game time. Repeated calls are harmless.
  static void Destroy(Object* target, float delaySeconds = 0.0f);
  static void Destroy(Object& target, float delaySeconds = 0.0f) { Destroy(&target, delaySeconds); }
  // Everything Destroy does, at once.
  static void DestroyNow(Object* target);
  static void DestroyNow(Object& target) { DestroyNow(&target); }

 protected:
  void KillLifeline() { lifeline_->target = nullptr; }

 private:
  friend class Engine;
  std::uint64_t instanceId_;
  std::shared_ptr<Lifeline> lifeline_;
};

// A weak handle: reads empty once its target is destroyed. T may be a class derived from
// Object or an interface implemented by one.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    // Convert only a live pointer: a base adjustment may read the target's vtable.
    if (other) {
      life_ = other.GetLifelineShared();
      ptr_ = other.Raw();
    }
  }

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_.reset();
    if (!target) return;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = static_cast<const Object*>(target);
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    if (!object || object->IsDestroyed()) {
      ptr_ = nullptr;
      return;
    }
    life_ = object->GetLifeline();
  }

  bool IsAlive() const { return ptr_ && life_ && life_->target; }
  explicit operator bool() const { return IsAlive(); }
  // Null once the target is gone.
  T* Get() const { return IsAlive() ? ptr_ : nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  bool IsPendingDestroy() const { return IsAlive() && life_->pendingDestroy; }

  template <typename U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // Same target (both empty counts as the same).
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  // For conversions between handle types.
  T* Raw() const { return ptr_; }
  const std::shared_ptr<Lifeline>& GetLifelineShared() const { return life_; }

 private:
  T& Checked() const {
    if (!IsAlive()) throw StaleRefError(TypeNames::Of<T>().shortName);
    return *ptr_;
  }
  std::shared_ptr<Lifeline> life_;
  T* ptr_ = nullptr;
};

// Whether a type is a weak handle, and to what.
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

}  // namespace platform
