/*
 * Defines the named object that owns an ordered list of components and answers typed lookups over
 * it. Objects are made through static factories, which guarantee a transform as the first
 * component. Lookups on one object, up the parents or down the children all go through the same
 * cast, so they agree on skipping destroyed components. Tree links live in the transforms, and the
 * searches walk those.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform {

class Scene;

class GameObject final : public Object {
 public:
  // A new object under parent, or at the root of the scene receiving new objects (the active
  // scene unless a scene is being built).
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  // Lets the object start with a specialised transform, since the transform is fixed at creation
  // and stored first.
  template <typename TTransform>
  static GameObject& CreateWith(std::string name, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWithTransform(std::move(name), parent, std::make_unique<TTransform>());
  }
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  bool IsStatic() const { return isStatic_; }
  void SetStatic(bool value) { isStatic_ = value; }
  std::string ToString() const override;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Dereferences without a check, relying on the factories having set the pointer.
  Transform& GetTransform() const { return *transform_; }
  Scene* GetScene() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // The concrete type is known only here, so its frame hooks are noted before Attach hands the
    // component to the engine as a plain Component.
    component->SetFrameHooks(FrameHooksOf<T>());
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // The static type is lost on this path, so no hooks are noted and the component keeps its own
  // default for them.
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <typename T>
  T* GetComponent() const {
    // The first match in component order wins, and a derived type counts as a match for its base.
    for (const auto& c : components_)
      if (auto* t = Cast<T>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <typename T>
  T& GetOrAddComponent() {
    // An existing component of a derived type is enough; a new one is made only when nothing
    // matches.
    if (auto* t = GetComponent<T>()) return *t;
    return AddComponent<T>();
  }
  // Self first, then up the parents.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      // Skips this object but keeps climbing: an object switched off itself can still find a
      // component on its active parent.
      if (!includeInactive && !go.ActiveInHierarchy()) continue;
      if (auto* found = go.GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // Pre-order: self, then children depth first.
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(*this, includeInactive, out);
    return out;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Collects the whole subtree before taking the first match, so it costs as much as the plural
    // form.
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

  // In component order; the transform is first.
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Pre-order walk of this object and its descendants.
  template <typename F>
  void ForEachInHierarchy(F&& visit) {
    // Runs before the children are read, so children that the visitor adds to this object are
    // walked as well. The same callable is passed down by reference and may keep state across the
    // walk.
    visit(*this);
    for (Transform* child : transform_->Children()) child->GetGameObject().ForEachInHierarchy(visit);
  }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(std::string name);
  static GameObject& CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  Component& Attach(std::unique_ptr<Component> component);
  void RemoveComponent(Component* component);

  template <typename T>
  static T* Cast(Component* c) {
    // A component can be torn down while its slot is still in the list, so it is filtered out here
    // for every lookup.
    return c->IsDestroyed() ? nullptr : ComponentCast<T>(c);
  }
  template <typename T>
  static void CollectInChildren(const GameObject& go, bool includeInactive, std::vector<T*>& out) {
    // Nothing below an inactive object can be active in the hierarchy, so the whole branch is
    // dropped.
    if (!includeInactive && !go.ActiveInHierarchy()) return;
    for (const auto& c : go.components_)
      if (auto* t = Cast<T>(c.get())) out.push_back(t);
    for (Transform* child : go.transform_->Children()) CollectInChildren<T>(child->GetGameObject(), includeInactive, out);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool isStatic_ = false;
  bool activeSelf_ = true;
  // Cached result of the object's own flag and those of its ancestors, so reading it needs no walk
  // up the tree.
  bool activeInHierarchy_ = true;
  Scene* scene_ = nullptr;  // for roots; children follow their root
  // Points into components_, which owns the transform.
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// These forwarders are defined here because they need the complete GameObject type.
template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace platform
