#pragma once

#include <vector>

#include "platform/core/log.h"
#include "platform/engine/object_pool.h"

namespace Kordel::Script::Core::Extensions {

class ObjectPoolExtensions {
 public:
  static constexpr const char* NullPoolError = "Object pool is null!";

  // Takes `count` elements (the pool makes those it lacks) and gives them all back in the order
  // taken, so that they wait ready. A pool at its maximum size destroys the extra ones.
  template <typename T>
  static void WarmUp(platform::ObjectPool<T>* pool, int count) {
    if (!pool) {
      platform::Log::Error(NullPoolError);
      return;
    }
    if (count <= 0) return;
    std::vector<T> taken;
    taken.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) taken.push_back(pool->Get());
    for (T& element : taken) pool->Release(std::move(element));
  }
  template <typename T>
  static void WarmUp(platform::ObjectPool<T>& pool, int count) {
    WarmUp(&pool, count);
  }
};

}  // namespace Kordel::Script::Core::Extensions
