/*
 * Turns a player's contact with a pickup into a single collection and later removes the object.
 * OnTriggerEnter filters contacts, sets the collected flag and calls the virtual Collect, where
 * derived pickups add their reward around BaseCollect. Dispose reads that flag to choose between
 * the collect effect and immediate removal. Both ways of ending clear the pickup's subscriptions
 * first.
 */
#include "characters/collectables/base_collectible_item.h"

#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Collectables {

void BaseCollectibleItem::SetData(int id, const std::string& dataName, Data::ProgressCollectableItemType type) {
  _id = id;
  _dataName = dataName;
  _type = type;
}

void BaseCollectibleItem::OnTriggerEnter(platform::physics::Collider& other) {
  if (_onCollected) return;
  auto& go = other.GetGameObject();
  if (!go.CompareTag("Player")) return;
  auto* member = go.GetComponent<IGameMember>();
  if (!member || !member->IsPlayer()) return;
  // Set before Collect, so a contact raised while the listeners run is refused as well.
  _onCollected = true;
  Collect(*member);
}

void BaseCollectibleItem::Collect(IGameMember& gameMember) { BaseCollect(gameMember); }

void BaseCollectibleItem::BaseCollect(IGameMember& gameMember) {
  OnMemberCollectItem.Execute(&gameMember);
  OnItemCollected.Execute(this);
  _onProgressItemCollected.Execute(this);
}

void BaseCollectibleItem::Dispose() {
  CompositeDisposable.Clear();
  auto* collect = _collectParticle.Get();
  if (!collect || !_onCollected) {
    platform::Object::Destroy(GetGameObject());
    return;
  }
  if (auto* idle = _idleParticle.Get()) idle->GetGameObject().SetActive(false);
  collect->GetGameObject().SetActive(true);
  collect->Stop(true, platform::render::ParticleSystemStopBehavior::StopEmittingAndClear);
  collect->Play();
  // The delay leaves time for one run of the effect: with a duration of 1.5 the object goes 1.5
  // seconds later.
  platform::Object::Destroy(GetGameObject(), collect->main.duration);
}

void BaseCollectibleItem::DisposeNoAnim() {
  CompositeDisposable.Clear();
  platform::Object::Destroy(GetGameObject());
}

}  // namespace Kordel::Script::Core::Collectables
