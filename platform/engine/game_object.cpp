/*
 * Creates game objects and attaches components to them. The engine takes ownership of a new object
 * first, then the transform and the parent or scene are linked, and the lifecycle is synced last
 * so that hooks meet a fully linked object. Each object owns its components.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Components go in reverse order so the transform, first, goes last.
  while (!components_.empty()) components_.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& GameObject::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  Engine& engine = Engine::Current();
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject& go = *owned;
  // Ownership moves to the engine here; the reference go stays valid because the object itself
  // does not move.
  engine.Register(go, std::move(owned));
  Transform* t = transform.get();
  go.transform_ = t;
  t->gameObject_ = &go;
  go.components_.push_back(std::move(transform));
  engine.Register(*t);
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    // Starts from the parent's state, so a child made under an inactive parent is inactive too.
    go.activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
  } else {
    Scene& scene = engine.CreationScene();
    go.scene_ = &scene;
    scene.AddRoot(&go);
  }
  engine.SyncLifecycle(*t);
  return go;
}

std::string GameObject::ToString() const { return name_ + " (GameObject)"; }

Scene* GameObject::GetScene() const {
  // Only roots store a scene, so climb to the root first.
  const Transform* t = transform_;
  while (t->Parent()) t = t->Parent();
  return t->GetGameObject().scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().OnHierarchyActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // Set before syncing, because hooks may ask for their object.
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.Register(ref);
  engine.SyncLifecycle(ref);
  return ref;
}

void GameObject::RemoveComponent(Component* component) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
  // Erasing destroys the component; an unknown pointer changes nothing.
  if (it != components_.end()) components_.erase(it);
}

}  // namespace platform
