#pragma once

// Base of components that place copies of one item on a set of points.

#include <algorithm>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/content/instantiate.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/core/random.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Spawner::Base {

template <typename T>
class ItemSpawner : public platform::Behaviour {
  static_assert(std::is_base_of_v<platform::Component, T>, "spawned items are scene components");

 public:
  bool IsEmpty() const { return _items.empty(); }

  virtual void SpawnOnAllPoints() {
    if (!_itemTemplate) return;
    for (const auto& point : _points)
      if (point) SpawnOnPoint(*point, *_itemTemplate);
  }

  // A copy of `item` as a child of `point`, keeping the template's local pose.
  void SpawnOnPoint(platform::Transform& point, T& item) {
    platform::Ref<T> copy = platform::Instantiate(item, &point, /*keepWorldPose=*/false);
    if (!copy) return;
    OnItemSpawned(*copy);
    _items.push_back(copy);
    _itemOnPoints[copy.Get()] = platform::Ref<platform::Transform>(&point);
  }

  // Every item in spawn order: the hook first, then its object is destroyed.
  virtual void ClearItems() {
    const std::vector<platform::Ref<T>> items = _items;  // a hook may remove items as we go
    for (const auto& item : items) {
      if (!item) continue;
      OnItemDestroy(*item);
      if (item) platform::Object::Destroy(item->GetGameObject());
    }
    _items.clear();
    _itemOnPoints.clear();
  }

  // Forgets the item without destroying it (it was collected, say).
  void RemoveItem(T& item) {
    OnItemDestroy(item);
    std::erase_if(_items, [&item](const platform::Ref<T>& held) { return held.Get() == &item; });
    _itemOnPoints.erase(&item);
  }

  // An item at a random index from the engine's generator; empty when there are none.
  platform::Ref<T> GetRandomItem() const {
    if (_items.empty()) return {};
    return _items[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(_items.size())))];
  }

  const std::vector<platform::Ref<T>>& Items() const { return _items; }
  // The point an item was spawned on; empty for an item this spawner does not hold.
  platform::Ref<platform::Transform> PointOf(const T& item) const {
    auto it = _itemOnPoints.find(&item);
    return it == _itemOnPoints.end() ? platform::Ref<platform::Transform>() : it->second;
  }

  void SetItemTemplate(T* itemTemplate) { _itemTemplate = platform::Ref<T>(itemTemplate); }
  void SetPoints(std::vector<platform::Ref<platform::Transform>> points) { _points = std::move(points); }

  // Adds the authored fields to a derived spawner's registration.
  template <typename Registrar>
  static void RegisterFields(Registrar& registrar) {
    registrar.Field("_itemTemplate", &ItemSpawner::_itemTemplate).Field("_points", &ItemSpawner::_points);
  }

 protected:
  ItemSpawner() = default;
  virtual void OnItemSpawned(T& /*item*/) {}
  virtual void OnItemDestroy(T& /*item*/) {}

  platform::Ref<T> _itemTemplate;
  std::vector<platform::Ref<platform::Transform>> _points;
  std::vector<platform::Ref<T>> _items;
  std::map<const T*, platform::Ref<platform::Transform>> _itemOnPoints;
};

}  // namespace Kordel::Script::Spawner::Base
