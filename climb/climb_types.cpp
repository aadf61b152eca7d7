/*
 * Tells the type registry about the climb course's classes, giving them string names, bases and
 * the fields that are known by name. It all runs once, top to bottom, inside the initializer of a
 * static: the character and contract types come first, then the chains written out here, then five
 * registration functions kept with other climb modules. Climb bases are listed before the types
 * that name them, so a new chain belongs somewhere after its base's chain. The strings stand apart
 * from the C++ names and some differ from them, so one can't be worked out from the other.
 */
#include "climb/climb_types.h"

#include "characters/characters_types.h"
#include "climb/boosters/adv_boosters.h"
#include "climb/bots/ascendo_bots_manager.h"
#include "climb/bots/bots_types.h"
#include "climb/characters/climb_character_types.h"
#include "climb/catalogue/map_stage.h"
#include "climb/catalogue/overview_controller.h"
#include "climb/course/ascendo_challenge.h"
#include "climb/course/challenge_moving_platform.h"
#include "climb/signposts/signposts.h"
#include "climb/course/ascendo_location.h"
#include "climb/course/ascendo_trigger.h"
#include "climb/progress_items/progress_collectable_item_manager.h"
#include "climb/props/props_types.h"
#include "climb/session/ascendo_manager.h"
#include "climb/session/ascendo_session_installer.h"
#include "climb/triggers/climb_triggers.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "climb/triggers/complete_race_trigger.h"
#include "climb/triggers/player_trigger_base.h"
#include "climb/triggers/player_trigger_button.h"
#include "climb/variants/variants_types.h"
#include "platform/ui/selectable.h"
#include "climb/validation/map_check.h"
#include "foundation/contracts/contract_types.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

// May be called repeatedly: the first call registers, and later ones return without touching the
// registry. It reports nothing, so a caller can't tell which of the two happened.
void RegisterClimbTypes() {
  // A function-local static is initialised by the first call, and a second thread arriving
  // meanwhile waits for it to finish. Nothing called from the lambda may call RegisterClimbTypes
  // again, because re-entering an initialisation in progress is undefined behaviour. If a step
  // throws, the static stays uninitialised and the next call starts again from the top, repeating
  // the registrations that had already gone through.
  static const bool once = [] {
    using platform::Behaviour;
    using platform::TypeRegistry;
    // Keep this call and the next ahead of the chains, in line with the base-first order: whatever
    // they register is then known before the first climb class is named.
    RegisterCharactersTypes();
    Meta::RegisterMetaContractTypes();  // the catalogue's enumerations and records
    namespace A = Core::Ascendo;
    namespace Base = Core::Ascendo::Triggers::Base;
    namespace PI = Core::Ascendo::ProgressItems;

    // Interface is used here for types that others build on, Component for the concrete ones; no
    // type registered with Component is named as a base in this function.
    TypeRegistry::Interface<Base::PlayerTriggerBase>("_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerTriggerBase")
        .Base<Behaviour>();
    // A separate root from PlayerTriggerBase: both sit directly on Behaviour, so neither leads to
    // the other. Of the chains below, RagdollPlayerTrigger is the one built on it. Moving a
    // trigger from one root to the other means changing its C++ base and its Base call together.
    TypeRegistry::Interface<Base::GameMemberTriggerBase>(
        "_Kordel.Script.Core.Ascendo.Triggers.Base.GameMemberTriggerBase")
        .Base<Behaviour>();
    // With no Field calls, this names no settings of its own. A member added to the class isn't
    // picked up by itself; it needs a Field line here.
    TypeRegistry::Component<Base::PlayerEventTrigger>("_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerEventTrigger")
        .Base<Base::PlayerTriggerBase>();
    // Field pairs a string with a pointer to member. Renaming the member in the class breaks the
    // build at the pointer, but a mistyped string still compiles, so the quoted half has to be
    // checked by eye.
    TypeRegistry::Component<Base::TargetPointer>("_Kordel.Script.Core.Ascendo.Triggers.Base.TargetPointer")
        .Base<Behaviour>()
        .Field("_pointer", &Base::TargetPointer::_pointer)
        .Field("_button", &Base::TargetPointer::_button)
        .Field("_advObject", &Base::TargetPointer::_advObject)
        .Field("_overridesPanelList", &Base::TargetPointer::_overridesPanelList);
    // _targetPointer and _pointerTarget are two separate fields whose names differ in word order.
    // Strings aren't compared with the members beside them, so a mix-up would file each one under
    // the other's name.
    TypeRegistry::Component<Base::PlayerTriggerButton>("_Kordel.Script.Core.Ascendo.Triggers.Base.PlayerTriggerButton")
        .Base<Base::PlayerTriggerBase>()
        .Field("_targetPointer", &Base::PlayerTriggerButton::_targetPointer)
        .Field("_id", &Base::PlayerTriggerButton::_id)
        .Field("_pointerTarget", &Base::PlayerTriggerButton::_pointerTarget)
        .Field("_autoActivate", &Base::PlayerTriggerButton::_autoActivate)
        .Field("_animationDelay", &Base::PlayerTriggerButton::_animationDelay)
        .Field("_isAdvTarget", &Base::PlayerTriggerButton::_isAdvTarget);
    // The class lives outside the Ascendo namespaces, hence the full path in place of an alias. It
    // is registered on Behaviour directly, so code that goes by registered bases won't find it
    // among the PlayerTriggerBase types.
    TypeRegistry::Component<Core::Challenge::Trigger::CompleteRaceTrigger>(
        "_Kordel.Script.Core.Challenge.Trigger.CompleteRaceTrigger")
        .Base<Behaviour>();

    namespace T = Core::Ascendo::Triggers;
    // InterstitialTriggerService below has a _delayBeforeAds too. They are distinct members under
    // distinct types, so a change to one leaves the other as it was.
    TypeRegistry::Component<T::InterstitialTrigger>("_Kordel.Script.Core.Ascendo.Triggers.InterstitialTrigger")
        .Base<Base::PlayerTriggerBase>()
        .Field("_delayBeforeAds", &T::InterstitialTrigger::_delayBeforeAds);
    // The string has a TriggerServices segment that the C++ namespace lacks, and the services
    // built on this base follow the same pattern. A new service has to have the segment typed out
    // if its name is to match theirs.
    TypeRegistry::Interface<T::TriggerServiceBase>("_Kordel.Script.Core.Ascendo.Triggers.TriggerServices.TriggerServiceBase")
        .Base<Behaviour>();
    TypeRegistry::Component<T::InterstitialTriggerService>(
        "_Kordel.Script.Core.Ascendo.Triggers.TriggerServices.InterstitialTriggerService")
        .Base<T::TriggerServiceBase>()
        .Field("_delayBeforeAds", &T::InterstitialTriggerService::_delayBeforeAds);
    // Shares _jumpRopeLocation with ResetSavePointTriggerService further down, but also lists a
    // _point and an _id, which the reset service doesn't.
    TypeRegistry::Component<T::SetSavePointTriggerService>(
        "_Kordel.Script.Core.Ascendo.Triggers.TriggerServices.SetSavePointTriggerService")
        .Base<T::TriggerServiceBase>()
        .Field("_jumpRopeLocation", &T::SetSavePointTriggerService::_jumpRopeLocation)
        .Field("_point", &T::SetSavePointTriggerService::_point)
        .Field("_id", &T::SetSavePointTriggerService::_id);
    TypeRegistry::Component<T::ColliderDraw>("_Kordel.Script.Core.Ascendo.Triggers.ColliderDraw")
        .Base<Behaviour>()
        .Field("_collider", &T::ColliderDraw::_collider)
        .Field("_color", &T::ColliderDraw::_color)
        .Field("_drawGizmos", &T::ColliderDraw::_drawGizmos);
    // This sits on the player trigger side, while the services above sit on TriggerServiceBase;
    // the two families have only Behaviour in common.
    TypeRegistry::Component<T::ServiceNotifierTrigger>("_Kordel.Script.Core.Ascendo.Triggers.ServiceNotifierTrigger")
        .Base<Base::PlayerTriggerBase>()
        .Field("_triggerService", &T::ServiceNotifierTrigger::_triggerService);
    // The name leaves out the Triggers segment although the class is in that namespace. Building
    // the string from the namespace would give a different key.
    TypeRegistry::Component<T::PlayerSandboxTrigger>("_Kordel.Script.Core.Ascendo.PlayerSandboxTrigger")
        .Base<Base::PlayerTriggerBase>()
        .Field("_entered", &T::PlayerSandboxTrigger::_entered)
        .Field("_exited", &T::PlayerSandboxTrigger::_exited);
    TypeRegistry::Component<T::SetParentTrigger>("_Kordel.Script.Core.Ascendo.Triggers.SetParentTrigger")
        .Base<Base::PlayerTriggerBase>()
        .Field("_parent", &T::SetParentTrigger::_parent);
    TypeRegistry::Component<T::RagdollPlayerTrigger>("_Kordel.Script.Core.Ascendo.Triggers.RagdollPlayerTrigger")
        .Base<Base::GameMemberTriggerBase>()
        .Field("_forceMultiplier", &T::RagdollPlayerTrigger::_forceMultiplier)
        .Field("_useCustomImpulseDirection", &T::RagdollPlayerTrigger::_useCustomImpulseDirection)
        .Field("_customImpulseDirection", &T::RagdollPlayerTrigger::_customImpulseDirection)
        .Field("_impulseCooldown", &T::RagdollPlayerTrigger::_impulseCooldown);
    // Has a _forceMultiplier like RagdollPlayerTrigger, but a different base, so a change meant
    // for both has to be made in both chains.
    TypeRegistry::Component<T::CannonPlayerTrigger>("_Kordel.Script.Core.Ascendo.Triggers.CannonPlayerTrigger")
        .Base<Base::PlayerTriggerBase>()
        .Field("_forceMultiplier", &T::CannonPlayerTrigger::_forceMultiplier);
    // The word Trigger in a name doesn't settle the base: this type and RigidbodyChangeTrigger are
    // registered on Behaviour, not on one of the trigger bases.
    TypeRegistry::Component<T::DestroyObjectOnThrowableTrigger>(
        "_Kordel.Script.Core.Ascendo.Triggers.DestroyObjectOnThrowableTrigger")
        .Base<Behaviour>()
        .Field("_destroyedObject", &T::DestroyObjectOnThrowableTrigger::_destroyedObject)
        .Field("_activateObject", &T::DestroyObjectOnThrowableTrigger::_activateObject)
        .Field("_particleSystem", &T::DestroyObjectOnThrowableTrigger::_particleSystem);
    TypeRegistry::Component<T::RigidbodyChangeTrigger>("_Kordel.Script.Core.Ascendo.Triggers.RigidbodyChangeTrigger")
        .Base<Behaviour>()
        .Field("_rigidbody", &T::RigidbodyChangeTrigger::_rigidbody)
        .Field("_isKinematic", &T::RigidbodyChangeTrigger::_isKinematic)
        .Field("_destroyDelay", &T::RigidbodyChangeTrigger::_destroyDelay);

    TypeRegistry::Component<A::MapStageComponent>("_Kordel.Script.Core.Ascendo.MapStageComponent")
        .Base<Behaviour>()
        .Field("_stageNumber", &A::MapStageComponent::_stageNumber)
        .Field("_rewardsCount", &A::MapStageComponent::_rewardsCount);

    namespace Anim = Core::Ascendo::Animation;
    TypeRegistry::Component<Anim::TipBoardArrowAnimation>("_Kordel.Script.Core.Ascendo.Animation.TipBoardArrowAnimation")
        .Base<Behaviour>()
        .Field("_arrowRenderers", &Anim::TipBoardArrowAnimation::_arrowRenderers)
        .Field("_sphereRenderer", &Anim::TipBoardArrowAnimation::_sphereRenderer)
        .Field("_enableArrowMaterial", &Anim::TipBoardArrowAnimation::_enableArrowMaterial)
        .Field("_disableArrowMaterial", &Anim::TipBoardArrowAnimation::_disableArrowMaterial)
        .Field("_changeSpeed", &Anim::TipBoardArrowAnimation::_changeSpeed);
    // Records carry no Base call, unlike the components around them. Spelling is mixed within this
    // one: _boardTemplate has an underscore and the other four fields don't, and the strings copy
    // that exactly.
    TypeRegistry::Record<A::ArrowBoardDataProvider>("_Kordel.Script.Core.Ascendo.ArrowBoardDataProvider")
        .Field("_boardTemplate", &A::ArrowBoardDataProvider::_boardTemplate)
        .Field("BoardSpawnPoint", &A::ArrowBoardDataProvider::BoardSpawnPoint)
        .Field("Rotation", &A::ArrowBoardDataProvider::Rotation)
        .Field("RotationArrow", &A::ArrowBoardDataProvider::RotationArrow)
        .Field("NeedSpawn", &A::ArrowBoardDataProvider::NeedSpawn);
    TypeRegistry::Record<A::ProgressCollectableItemDroneData>("_Kordel.Script.Core.Ascendo.ProgressCollectableItemDroneData")
        .Field("ProgressCollectableItemType", &A::ProgressCollectableItemDroneData::ProgressCollectableItemType)
        .Field("ArrowSpawnPoint", &A::ProgressCollectableItemDroneData::ArrowSpawnPoint)
        .Field("ProgressCollectableItemTypeSpawnPointTransform",
               &A::ProgressCollectableItemDroneData::ProgressCollectableItemTypeSpawnPointTransform);
    // ProgressCollectableItemType is a key in the record above as well. A field name belongs to
    // the type that starts its chain, so the two don't collide.
    TypeRegistry::Record<A::ProgressCollectableItemTypeIconProvider>(
        "_Kordel.Script.Core.Ascendo.ProgressCollectableItemTypeIconProvider")
        .Field("ProgressCollectableItemType", &A::ProgressCollectableItemTypeIconProvider::ProgressCollectableItemType)
        .Field("Icon", &A::ProgressCollectableItemTypeIconProvider::Icon);
    TypeRegistry::Component<A::CheckPointDrone>("_Kordel.Script.Core.Ascendo.CheckPointDrone")
        .Base<Behaviour>()
        .Field("_iconsOnType", &A::CheckPointDrone::_iconsOnType);
    TypeRegistry::Component<A::ChallengeMovingPlatform>("_Kordel.Script.Core.Ascendo.ChallengeMovingPlatform")
        .Base<Behaviour>()
        .Field("_platform", &A::ChallengeMovingPlatform::_platform)
        .Field("_startTransform", &A::ChallengeMovingPlatform::_startTransform)
        .Field("_endTransform", &A::ChallengeMovingPlatform::_endTransform)
        .Field("_speed", &A::ChallengeMovingPlatform::_speed)
        .Field("_delay", &A::ChallengeMovingPlatform::_delay);

    // A third trigger root, apart from the player and game member ones. Obstacles, save points,
    // the disable-object trigger and teleport points name it as their base, so it has to stay
    // above all four.
    TypeRegistry::Interface<A::AscendoTriggerBase>("_Kordel.Script.Core.Ascendo.AscendoTriggerBase").Base<Behaviour>();
    TypeRegistry::Component<A::AscendoObstacle>("_Kordel.Script.Core.Ascendo.AscendoObstacle")
        .Base<A::AscendoTriggerBase>();
    // _chekpontRenderer is spelt alike in the string and in the class. Renaming the member alone
    // keeps the key, while editing the string changes the key, and anything written with the old
    // one stops matching.
    TypeRegistry::Component<A::AscendoSavePoint>("_Kordel.Script.Core.Ascendo.AscendoSavePoint")
        .Base<A::AscendoTriggerBase>()
        .Field("_teleportTransform", &A::AscendoSavePoint::_teleportTransform)
        .Field("_chekpontRenderer", &A::AscendoSavePoint::_chekpontRenderer)
        .Field("_flagstockAnimation", &A::AscendoSavePoint::_flagstockAnimation)
        .Field("_checkPointArrow", &A::AscendoSavePoint::_checkPointArrow)
        .Field("_arrowBoardDataProvider", &A::AscendoSavePoint::_arrowBoardDataProvider)
        .Field("_progressCollectablePointsData", &A::AscendoSavePoint::_progressCollectablePointsData)
        .Field("_activeMaterial", &A::AscendoSavePoint::_activeMaterial)
        .Field("_onlyBots", &A::AscendoSavePoint::_onlyBots);
    TypeRegistry::Component<T::AscendoDisableObjectTrigger>("_Kordel.Script.Core.Ascendo.Triggers.AscendoDisableObjectTrigger")
        .Base<A::AscendoTriggerBase>()
        .Field("_disableObject", &T::AscendoDisableObjectTrigger::_disableObject);
    // The reverse of PlayerSandboxTrigger: the class is in Ascendo itself, but its name places it
    // under Triggers.
    TypeRegistry::Component<A::TeleportPoint>("_Kordel.Script.Core.Ascendo.Triggers.TeleportPoint")
        .Base<A::AscendoTriggerBase>()
        .Field("_point", &A::TeleportPoint::_point);
    // Registered on Behaviour, not on AscendoTriggerBase: a challenge has a _triggers field but
    // isn't one of those triggers itself.
    TypeRegistry::Component<A::AscendoChallenge>("_Kordel.Script.Core.Ascendo.AscendoChallenge")
        .Base<Behaviour>()
        .Field("_id", &A::AscendoChallenge::_id)
        .Field("_startPoint", &A::AscendoChallenge::_startPoint)
        .Field("_triggers", &A::AscendoChallenge::_triggers)
        .Field("_isCarChallenge", &A::AscendoChallenge::_isCarChallenge)
        .Field("_mapStageComponent", &A::AscendoChallenge::_mapStageComponent)
        .Field("_ignoreAdv", &A::AscendoChallenge::_ignoreAdv)
        .Field("_ignoreRateUs", &A::AscendoChallenge::_ignoreRateUs)
        .Field("_isBotLastSavePoint", &A::AscendoChallenge::_isBotLastSavePoint);

    TypeRegistry::Component<PI::ProgressCollectableItemContainer>(
        "_Kordel.Script.Core.Ascendo.ProgressItems.ProgressCollectableItemContainer")
        .Base<Behaviour>()
        .Field("_type", &PI::ProgressCollectableItemContainer::_type)
        .Field("_spawnPoints", &PI::ProgressCollectableItemContainer::_spawnPoints);
    TypeRegistry::Component<PI::AscendoProgressCollectableItemManager>(
        "_Kordel.Script.Core.Ascendo.ProgressItems.AscendoProgressCollectableItemManager")
        .Base<Behaviour>()
        .Field("_pointsContainers", &PI::AscendoProgressCollectableItemManager::_pointsContainers)
        .Field("_config", &PI::AscendoProgressCollectableItemManager::_config);

    // These are the members known by name. The account, players and ads manager reach a location
    // through Initialize instead, as the contract test does it, so registration doesn't supply
    // them.
    TypeRegistry::Component<A::AscendoLocation>("_Kordel.Script.Core.Ascendo.AscendoLocation")
        .Base<Behaviour>()
        .Field("_challenges", &A::AscendoLocation::_challenges)
        .Field("_mapFallPoint", &A::AscendoLocation::_mapFallPoint)
        .Field("_progressCollectableItemManager", &A::AscendoLocation::_progressCollectableItemManager)
        .Field("_fallParticleSystem", &A::AscendoLocation::_fallParticleSystem)
        .Field("_characterCharacteristicConfig", &A::AscendoLocation::_characterCharacteristicConfig)
        .Field("_completeRaceTrigger", &A::AscendoLocation::_completeRaceTrigger)
        .Field("_currentMap", &A::AscendoLocation::_currentMap)
        .Field("_botBlockedChallenges", &A::AscendoLocation::_botBlockedChallenges)
        .Field("_finishChallengeId", &A::AscendoLocation::_finishChallengeId)
        .Field("_botsManager", &A::AscendoLocation::_botsManager)
        .Field("_challengeSpawnsBot", &A::AscendoLocation::_challengeSpawnsBot)
        .Field("_noAdsSku", &A::AscendoLocation::_noAdsSku);

    TypeRegistry::Component<A::CheckPointUpdater>("_Kordel.Script.Core.Ascendo.CheckPointUpdater")
        .Base<Behaviour>()
        .Field("_savePoints", &A::CheckPointUpdater::_savePoints)
        .Field("_staticTipBoardArrowAnimation", &A::CheckPointUpdater::_staticTipBoardArrowAnimation);

    // This is the one chain where a string and its member differ: "Priority" stands for _priority.
    // It is also the only one with Operation entries, which pair a name with a member function
    // instead of a data member.
    TypeRegistry::Component<A::OverviewController>("_Kordel.Script.Core.Ascendo.OverviewController")
        .Base<Behaviour>()
        .Field("Priority", &A::OverviewController::_priority)
        .Field("_camera", &A::OverviewController::_camera)
        .Field("_renderCamera", &A::OverviewController::_renderCamera)
        .Field("_duration", &A::OverviewController::_duration)
        .Operation("Play", &A::OverviewController::Play)
        .Operation("SkipOverview", &A::OverviewController::SkipOverview);

    // Its place among the other services is free as far as Base goes; what it needs is
    // TriggerServiceBase listed earlier.
    TypeRegistry::Component<T::ResetSavePointTriggerService>(
        "_Kordel.Script.Core.Ascendo.Triggers.TriggerServices.ResetSavePointTriggerService")
        .Base<T::TriggerServiceBase>()
        .Field("_jumpRopeLocation", &T::ResetSavePointTriggerService::_jumpRopeLocation);
    TypeRegistry::Component<T::BoosterTrigger>("_Kordel.Script.Core.Ascendo.Triggers.BoosterTrigger")
        .Base<Base::PlayerTriggerBase>();
    TypeRegistry::Component<T::CloseBossUITrigger>("_Kordel.Script.Core.Ascendo.Triggers.CloseBossUITrigger")
        .Base<Behaviour>();

    // Only _location goes by name. In the contract test the panels, ads manager, sound and other
    // collaborators arrive through Construct, which is called before BindUI.
    TypeRegistry::Component<A::AscendoManager>("_Kordel.Script.Core.Ascendo.AscendoManager")
        .Base<Behaviour>()
        .Field("_location", &A::AscendoManager::_location);
    // Registered as an Asset, like BoosterEffectData below, and so without a Base call.
    TypeRegistry::Asset<A::AscendoLocationsConfig>("_Kordel.Script.Core.Ascendo.AscendoLocationsConfig")
        .Field("_locations", &A::AscendoLocationsConfig::_locations);
    // _characteristicConfig here and _characterCharacteristicConfig on AscendoLocation are
    // separate fields with different keys.
    TypeRegistry::Component<A::CharacterInitializer>("_Kordel.Script.Core.Ascendo.CharacterInitializer")
        .Base<Behaviour>()
        .Field("_characteristicConfig", &A::CharacterInitializer::_characteristicConfig)
        .Field("_gameMember", &A::CharacterInitializer::_gameMember);
    TypeRegistry::Component<A::AscendoMapHelper>("_Kordel.Script.Core.Ascendo.AscendoMapHelper")
        .Base<Behaviour>()
        .Field("_ascendoManager", &A::AscendoMapHelper::_ascendoManager)
        .Field("_teleportLevelId", &A::AscendoMapHelper::_teleportLevelId);
    // The only Component here without a Base call, so nothing in its registration says that it is
    // a Behaviour.
    TypeRegistry::Component<A::AscendoSessionInstaller>("_Kordel.Script.Core.Ascendo.AscendoSessionInstaller")
        .Field("_ascendoManager", &A::AscendoSessionInstaller::_ascendoManager);

    namespace B = Core::Boosters;
    TypeRegistry::Asset<B::BoosterEffectData>("_Kordel.Script.Core.Boosters.BoosterEffectData")
        .Field("_title", &B::BoosterEffectData::_title)
        .Field("_effectIcon", &B::BoosterEffectData::_effectIcon)
        .Field("_duration", &B::BoosterEffectData::_duration)
        .Field("_mult", &B::BoosterEffectData::_mult);
    // An Interface because subclasses fill in its hooks: the contract test's RideGate supplies
    // BoosterType, ApplyReward, OnClose and CombineDescription. _boosterId ends up in the
    // activation_booster event: a gate with the id "gate-1" logs one event containing that text,
    // so changing an id also changes what is reported.
    TypeRegistry::Interface<B::AdvRewardOverlayActivator>("_Kordel.Script.Core.Boosters.AdvRewardOverlayActivator")
        .Base<Behaviour>()
        .Field("_icon", &B::AdvRewardOverlayActivator::_icon)
        .Field("_boosterId", &B::AdvRewardOverlayActivator::_boosterId)
        .Field("_boosterEffectData", &B::AdvRewardOverlayActivator::_boosterEffectData);
    // A middle layer that adds just _trigger to what the activator lists. A gate with no use for
    // that field can derive straight from the activator, as RideGate does.
    TypeRegistry::Interface<B::AdvBoosterBase>("_Kordel.Script.Core.Boosters.AdvBoosterBase")
        .Base<B::AdvRewardOverlayActivator>()
        .Field("_trigger", &B::AdvBoosterBase::_trigger);
    // Its bases run from AdvBoosterBase through AdvRewardOverlayActivator to Behaviour. The _mult
    // listed here is its own member, separate from the _mult of BoosterEffectData.
    TypeRegistry::Component<B::SpeedUpAdsBooster>("_Kordel.Script.Core.Boosters.SpeedUpAdsBooster")
        .Base<B::AdvBoosterBase>()
        .Field("_mult", &B::SpeedUpAdsBooster::_mult);
    // Lists nothing of its own; its bases account for four fields, _trigger from AdvBoosterBase
    // and three from the activator.
    TypeRegistry::Component<B::DoubleJumpAdvBooster>("_Kordel.Script.Core.Boosters.DoubleJumpAdvBooster")
        .Base<B::AdvBoosterBase>();
    TypeRegistry::Component<B::ZiplineAdvBooster>("_Kordel.Script.Core.Boosters.ZiplineAdvBooster")
        .Base<B::AdvBoosterBase>()
        .Field("_zipline", &B::ZiplineAdvBooster::_zipline)
        .Field("_teleportPoint", &B::ZiplineAdvBooster::_teleportPoint);
    TypeRegistry::Component<B::UnlockSkinAdvBooster>("_Kordel.Script.Core.Boosters.UnlockSkinAdvBooster")
        .Base<B::AdvBoosterBase>()
        .Field("_skin", &B::UnlockSkinAdvBooster::_skin)
        .Field("_skinName", &B::UnlockSkinAdvBooster::_skinName)
        .Field("_isPermanent", &B::UnlockSkinAdvBooster::_isPermanent);
    // The manager is not itself a booster: it sits on Behaviour, and its _boosterEffectData is its
    // own member, not the activator's.
    TypeRegistry::Component<B::SpeedUpBoosterManager>("_Kordel.Script.Core.Boosters.SpeedUpBoosterManager")
        .Base<Behaviour>()
        .Field("_fakeBooster", &B::SpeedUpBoosterManager::_fakeBooster)
        .Field("_boosters", &B::SpeedUpBoosterManager::_boosters)
        .Field("_boosterEffectData", &B::SpeedUpBoosterManager::_boosterEffectData);

    // From here on, registration is left to functions kept with other modules. They run last so
    // that a type built on a base above, as ThrowTrigger is on PlayerTriggerBase, finds that base
    // already listed.
    RegisterClimbCharacterTypes();
    // Being under the same once guard, the map check isn't added a second time when
    // RegisterClimbTypes is called again.
    A::RegisterMapCheck();
    A::Bots::RegisterClimbBotTypes();
    A::RegisterPropTypes();
    A::RegisterVariantTypes();
    // The value carries no information; returning is what marks the static as initialised. An
    // early return higher up would mark it just the same, and the steps after it would then be
    // skipped for the rest of the process.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
