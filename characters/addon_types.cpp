#include "characters/addon_types.h"

#include "characters/abilities/ability_effect_visual.h"
#include "characters/carry/light_carry_manager.h"
#include "characters/collectables/collectable_items.h"
#include "characters/collectables/collectible_item_spawner.h"
#include "characters/throw/throw_component_base.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

namespace {

void RegisterCollectables() {
  using platform::TypeRegistry;
  using namespace Core::Collectables;
  using Utility::GenericServiceContainer;
  using Utility::GenericServiceItem;
  TypeRegistry::Asset<CollectibleItemConfig>("_Kordel.Script.Core.Collectables.CollectibleItemConfig")
      .Field("_value", &CollectibleItemConfig::_value)
      .Field("_icon", &CollectibleItemConfig::_icon);
  using Tutorial::TutorialTextConfig;
  TypeRegistry::Asset<TutorialTextConfig>("_Kordel.Script.Tutorial.TutorialTextConfig")
      .Field("_header", &TutorialTextConfig::_header)
      .Field("_tutorialText", &TutorialTextConfig::_tutorialText)
      .Field("_tutorialImage", &TutorialTextConfig::_tutorialImage);
  TypeRegistry::Component<GenericServiceContainer>("_Kordel.Script.Core.GenericServices.GenericServiceContainer")
      .Base<platform::Behaviour>();
  TypeRegistry::Component<GenericServiceItem>("_Kordel.Script.Core.GenericServices.GenericServiceItem")
      .Base<platform::Behaviour>();
  TypeRegistry::Component<BaseCollectibleItem>("_Kordel.Script.Core.Collectables.BaseCollectibleItem")
      .Base<GenericServiceItem>()
      .Field("_collectibleItemConfig", &BaseCollectibleItem::_collectibleItemConfig)
      .Field("_idleParticle", &BaseCollectibleItem::_idleParticle)
      .Field("_collectParticle", &BaseCollectibleItem::_collectParticle);
  TypeRegistry::Component<CoinCollectableItem>("_Kordel.Script.Core.Collectables.CoinCollectableItem")
      .Base<BaseCollectibleItem>();
  TypeRegistry::Component<StarCollectibleItem>("_Kordel.Script.Core.Collectables.StarCollectibleItem")
      .Base<BaseCollectibleItem>();
  TypeRegistry::Component<ChestCollectableItem>("_Kordel.Script.Core.Collectables.ChestCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_mapChestConfig", &ChestCollectableItem::_mapChestConfig);
  TypeRegistry::Component<TutorialCollectableItem>("_Kordel.Script.Core.Collectables.TutorialCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_tutorialTextConfig", &TutorialCollectableItem::_tutorialTextConfig);
  TypeRegistry::Component<HealingCollectableItem>("_Kordel.Script.Core.Collectables.HealingCollectableItem")
      .Base<BaseCollectibleItem>();
  TypeRegistry::Component<ThrowCollectableItem>("_Kordel.Script.Core.Collectables.ThrowCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_granadeId", &ThrowCollectableItem::_granadeId);
  TypeRegistry::Component<SpeedBoostCollectableItem>("_Kordel.Script.Core.Collectables.SpeedBoostCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_speedMultiplier", &SpeedBoostCollectableItem::_speedMultiplier)
      .Field("_duration", &SpeedBoostCollectableItem::_duration)
      .Field("_auraTemplate", &SpeedBoostCollectableItem::_auraTemplate);
  TypeRegistry::Component<RagdollShieldCollectableItem>(
      "_Kordel.Script.Core.Collectables.RagdollShieldCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_duration", &RagdollShieldCollectableItem::_duration)
      .Field("_auraTemplate", &RagdollShieldCollectableItem::_auraTemplate);

  auto spawner = TypeRegistry::Component<CollectibleItemSpawner>("_Kordel.Script.Core.Collectables.CollectibleItemSpawner");
  spawner.Base<platform::Behaviour>().Field("_spawnOnStart", &CollectibleItemSpawner::_spawnOnStart);
  CollectibleItemSpawner::RegisterFields(spawner);
  TypeRegistry::Component<CollectibleItemSpawnerOnTime>("_Kordel.Script.Core.Collectables.CollectibleItemSpawnerOnTime")
      .Base<CollectibleItemSpawner>()
      .Field("_collectibleItems", &CollectibleItemSpawnerOnTime::_collectibleItems)
      .Field("_spawnTime", &CollectibleItemSpawnerOnTime::_spawnTime)
      .Field("_emptyItem", &CollectibleItemSpawnerOnTime::_emptyItem);
}

void RegisterAbilitiesAndThrow() {
  using platform::TypeRegistry;
  using Core::Abilities::AbilityEffectVisual;
  TypeRegistry::Component<AbilityEffectVisual>("_Kordel.Script.Core.Abilities.AbilityEffectVisual")
      .Base<platform::Behaviour>()
      .Field("_particleSystems", &AbilityEffectVisual::_particleSystems);
  TypeRegistry::Interface<Core::Throw::ThrowComponentBase>("_Kordel.Script.Core.Throw.ThrowComponentBase")
      .Base<platform::Behaviour>();
}

void RegisterCarryAndTriggers() {
  using platform::TypeRegistry;
  using namespace Core::TriggerAnimations;
  TypeRegistry::Component<TriggerAnimation>("_Kordel.Script.Core.TriggerAnimations.TriggerAnimation")
      .Base<platform::Behaviour>();
  TypeRegistry::Component<EventTriggerAnimation>("_Kordel.Script.Core.TriggerAnimations.EventTriggerAnimation")
      .Base<TriggerAnimation>()
      .Field("_onActivate", &EventTriggerAnimation::_onActivate)
      .Field("_onDeactivate", &EventTriggerAnimation::_onDeactivate)
      .Field("_onReset", &EventTriggerAnimation::_onReset);

  using namespace Core::Carry;
  TypeRegistry::Record<CarryPointSettings>("_Kordel.Script.Core.Carry.CarryPointSettings")
      .Field("LocalPosition", &CarryPointSettings::LocalPosition)
      .Field("LocalEulerAngles", &CarryPointSettings::LocalEulerAngles);
  TypeRegistry::Component<CarryableItem>("_Kordel.Script.Core.Carry.CarryableItem")
      .Base<platform::Behaviour>()
      .Field("_positionOffset", &CarryableItem::_positionOffset)
      .Field("_rotationOffset", &CarryableItem::_rotationOffset)
      .Field("_scale", &CarryableItem::_scale);
  TypeRegistry::Component<LightCarryManager>("_Kordel.Script.Core.Carry.LightCarryManager")
      .Base<platform::Behaviour>()
      .Field("_carryPoint", &LightCarryManager::_carryPoint)
      .Field("_carryPointSettings", &LightCarryManager::_carryPointSettings)
      .Field("_carryAnimation", &LightCarryManager::_carryAnimation)
      .Field("_crossFadeDuration", &LightCarryManager::_crossFadeDuration);
  TypeRegistry::Interface<ItemCarryActionTrigger>("_Kordel.Script.Core.Carry.ItemCarryActionTrigger")
      .Base<EventTriggerAnimation>()
      .Field("PlayerManager", &ItemCarryActionTrigger::PlayerManager);
  TypeRegistry::Component<PickupItemTrigger>("_Kordel.Script.Core.Carry.PickupItemTrigger")
      .Base<ItemCarryActionTrigger>()
      .Field("_itemToCarry", &PickupItemTrigger::_itemToCarry);
  TypeRegistry::Component<ReleaseItemTrigger>("_Kordel.Script.Core.Carry.ReleaseItemTrigger")
      .Base<ItemCarryActionTrigger>();
}

}  // namespace

void RegisterCharacterAddOnTypes() {
  static const bool once = [] {
    RegisterCollectables();
    RegisterAbilitiesAndThrow();
    RegisterCarryAndTriggers();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
