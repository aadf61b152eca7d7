#pragma once

#include <list>
#include <memory>
#include <vector>

#include "characters/collectables/base_collectible_item.h"
#include "foundation/runtime/timer/tween_timer.h"
#include "foundation/spawner/item_spawner.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Collectables {

// Places one pickup on each of its points; a taken pickup is not replaced.
class CollectibleItemSpawner : public Spawner::Base::ItemSpawner<BaseCollectibleItem> {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  bool _spawnOnStart = false;
  // Whoever collected any of the spawner's pickups.
  platform::reactive::ReactiveCommand<IGameMember*> OnCollectItem;

  void Start() override;

 protected:
  void OnItemSpawned(BaseCollectibleItem& item) override;
  void OnItemDestroy(BaseCollectibleItem& item) override;
};

// Refills a point with a random pickup a fixed game time after its pickup was taken, with a
// placeholder on the point meanwhile.
class CollectibleItemSpawnerOnTime : public CollectibleItemSpawner {
 public:
  std::vector<platform::Ref<BaseCollectibleItem>> _collectibleItems;
  int _spawnTime = 10;
  platform::Ref<platform::GameObject> _emptyItem;

  void SpawnOnAllPoints() override;
  // Live pickups go without refill; pending refills are dropped with their placeholders.
  void ClearItems() override;
  std::size_t PendingRefillCount() const;

 protected:
  void OnItemDestroy(BaseCollectibleItem& item) override;
  void OnDestroy() override;

 private:
  struct Refill {
    Services::Timer::TweenTimer timer;
    platform::Ref<platform::GameObject> placeholder;
    bool done = false;
  };
  void SpawnRandomOn(platform::Transform& point);
  void DropRefills();

  platform::reactive::CompositeDisposable _compositeDisposable;
  std::list<Refill> _refills;
  bool _clearing = false;
};

}  // namespace Kordel::Script::Core::Collectables
