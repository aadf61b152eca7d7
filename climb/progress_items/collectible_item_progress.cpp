/*
 * Presents one pickup as a progress item by forwarding calls to it through a reference, and passes
 * its collected event on.
 */
#include "climb/progress_items/collectible_item_progress.h"

namespace Kordel::Script::Core::Ascendo::ProgressItems {

void CollectibleItemProgress::Bind(Collectables::BaseCollectibleItem& item) {
  _item = &item;
  _subscription = item.OnItemCollected.Subscribe([this](Collectables::BaseCollectibleItem*) {
    // Sends this wrapper instead of the pickup, because listeners know only the interface.
    _onItemCollected.Execute(this);
  });
}

void CollectibleItemProgress::SetData(int id, const std::string& savedId, ProgressCollectableItemType type) {
  if (auto* item = _item.Get()) item->SetData(id, savedId, type);
}

int CollectibleItemProgress::Id() const { return _item ? _item->Id() : 0; }

// Returns a reference, so the fallback must be a member that outlives the call.
const std::string& CollectibleItemProgress::SavedId() const { return _item ? _item->DataName() : _noId; }

// Without a pickup the type reads as Coin, with id and value 0.
ProgressCollectableItemType CollectibleItemProgress::Type() const {
  return _item ? _item->Type() : ProgressCollectableItemType::Coin;
}

int CollectibleItemProgress::Value() const { return _item ? _item->Value() : 0; }

void CollectibleItemProgress::Dispose() {
  if (auto* item = _item.Get()) item->Dispose();
}

void CollectibleItemProgress::DisposeNoAnim() {
  if (auto* item = _item.Get()) item->DisposeNoAnim();
}

}  // namespace Kordel::Script::Core::Ascendo::ProgressItems
