/*
 * Finds or creates the shared container on demand and keeps a reference to it, so later calls skip
 * the search.
 */
#include "characters/kit/q_object_container.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

platform::Ref<qObjectContainer>& qObjectContainer::Cached() {
  static platform::Ref<qObjectContainer> cached;
  return cached;
}

platform::Transform& qObjectContainer::root() {
  auto& cached = Cached();
  if (!cached) {
    qObjectContainer* found = platform::Engine::Current().FindFirstObjectOfType<qObjectContainer>(true);
    if (!found) found = &platform::GameObject::Create(kObjectName).AddComponent<qObjectContainer>();
    cached.Reset(found);
  }
  return cached->GetTransform();
}

void qObjectContainer::Reset() {
  auto& t = root();
  // Detached before it is placed, so no former parent can carry it away from the origin. Objects
  // still under the container move with it.
  t.SetParent(nullptr, true);
  t.SetPositionAndRotation(platform::Vector3::Zero(), platform::Quaternion::Identity());
}
