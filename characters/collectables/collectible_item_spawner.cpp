/*
 * Keeps a set of points stocked with pickups. Every spawned item gets a collect handler that
 * removes the item first and then reports the collecting member. In the timed variant, the removal
 * hook also queues a refill holding a timer and an optional placeholder, and the timer's end
 * spawns a new random pickup on the same point. Clearing uses the same hook with a flag raised, so
 * nothing is queued.
 */
#include "characters/collectables/collectible_item_spawner.h"

#include "foundation/utility/list_extension.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Collectables {

void CollectibleItemSpawner::Start() {
  if (_spawnOnStart) SpawnOnAllPoints();
}

void CollectibleItemSpawner::OnItemSpawned(BaseCollectibleItem& item) {
  platform::Ref<BaseCollectibleItem> held(&item);
  // The subscription lives in the item's own disposables, and the handler goes through the held
  // reference, so an item already gone is skipped while the collection is still reported.
  item.CompositeDisposable.Add(item.OnMemberCollectItem.Subscribe([this, held](IGameMember* member) {
    if (auto* live = held.Get()) RemoveItem(*live);
    OnCollectItem.Execute(member);
  }));
}

void CollectibleItemSpawner::OnItemDestroy(BaseCollectibleItem& item) { item.Dispose(); }

void CollectibleItemSpawnerOnTime::SpawnOnAllPoints() {
  for (const auto& point : _points)
    if (point) SpawnRandomOn(*point);
}

void CollectibleItemSpawnerOnTime::SpawnRandomOn(platform::Transform& point) {
  auto itemTemplate = Extensions::ListExtension::GetRandomItem(_collectibleItems);
  if (auto* original = itemTemplate.Get()) SpawnOnPoint(point, *original);
}

void CollectibleItemSpawnerOnTime::OnItemDestroy(BaseCollectibleItem& item) {
  // The point is read before the item is disposed at the end, since the refill needs it
  // afterwards.
  auto point = PointOf(item);
  // Ended refills are dropped here, never inside their own timer's callback.
  _refills.remove_if([](const Refill& refill) { return refill.done; });
  if (!_clearing && point) {
    auto& refill = _refills.emplace_back();
    // List iterators stay valid while other entries come and go, so the callback can keep this
    // one.
    auto at = std::prev(_refills.end());
    if (auto* empty = _emptyItem.Get()) refill.placeholder = platform::Instantiate(*empty, point.Get(), false);
    _compositeDisposable.Add(refill.timer.OnTimerEnded.Subscribe([this, at, point](platform::reactive::Unit) {
      if (at->placeholder) platform::Object::Destroy(*at->placeholder);
      // Only marked, because the entry owns the timer that is running this callback.
      at->done = true;
      if (auto* live = point.Get()) SpawnRandomOn(*live);
    }));
    refill.timer.StartTimer(_spawnTime);
  }
  item.Dispose();
}

std::size_t CollectibleItemSpawnerOnTime::PendingRefillCount() const {
  std::size_t count = 0;
  // Finished entries stay listed until the next removal, so two waiting and one done count as 2.
  for (const auto& refill : _refills) count += refill.done ? 0 : 1;
  return count;
}

void CollectibleItemSpawnerOnTime::ClearItems() {
  _clearing = true;
  CollectibleItemSpawner::ClearItems();
  _clearing = false;
  DropRefills();
}

void CollectibleItemSpawnerOnTime::DropRefills() {
  // Subscriptions go first, so no timer can call back with an iterator to an erased entry.
  _compositeDisposable.Clear();
  for (auto& refill : _refills) {
    refill.timer.StopTimer();
    if (refill.placeholder) platform::Object::Destroy(*refill.placeholder);
  }
  _refills.clear();
}

void CollectibleItemSpawnerOnTime::OnDestroy() {
  _compositeDisposable.Clear();
  _refills.clear();
}

}  // namespace Kordel::Script::Core::Collectables
