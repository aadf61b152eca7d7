#pragma once

#include <string>

#include "characters/collectables/base_collectible_item.h"
#include "climb/progress_items/progress_collectable_item.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::Ascendo::ProgressItems {

// A map's view of one of the characters' pickups: the progress-item manager puts it beside a
// spawned pickup and tracks the pickup through it.
class CollectibleItemProgress final : public platform::Behaviour, public IProgressCollectableItem {
 public:
  void Bind(Collectables::BaseCollectibleItem& item);

  void SetData(int id, const std::string& savedId, ProgressCollectableItemType type) override;
  int Id() const override;
  const std::string& SavedId() const override;
  ProgressCollectableItemType Type() const override;
  int Value() const override;
  platform::reactive::ReactiveCommand<IProgressCollectableItem*>& OnItemCollected() override { return _onItemCollected; }
  void Dispose() override;
  void DisposeNoAnim() override;
  void OnDestroy() override { _subscription.Dispose(); }

 private:
  platform::Ref<Collectables::BaseCollectibleItem> _item;
  platform::reactive::ReactiveCommand<IProgressCollectableItem*> _onItemCollected;
  platform::reactive::Disposable _subscription;
  std::string _noId;
};

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems
