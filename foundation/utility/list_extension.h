#pragma once

#include <stdexcept>
#include <vector>

#include "foundation/utility/enumerable_extensions.h"
#include "platform/core/random.h"

namespace Kordel::Script::Core::Extensions {

class ListExtension {
 public:
  // A new list holding the same elements in the same order (handles are shared, not cloned).
  template <typename T>
  static std::vector<T> CopyListLight(const std::vector<T>& list) {
    return list;
  }

  // An element at a random index from the engine's generator; the default value when empty.
  template <typename T>
  static T GetRandomItem(const std::vector<T>& items) {
    if (items.empty()) return T{};
    return items[RandomIndex(items.size())];
  }

  // Removes an element at a random index and hands it out; returns the list.
  // Throws std::out_of_range on an empty list.
  template <typename T>
  static std::vector<T>& GetRandomAndRemove(std::vector<T>& list, T& item) {
    item = GetRandomAndRemove(list);
    return list;
  }
  template <typename T>
  static T GetRandomAndRemove(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("GetRandomAndRemove: the list is empty");
    const std::size_t index = RandomIndex(list.size());
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  // Shuffles in place on the shared generator, so two shuffles in one frame differ.
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    EnumerableExtensions::ShuffleInPlace(list, EnumerableExtensions::Generator());
  }

 private:
  static std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(count)));
  }
};

}  // namespace Kordel::Script::Core::Extensions
