#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

// A container of root objects. Loading scenes from content files lives in the content layer;
// this is the object side of a scene.
class Scene {
 public:
  explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  bool IsPersistent() const { return persistent_; }

  // Ordered roots; the vector is a copy so callers may change the scene while walking it.
  std::vector<GameObject*> GetRootObjects() const { return Roots(); }
  int RootCount() const { return static_cast<int>(roots_.size() - holes_); }

  // First component of type T in the roots and their children (inactive included).
  template <typename T>
  T* FindFirst() const;

  // Data other layers attach to a scene (its dependency scope, render settings), one per type.
  template <typename T>
  T* Attachment() const {
    auto it = attachments_.find(std::type_index(typeid(T)));
    return it == attachments_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <typename T>
  void SetAttachment(std::shared_ptr<T> value) {
    attachments_[std::type_index(typeid(T))] = std::move(value);
  }

  // Called once when the scene is unloaded, after its objects are destroyed.
  void OnUnloaded(std::function<void()> callback) { unloaded_.push_back(std::move(callback)); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* root) { roots_.push_back(root); }
  void RemoveRoot(GameObject* root);
  // The roots without the holes that removals leave.
  std::vector<GameObject*>& Roots() const;

  std::string name_;
  int handle_;
  bool loaded_ = true;
  bool persistent_ = false;
  // A removed root leaves a hole until the next read, so that a scene's worth of removals in
  // order (an unload, a batch of destroys) stays linear.
  mutable std::vector<GameObject*> roots_;
  mutable std::size_t holes_ = 0;
  mutable std::size_t lastRemoved_ = 0;
  std::unordered_map<std::type_index, std::shared_ptr<void>> attachments_;
  std::vector<std::function<void()>> unloaded_;
};

}  // namespace platform

#include "platform/engine/game_object.h"

namespace platform {
template <typename T>
T* Scene::FindFirst() const {
  for (GameObject* root : Roots())
    if (auto* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}
}  // namespace platform
