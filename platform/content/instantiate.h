#pragma once

// Copies of templates and of live objects. The copy gets new ids, references inside the
// copied tree point into the copy, references out of it stay. Inside the call the copy is
// made with hooks suspended, the instantiate hook runs (the dependency layer injects there),
// then Awake and OnEnable run for the active parts; Start comes at the next start point.

#include <functional>
#include <memory>
#include <optional>

#include "platform/content/asset.h"
#include "platform/engine/game_object.h"
#include "platform/core/math.h"
#include "platform/engine/object.h"

namespace platform {

using ObjectHook = std::function<void(GameObject&)>;
// Process-wide; runs on every copy before its hooks. Empty by default.
void SetInstantiateHook(ObjectHook hook);
const ObjectHook& GetInstantiateHook();

struct InstantiateParams {
  Transform* parent = nullptr;
  std::optional<Vector3> position;  // world
  std::optional<Quaternion> rotation;  // world
  // With a parent: keep the source's world pose (true) or its local values (false).
  bool keepWorldPose = true;
  // Runs after the process-wide hook, before the lifecycle (a scope's own injection).
  ObjectHook beforeLifecycle;
};

Ref<GameObject> InstantiateTemplate(const Template& source, const InstantiateParams& params);
// `find`, when given, is an object or component of the original tree; `counterpart` gets its copy.
Ref<GameObject> InstantiateCopy(GameObject& original, const InstantiateParams& params, Object* find = nullptr,
                                Object** counterpart = nullptr);

inline Ref<GameObject> Instantiate(const Template& source, Transform* parent = nullptr, bool keepWorldPose = true) {
  return InstantiateTemplate(source, {parent, std::nullopt, std::nullopt, keepWorldPose, {}});
}
inline Ref<GameObject> Instantiate(const Template& source, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr) {
  return InstantiateTemplate(source, {parent, position, rotation, true, {}});
}
inline Ref<GameObject> Instantiate(GameObject& original, Transform* parent = nullptr, bool keepWorldPose = true) {
  return InstantiateCopy(original, {parent, std::nullopt, std::nullopt, keepWorldPose, {}});
}
inline Ref<GameObject> Instantiate(GameObject& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr) {
  return InstantiateCopy(original, {parent, position, rotation, true, {}});
}

// A component's whole object is copied; the result is the copy's counterpart component.
template <typename T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(T& original, const InstantiateParams& params) {
  Object* counterpart = nullptr;
  InstantiateCopy(original.GetGameObject(), params, &original, &counterpart);
  return Ref<T>(dynamic_cast<T*>(counterpart));
}
template <typename T>
  requires std::is_base_of_v<Component, T>
Ref<T> Instantiate(T& original, Transform* parent = nullptr, bool keepWorldPose = true) {
  return Instantiate(original, InstantiateParams{parent, std::nullopt, std::nullopt, keepWorldPose, {}});
}

// A template whose root carries T: the copy's T, or empty (the copy stays) when it has none.
template <typename T>
Ref<T> InstantiateAs(const Template& source, const InstantiateParams& params = {}) {
  Ref<GameObject> root = InstantiateTemplate(source, params);
  if (!root) return {};
  return Ref<T>(root->GetComponent<T>());
}

}  // namespace platform
