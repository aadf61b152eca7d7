/*
 * Pickups that differ in what they hand over: currency, a screen, health, a throw or a timed
 * effect. Each overrides Collect to place its own reward before or after the shared collection
 * events, and that order decides what listeners see. Those that need the currency provider or the
 * panel manager name it in Services. Amounts and icons come from the base class's item config;
 * other settings are public fields here.
 */
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "characters/collectables/base_collectible_item.h"
#include "characters/collectables/collectable_panels.h"
#include "foundation/contracts/reward_source_type.h"

namespace Kordel::Script::Core::Collectables {

class CoinCollectableItem : public BaseCollectibleItem {
 public:
  std::vector<std::type_index> Services() const override;
  void Collect(IGameMember& gameMember) override;
};

class StarCollectibleItem : public BaseCollectibleItem {
 public:
  std::vector<std::type_index> Services() const override;
  void Collect(IGameMember& gameMember) override;
};

class ChestCollectableItem : public BaseCollectibleItem {
 public:
  // A chest rewards asset of the meta layer; the chest window reads it.
  platform::AssetRef<platform::ConfigAsset> _mapChestConfig;
  // The method has the same name as the enum and hides it inside this class, so the enum is
  // written with its namespace.
  Meta::RewardSystem::RewardSourceType RewardSourceType() const {
    return Meta::RewardSystem::RewardSourceType::CollectibleItem;
  }
  std::vector<std::type_index> Services() const override;
  void Collect(IGameMember& gameMember) override;
};

// Only the player reads tutorial notes; anyone else leaves the note untouched.
class TutorialCollectableItem : public BaseCollectibleItem {
 public:
  platform::AssetRef<Tutorial::TutorialTextConfig> _tutorialTextConfig;
  std::vector<std::type_index> Services() const override;
  void Collect(IGameMember& gameMember) override;
};

class HealingCollectableItem : public BaseCollectibleItem {
 public:
  void Collect(IGameMember& gameMember) override;
};

// Arms the member's throw machine with one grenade of the thrower's list.
class ThrowCollectableItem : public BaseCollectibleItem {
 public:
  // Zero-based: with two throwables in the thrower's list, 0 and 1 are accepted and 2 is refused.
  int _granadeId = 0;
  void Awake() override;
  void Collect(IGameMember& gameMember) override;
};

class SpeedBoostCollectableItem : public BaseCollectibleItem {
 public:
  // Handed to the effect as it stands; the config's Value plays no part in this pickup.
  float _speedMultiplier = 1.5f;
  float _duration = 5;
  platform::AssetRef<platform::Template> _auraTemplate;
  void Collect(IGameMember& gameMember) override;
};

class RagdollShieldCollectableItem : public BaseCollectibleItem {
 public:
  float _duration = 0;
  platform::AssetRef<platform::Template> _auraTemplate;
  void Collect(IGameMember& gameMember) override;
};

}  // namespace Kordel::Script::Core::Collectables
