#include "platform/engine/scene.h"

#include <algorithm>

namespace platform {

void Scene::RemoveRoot(GameObject* root) {
  // Look outward from the last removal: roots mostly go in order.
  const std::size_t n = roots_.size();
  const std::size_t from = std::min(lastRemoved_, n);
  for (std::size_t d = 0; d <= n; ++d) {
    for (std::size_t at : {from + d, from - d}) {
      if (at < n && roots_[at] == root) {
        roots_[at] = nullptr;
        ++holes_;
        lastRemoved_ = at;
        return;
      }
    }
    if (from + d >= n && d >= from) return;
  }
}

std::vector<GameObject*>& Scene::Roots() const {
  if (holes_ > 0) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), nullptr), roots_.end());
    holes_ = 0;
    lastRemoved_ = 0;
  }
  return roots_;
}

}  // namespace platform
