#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/random.h"

namespace Torvel::MiniGame::Garden {

class IGardenWeighted {
 public:
  virtual ~IGardenWeighted() = default;
  virtual float Chance() const = 0;
};

class GardenRandomUtils {
 public:
  // An item drawn by weight among those with a chance above 0; null when there is none. The
  // draw comes from the process-wide random service, so a seed replays it.
  template <typename Range>
  static auto GetRandomByChance(const Range& items) {
    using Item = std::remove_cvref_t<decltype(Deref(*std::begin(items)))>;
    std::vector<const Item*> kept;
    float sum = 0;
    for (const auto& each : items) {
      const Item& item = Deref(each);
      if (!(item.Chance() > 0)) continue;
      kept.push_back(&item);
      sum += item.Chance();
    }
    if (kept.empty()) return static_cast<const Item*>(nullptr);
    return PickBelow(kept, platform::Random::Range(0.0f, sum));
  }

  // The walk of the pick for a given draw r in [0, sum of chances].
  template <typename Item>
  static const Item* PickBelow(const std::vector<const Item*>& kept, float r) {
    float running = 0;
    for (const Item* item : kept) {
      running += item->Chance();
      if (running > r) return item;
    }
    return kept.back();
  }

 private:
  template <typename T>
  static const T& Deref(const T& item) requires(!std::is_pointer_v<T>) {
    return item;
  }
  template <typename T>
  static const T& Deref(T* item) {
    return *item;
  }
  template <typename T>
  static const T& Deref(const std::shared_ptr<T>& item) {
    return *item;
  }
};

}  // namespace Torvel::MiniGame::Garden
