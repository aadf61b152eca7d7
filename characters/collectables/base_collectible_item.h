#pragma once

#include <string>

#include "characters/collectables/collectable_configs.h"
#include "characters/collectables/i_progress_collectable_item.h"
#include "characters/game_member/i_game_member.h"
#include "foundation/account/account_data.h"
#include "foundation/utility/generic_service.h"
#include "platform/content/asset.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/render/particle_system.h"

namespace platform::physics {
class Collider;
}

namespace Kordel::Script::Core::Collectables {

// A pickup the player collects by walking into it; bots pass through. Collection is final.
class BaseCollectibleItem : public Utility::GenericServiceItem, public IProgressCollectableItem {
 public:
  using IGameMember = GameMember::Interface::IGameMember;

  platform::AssetRef<CollectibleItemConfig> _collectibleItemConfig;
  platform::Ref<platform::render::ParticleSystem> _idleParticle;
  platform::Ref<platform::render::ParticleSystem> _collectParticle;

  platform::reactive::ReactiveCommand<IGameMember*> OnMemberCollectItem;
  platform::reactive::ReactiveCommand<BaseCollectibleItem*> OnItemCollected;
  // Subscriptions tied to this pickup (spawners put theirs here); cleared when it is disposed.
  platform::reactive::CompositeDisposable CompositeDisposable;

  void SetData(int id, const std::string& dataName, Data::ProgressCollectableItemType type) override;
  int Id() const override { return _id; }
  const std::string& DataName() const { return _dataName; }
  const std::string& SavedId() const override { return _dataName; }
  Data::ProgressCollectableItemType Type() const override { return _type; }
  int Value() const override { return _collectibleItemConfig ? _collectibleItemConfig->Value() : 0; }
  bool IsCollected() const { return _onCollected; }
  // Raised right after OnItemCollected.
  platform::reactive::ReactiveCommand<IProgressCollectableItem*>& OnProgressItemCollected() override {
    return _onProgressItemCollected;
  }

  void OnTriggerEnter(platform::physics::Collider& other) override;
  // Ends the pickup with its collect effect.
  void Dispose() override;
  // Ends it at once, without effect.
  void DisposeNoAnim() override;
  virtual void Collect(IGameMember& gameMember);

 protected:
  // Both collection events: the member first, then the item.
  void BaseCollect(IGameMember& gameMember);

  bool _onCollected = false;
  int _id = 0;
  std::string _dataName;
  Data::ProgressCollectableItemType _type = Data::ProgressCollectableItemType::Star;
  platform::reactive::ReactiveCommand<IProgressCollectableItem*> _onProgressItemCollected;
};

}  // namespace Kordel::Script::Core::Collectables
