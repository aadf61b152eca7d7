#pragma once

#include <string>

#include "foundation/account/account_data.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Core::Collectables {

// What the climb's progress-item manager needs of a pickup placed on a map. The pickups
// implement it; the manager finds it on the spawned object.
class IProgressCollectableItem {
 public:
  virtual ~IProgressCollectableItem() = default;
  // The numeric id (1-based spawn index), the saved id and the kind.
  virtual void SetData(int id, const std::string& savedId, Data::ProgressCollectableItemType type) = 0;
  virtual int Id() const = 0;
  virtual const std::string& SavedId() const = 0;
  virtual Data::ProgressCollectableItemType Type() const = 0;
  // What a left-behind coin is worth when it is taken for the player.
  virtual int Value() const = 0;
  // Raised by the item's collect step, before it credits anything.
  virtual platform::reactive::ReactiveCommand<IProgressCollectableItem*>& OnProgressItemCollected() = 0;
  // Plays the collect effect, then destroys the item.
  virtual void Dispose() = 0;
  // Destroys the item at once, without an effect.
  virtual void DisposeNoAnim() = 0;
};

}  // namespace Kordel::Script::Core::Collectables
