/*
 * Tells the content type registry about the map-lock types: the conditions, the aggregations, the
 * chain that joins them, the installer and the portal trigger. A chain holds entries, which pair a
 * condition with a role, and an aggregation. The strings are the names content is matched by, so
 * changing one breaks the documents that use it.
 */
#include "meta/map_lock/map_lock_types.h"

#include "meta/map_lock/lock_conditions.h"
#include "meta/map_lock/map_lock_system_installer.h"
#include "meta/map_lock/map_transition_trigger.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Meta {

void RegisterMapLockTypes() {
  // The static initialiser runs the lambda on the first call and later calls skip it. If a
  // registration throws, the static stays unset and the next call starts again from the top.
  static const bool once = [] {
    using platform::TypeRegistry;
    // LockConditionRole may already be in the registry when this runs, so it is added only when
    // Find comes back empty.
    if (!TypeRegistry::Find<LockConditionRole>())
      TypeRegistry::Enum<LockConditionRole>("_Kordel.Script.Meta.LockConditionRole")
          .Value("None", LockConditionRole::None)
          .Value("Display", LockConditionRole::Display)
          .Value("Action", LockConditionRole::Action)
          .Value("Both", LockConditionRole::Both);
    TypeRegistry::Asset<LockCondition>("_Kordel.Script.Meta.LockCondition");
    TypeRegistry::Asset<TimerLockCondition>("_Kordel.Script.Meta.TimerLockCondition")
        .Base<LockCondition>()
        .Field("TimerDurationSeconds", &TimerLockCondition::TimerDurationSeconds);
    TypeRegistry::Asset<RewardAdsLockCondition>("_Kordel.Script.Meta.RewardAdsLockCondition").Base<LockCondition>();
    TypeRegistry::Asset<LockAggregation>("_Kordel.Script.Meta.LockAggregation");
    TypeRegistry::Asset<AllLockedAggregation>("_Kordel.Script.Meta.AllLockedAggregation").Base<LockAggregation>();
    TypeRegistry::Asset<AnyLockedAggregation>("_Kordel.Script.Meta.AnyLockedAggregation").Base<LockAggregation>();
    TypeRegistry::Record<MapLockConditionEntry>("_Kordel.Script.Meta.MapLockConditionEntry")
        .Field("Condition", &MapLockConditionEntry::Condition)
        .Field("Role", &MapLockConditionEntry::Role);
    TypeRegistry::Asset<MapLockChain>("_Kordel.Script.Meta.MapLockChain")
        .Field("Entries", &MapLockChain::Entries)
        .Field("Aggregation", &MapLockChain::Aggregation);
    TypeRegistry::Component<Installers::MapLockSystemInstaller>("_Kordel.Script.Installers.MapLockSystemInstaller")
        .Field("_mapViewList", &Installers::MapLockSystemInstaller::_mapViewList);
    TypeRegistry::Component<MapTransitionTrigger>("_Kordel.Script.Meta.MapTransitionTrigger")
        .Base<Core::Ascendo::Triggers::Base::PlayerTriggerBase>();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Meta
