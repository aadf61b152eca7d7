#include "platform/engine/scene.h"

#include <algorithm>

namespace platform {

void Scene::RemoveRoot(GameObject* root) { roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end()); }

}  // namespace platform
