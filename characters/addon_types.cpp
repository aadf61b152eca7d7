/*
 * Describes the character add-on classes to the type registry by pairing string names with C++
 * types, members, methods and enum values. RegisterCharacterAddOnTypes is the entry point and runs
 * the group functions once, in an order that puts bases registered here ahead of the types built
 * on them. The compiler checks the member pointers but not the strings, so a misspelled name still
 * builds. A renamed C++ member therefore leaves its string as it was, and a new member stays
 * unknown to the registry until it gets a line here.
 */
#include "characters/addon_types.h"

#include "characters/abilities/ability_effect_visual.h"
#include "characters/car/car_drives.h"
#include "characters/car/car_input.h"
#include "characters/carry/light_carry_manager.h"
#include "characters/collectables/collectable_items.h"
#include "characters/collectables/collectible_item_spawner.h"
#include "characters/npc/interaction_character.h"
#include "characters/throw/dance_activator.h"
#include "characters/throw/light_throw_manager.h"
#include "characters/throw/throw_button.h"
#include "characters/throw/throw_states.h"
#include "characters/trigger_animation/trigger_animation.h"
#include "platform/animation/state_behaviour_types.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script {

namespace {

// The members named below must be accessible from here, since a free function takes their
// addresses. The string names are written by hand and need not follow the C++ namespaces.
void RegisterCollectables() {
  using platform::TypeRegistry;
  using namespace Core::Collectables;
  using Utility::GenericServiceContainer;
  using Utility::GenericServiceItem;
  // A config is registered through Asset and names no base, unlike the components further down.
  TypeRegistry::Asset<CollectibleItemConfig>("_Kordel.Script.Core.Collectables.CollectibleItemConfig")
      .Field("_value", &CollectibleItemConfig::_value)
      .Field("_icon", &CollectibleItemConfig::_icon);
  using Tutorial::TutorialTextConfig;
  // Keeps the Tutorial part in its string name, although it is registered among the collectables
  // that use it.
  TypeRegistry::Asset<TutorialTextConfig>("_Kordel.Script.Tutorial.TutorialTextConfig")
      .Field("_header", &TutorialTextConfig::_header)
      .Field("_tutorialText", &TutorialTextConfig::_tutorialText)
      .Field("_tutorialImage", &TutorialTextConfig::_tutorialImage);
  // The C++ class sits in Utility while the string says Core.GenericServices. The two are
  // independent, so moving the class in C++ does not call for a new string.
  TypeRegistry::Component<GenericServiceContainer>("_Kordel.Script.Core.GenericServices.GenericServiceContainer")
      .Base<platform::Behaviour>();
  // Registered before BaseCollectibleItem, which names it as its base.
  TypeRegistry::Component<GenericServiceItem>("_Kordel.Script.Core.GenericServices.GenericServiceItem")
      .Base<platform::Behaviour>();
  // The config and the two particles are listed once here. Entries for the derived items name this
  // base and add just their own fields.
  TypeRegistry::Component<BaseCollectibleItem>("_Kordel.Script.Core.Collectables.BaseCollectibleItem")
      .Base<GenericServiceItem>()
      .Field("_collectibleItemConfig", &BaseCollectibleItem::_collectibleItemConfig)
      .Field("_idleParticle", &BaseCollectibleItem::_idleParticle)
      .Field("_collectParticle", &BaseCollectibleItem::_collectParticle);
  // Has no field of its own to list; the entry is still needed to give the class a name and a
  // base.
  TypeRegistry::Component<CoinCollectableItem>("_Kordel.Script.Core.Collectables.CoinCollectableItem")
      .Base<BaseCollectibleItem>();
  TypeRegistry::Component<StarCollectibleItem>("_Kordel.Script.Core.Collectables.StarCollectibleItem")
      .Base<BaseCollectibleItem>();
  // Adds the chest's own config next to the _collectibleItemConfig listed on the base.
  TypeRegistry::Component<ChestCollectableItem>("_Kordel.Script.Core.Collectables.ChestCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_mapChestConfig", &ChestCollectableItem::_mapChestConfig);
  // Refers to a text config by a field of its own; the matching asset type is registered above.
  TypeRegistry::Component<TutorialCollectableItem>("_Kordel.Script.Core.Collectables.TutorialCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_tutorialTextConfig", &TutorialCollectableItem::_tutorialTextConfig);
  TypeRegistry::Component<HealingCollectableItem>("_Kordel.Script.Core.Collectables.HealingCollectableItem")
      .Base<BaseCollectibleItem>();
  // The spelling _granadeId is the same in the string and in the member. Changing one does not
  // change the other, so a rename has to treat them separately.
  TypeRegistry::Component<ThrowCollectableItem>("_Kordel.Script.Core.Collectables.ThrowCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_granadeId", &ThrowCollectableItem::_granadeId);
  // These fields carry the names of the values ChangeSpeedAbilityAbilityEffect takes in its
  // constructor: the multiplier, the duration and the aura template.
  TypeRegistry::Component<SpeedBoostCollectableItem>("_Kordel.Script.Core.Collectables.SpeedBoostCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_speedMultiplier", &SpeedBoostCollectableItem::_speedMultiplier)
      .Field("_duration", &SpeedBoostCollectableItem::_duration)
      .Field("_auraTemplate", &SpeedBoostCollectableItem::_auraTemplate);
  // Lists no multiplier, in line with the shield effect, which is just switched on and off.
  TypeRegistry::Component<RagdollShieldCollectableItem>(
      "_Kordel.Script.Core.Collectables.RagdollShieldCollectableItem")
      .Base<BaseCollectibleItem>()
      .Field("_duration", &RagdollShieldCollectableItem::_duration)
      .Field("_auraTemplate", &RagdollShieldCollectableItem::_auraTemplate);

  // The builder is kept in a variable because this class is described in two places: one field
  // here, the others in its own RegisterFields.
  auto spawner = TypeRegistry::Component<CollectibleItemSpawner>("_Kordel.Script.Core.Collectables.CollectibleItemSpawner");
  spawner.Base<platform::Behaviour>().Field("_spawnOnStart", &CollectibleItemSpawner::_spawnOnStart);
  // Gets the same builder, so its fields join the entry begun above. A field added to the spawner
  // belongs either there or here, not in both.
  CollectibleItemSpawner::RegisterFields(spawner);
  // Comes after its base spawner, and lists what the timed version adds to it.
  TypeRegistry::Component<CollectibleItemSpawnerOnTime>("_Kordel.Script.Core.Collectables.CollectibleItemSpawnerOnTime")
      .Base<CollectibleItemSpawner>()
      .Field("_collectibleItems", &CollectibleItemSpawnerOnTime::_collectibleItems)
      .Field("_spawnTime", &CollectibleItemSpawnerOnTime::_spawnTime)
      .Field("_emptyItem", &CollectibleItemSpawnerOnTime::_emptyItem);
}

// Has to run before RegisterThrowStates, whose two state classes name ThrowComponentBase as their
// base.
void RegisterAbilitiesAndThrow() {
  using platform::TypeRegistry;
  using Core::Abilities::AbilityEffectVisual;
  // The particle list is what AbilityEffectVisual::Stop walks; with an empty list Stop just books
  // the destruction. The 2 s delay is a compile-time constant and not a field, so it is the same
  // for all auras.
  TypeRegistry::Component<AbilityEffectVisual>("_Kordel.Script.Core.Abilities.AbilityEffectVisual")
      .Base<platform::Behaviour>()
      .Field("_particleSystems", &AbilityEffectVisual::_particleSystems);
  using Core::Throw::ThrowComponentBase;
  // Registered through Interface rather than Component, and used below as the base of concrete
  // throw states. Its three fields are listed here so that both state classes share them.
  TypeRegistry::Interface<ThrowComponentBase>("_Kordel.Script.Core.Throw.ThrowComponentBase")
      .Base<platform::Behaviour>()
      .Field("_throwManager", &ThrowComponentBase::_throwManager)
      .Field("_throwButton", &ThrowComponentBase::_throwButton)
      .Field("_thirdPersonController", &ThrowComponentBase::_thirdPersonController);
}

// Depends on ThrowComponentBase being registered already by RegisterAbilitiesAndThrow.
void RegisterThrowStates() {
  using platform::TypeRegistry;
  using namespace Core::Throw;
  // Built directly on Behaviour, not on ThrowComponentBase, although that base has a _throwButton
  // field.
  TypeRegistry::Component<ThrowButton>("_Kordel.Script.Core.Throw.ThrowButton")
      .Base<platform::Behaviour>()
      .Field("_touchPad", &ThrowButton::_touchPad)
      .Field("_buttonIcon", &ThrowButton::_buttonIcon);
  TypeRegistry::Component<DanceActivator>("_Kordel.Script.Core.Throw.DanceActivator")
      .Base<platform::Behaviour>()
      .Field("_explosive", &DanceActivator::_explosive)
      .Field("_time", &DanceActivator::_time);
  // Differs from the melee entry below in the manager it refers to: _shooterManager here,
  // _meleeManager there. What they have in common comes from the base.
  TypeRegistry::Component<ThrowStates>("_Kordel.Script.Core.Throw.ThrowStates")
      .Base<ThrowComponentBase>()
      .Field("_shooterManager", &ThrowStates::_shooterManager);
  TypeRegistry::Component<MeleeThrowStates>("_Kordel.Script.Core.Throw.MeleeThrowStates")
      .Base<ThrowComponentBase>()
      .Field("_meleeManager", &MeleeThrowStates::_meleeManager);
}

// The string names here come from two families: most begin with _Kordel, while the animator event
// and its enum begin with Pelorn and have no leading underscore.
void RegisterLightThrow() {
  using platform::TypeRegistry;
  using namespace Core::Throw;
  // A plain group of values, registered through Record and without a base. It comes ahead of
  // LightThrowManager, which has a _settings field.
  TypeRegistry::Record<ThrowSettings>("_Kordel.Script.Core.Throw.ThrowSettings")
      .Field("_throwAnimationName", &ThrowSettings::_throwAnimationName)
      .Field("_throwHoldingAnimationName", &ThrowSettings::_throwHoldingAnimationName)
      .Field("_throwCancelAnimationName", &ThrowSettings::_throwCancelAnimationName)
      .Field("_maxDistance", &ThrowSettings::_maxDistance)
      .Field("_metersPerSeconds", &ThrowSettings::_metersPerSeconds)
      .Field("_minMaxTime", &ThrowSettings::_minMaxTime)
      .Field("_maxVelocity", &ThrowSettings::_maxVelocity);
  // Throw is listed as an Operation, which pairs a string with a method instead of a data member.
  // _onThrow is a separate data field, so the two names are not interchangeable.
  TypeRegistry::Component<ThrowableObject>("_Kordel.Script.Core.Throw.ThrowableObject")
      .Base<platform::Behaviour>()
      .Field("_rigidbody", &ThrowableObject::_rigidbody)
      .Field("_collider", &ThrowableObject::_collider)
      .Field("_onThrow", &ThrowableObject::_onThrow)
      .Operation("Throw", &ThrowableObject::Throw);
  using EventType = LightThrowManager::ThrowEventType;
  // The enum is declared inside LightThrowManager, but its string name places it under
  // qThrowAnimatorEvent. Enumerators are paired by name, so one added in C++ has no name here
  // until it gets a Value line.
  TypeRegistry::Enum<EventType>("Pelorn.Throw.qThrowAnimatorEvent.ThrowEventType")
      .Value("EquipThrowable", EventType::EquipThrowable)
      .Value("EnableAiming", EventType::EnableAiming)
      .Value("CancelAiming", EventType::CancelAiming)
      .Value("StartLaunch", EventType::StartLaunch)
      .Value("FinishLaunch", EventType::FinishLaunch);
  // The four operations take plain method addresses. That works while these methods are not
  // overloaded; a second overload would need a cast, as in RegisterCarryAndTriggers.
  TypeRegistry::Component<LightThrowManager>("_Kordel.Script.Core.Throw.LightThrowManager")
      .Base<platform::Behaviour>()
      .Field("_settings", &LightThrowManager::_settings)
      .Field("_enemyTags", &LightThrowManager::_enemyTags)
      .Field("_throwLayerMask", &LightThrowManager::_throwLayerMask)
      .Field("_throwHandler", &LightThrowManager::_throwHandler)
      .Field("_throwStartPoint", &LightThrowManager::_throwStartPoint)
      .Field("_aimPoint", &LightThrowManager::_aimPoint)
      .Operation("ManualThrow", &LightThrowManager::ManualThrow)
      .Operation("CancelThrow", &LightThrowManager::CancelThrow)
      .Operation("EnableManualShooting", &LightThrowManager::EnableManualShooting)
      .Operation("DisableManualShooting", &LightThrowManager::DisableManualShooting);
  using Pelorn::Throw::qThrowAnimatorEvent;
  // Goes through the animation module's own registration call, not TypeRegistry, and names no
  // base. Its eventType field follows the enum registered above.
  platform::animation::RegisterStateBehaviour<qThrowAnimatorEvent>("Pelorn.Throw.qThrowAnimatorEvent")
      .Field("eventType", &qThrowAnimatorEvent::eventType)
      .Field("time", &qThrowAnimatorEvent::time)
      .Field("isTrigger", &qThrowAnimatorEvent::isTrigger);
}

// Has to run before RegisterCarDrives, which builds on CarBase and CarCameraBase.
void RegisterCarTypes() {
  using platform::TypeRegistry;
  using namespace Core::Car;
  // Registered ahead of CarTouchInput, which has a buttonType field. The strings match the
  // enumerators one to one, so a new button needs a line here as well as in the enum.
  TypeRegistry::Enum<CarButtonType>("_Kordel.Script.Core.Car.CarButtonType")
      .Value("Throttle", CarButtonType::Throttle)
      .Value("Reverse", CarButtonType::Reverse)
      .Value("TurnLeft", CarButtonType::TurnLeft)
      .Value("TurnRight", CarButtonType::TurnRight)
      .Value("Handbrake", CarButtonType::Handbrake);
  // Public members without an underscore are listed under exactly that spelling; the strings
  // follow the member names and not one common style.
  TypeRegistry::Component<CarTouchInput>("_Kordel.Script.Core.Car.CarTouchInput")
      .Base<platform::Behaviour>()
      .Field("buttonType", &CarTouchInput::buttonType)
      .Field("changeScaleOnPressed", &CarTouchInput::changeScaleOnPressed)
      .Field("scaleDownMultiplier", &CarTouchInput::scaleDownMultiplier)
      .Operation("ButtonDown", &CarTouchInput::ButtonDown)
      .Operation("ButtonUp", &CarTouchInput::ButtonUp);
  // Comes after CarTouchInput and before CarInputManager, so the input chain is described from the
  // buttons upwards.
  TypeRegistry::Component<CarMobileInputHandler>("_Kordel.Script.Core.Car.CarMobileInputHandler")
      .Base<platform::Behaviour>()
      .Field("_carInputButtons", &CarMobileInputHandler::_carInputButtons);
  TypeRegistry::Component<CarInputManager>("_Kordel.Script.Core.Car.CarInputManager")
      .Base<platform::Behaviour>()
      .Field("_mobileInputHandler", &CarInputManager::_mobileInputHandler)
      .Field("_awaitTime", &CarInputManager::_awaitTime);
  // No fields are listed on this base, so the drive classes each list their own, even where names
  // such as brakeForce repeat.
  TypeRegistry::Interface<CarBase>("_Kordel.Script.Core.Car.CarBase").Base<platform::Behaviour>();
  // DorvFollowCamera is the one camera in RegisterCarDrives that names this as its base.
  TypeRegistry::Interface<CarCameraBase>("_Kordel.Script.Core.Car.CarCameraBase").Base<platform::Behaviour>();
  // Links an input manager to a car through _carBase, a field named after the base and not after
  // one drive class.
  TypeRegistry::Component<CarInputSetter>("_Kordel.Script.Core.Car.CarInputSetter")
      .Base<platform::Behaviour>()
      .Field("_carInputManager", &CarInputSetter::_carInputManager)
      .Field("_carBase", &CarInputSetter::_carBase);
  // Refers to its car as _carController, whereas CarInputSetter uses _carBase; the names are not
  // shared between the two entries.
  TypeRegistry::Component<PlayerCarGameMember>("_Kordel.Script.Core.Car.PlayerCarGameMember")
      .Base<platform::Behaviour>()
      .Field("_carController", &PlayerCarGameMember::_carController)
      .Field("_cameraTarget", &PlayerCarGameMember::_cameraTarget);
}

// Describes two drive classes with separate sets of fields. Their names are close but not equal:
// frontLeftCollider in one is frontLeftWheelCollider in the other, so lines cannot be copied
// across unchanged.
void RegisterCarDrives() {
  using platform::TypeRegistry;
  using namespace Core::Car;
  using M = MalvexCarController;
  // The alias M shortens the member pointers; the string still spells the class name in full. The
  // use... switches are listed just before the fields they go with by name, such as useSounds
  // before carEngineSound.
  TypeRegistry::Component<M>("_Kordel.Script.Core.Car.MalvexCarController")
      .Base<CarBase>()
      .Field("maxSpeed", &M::maxSpeed)
      .Field("maxReverseSpeed", &M::maxReverseSpeed)
      .Field("accelerationMultiplier", &M::accelerationMultiplier)
      .Field("maxSteeringAngle", &M::maxSteeringAngle)
      .Field("steeringSpeed", &M::steeringSpeed)
      .Field("brakeForce", &M::brakeForce)
      .Field("decelerationMultiplier", &M::decelerationMultiplier)
      .Field("handbrakeDriftMultiplier", &M::handbrakeDriftMultiplier)
      .Field("bodyMassCenter", &M::bodyMassCenter)
      .Field("frontLeftMesh", &M::frontLeftMesh)
      .Field("frontRightMesh", &M::frontRightMesh)
      .Field("rearLeftMesh", &M::rearLeftMesh)
      .Field("rearRightMesh", &M::rearRightMesh)
      .Field("frontLeftCollider", &M::frontLeftCollider)
      .Field("frontRightCollider", &M::frontRightCollider)
      .Field("rearLeftCollider", &M::rearLeftCollider)
      .Field("rearRightCollider", &M::rearRightCollider)
      .Field("useEffects", &M::useEffects)
      .Field("RLWParticleSystem", &M::RLWParticleSystem)
      .Field("RRWParticleSystem", &M::RRWParticleSystem)
      .Field("RLWTireSkid", &M::RLWTireSkid)
      .Field("RRWTireSkid", &M::RRWTireSkid)
      .Field("useUI", &M::useUI)
      .Field("carSpeedText", &M::carSpeedText)
      .Field("useSounds", &M::useSounds)
      .Field("carEngineSound", &M::carEngineSound)
      .Field("tireScreechSound", &M::tireScreechSound);
  using D = DorvVehicleController;
  // currentGear is listed along with the tuning values, so it can be set from outside like them.
  // gearRatios and shiftThreshold are listed beside it.
  TypeRegistry::Component<D>("_Kordel.Script.Core.Car.DorvVehicleController")
      .Base<CarBase>()
      .Field("motorForce", &D::motorForce)
      .Field("maxSteerAngle", &D::maxSteerAngle)
      .Field("frontLeftWheelCollider", &D::frontLeftWheelCollider)
      .Field("frontRightWheelCollider", &D::frontRightWheelCollider)
      .Field("rearLeftWheelCollider", &D::rearLeftWheelCollider)
      .Field("rearRightWheelCollider", &D::rearRightWheelCollider)
      .Field("frontLeftWheelTransform", &D::frontLeftWheelTransform)
      .Field("frontRightWheelTransform", &D::frontRightWheelTransform)
      .Field("rearLeftWheelTransform", &D::rearLeftWheelTransform)
      .Field("rearRightWheelTransform", &D::rearRightWheelTransform)
      .Field("centerOfMassObject", &D::centerOfMassObject)
      .Field("wheelCollidersBrake", &D::wheelCollidersBrake)
      .Field("brakeForce", &D::brakeForce)
      .Field("gearRatios", &D::gearRatios)
      .Field("shiftThreshold", &D::shiftThreshold)
      .Field("currentGear", &D::currentGear)
      .Field("enable4x4", &D::enable4x4)
      .Field("stopSpeedThreshold", &D::stopSpeedThreshold);
  // Listed under CarCameraBase, so it counts as a car camera in the registry.
  TypeRegistry::Component<DorvFollowCamera>("_Kordel.Script.Core.Car.DorvFollowCamera")
      .Base<CarCameraBase>()
      .Field("target", &DorvFollowCamera::target)
      .Field("offset", &DorvFollowCamera::offset)
      .Field("horizontalSpringConstant", &DorvFollowCamera::horizontalSpringConstant)
      .Field("horizontalDampingConstant", &DorvFollowCamera::horizontalDampingConstant);
  // Listed directly under Behaviour and not under CarCameraBase, unlike the camera above.
  TypeRegistry::Component<CameraFollow>("_Kordel.Script.Core.Car.CameraFollow")
      .Base<platform::Behaviour>()
      .Field("carTransform", &CameraFollow::carTransform)
      .Field("followSpeed", &CameraFollow::followSpeed)
      .Field("lookSpeed", &CameraFollow::lookSpeed);
  // Has the same scale fields and operations as CarTouchInput but no buttonType.
  TypeRegistry::Component<MalvexTouchInput>("_Kordel.Script.Core.Car.MalvexTouchInput")
      .Base<platform::Behaviour>()
      .Field("changeScaleOnPressed", &MalvexTouchInput::changeScaleOnPressed)
      .Field("scaleDownMultiplier", &MalvexTouchInput::scaleDownMultiplier)
      .Operation("ButtonDown", &MalvexTouchInput::ButtonDown)
      .Operation("ButtonUp", &MalvexTouchInput::ButtonUp);
}

// Stands apart from the other groups: its entries name no base from them, so its place in the call
// order is free.
void RegisterNpcTypes() {
  using platform::TypeRegistry;
  using namespace Core::Npc;
  // Show and Hide are operations and so can be reached by name, next to the three data fields.
  TypeRegistry::Component<DialogueCloud>("_Kordel.Script.Core.Npc.DialogueCloud")
      .Base<platform::Behaviour>()
      .Field("_parent", &DialogueCloud::_parent)
      .Field("_text", &DialogueCloud::_text)
      .Field("_icon", &DialogueCloud::_icon)
      .Operation("Show", &DialogueCloud::Show)
      .Operation("Hide", &DialogueCloud::Hide);
  TypeRegistry::Component<InteractionCharacter>("_Kordel.Script.Core.Npc.InteractionCharacter")
      .Base<platform::Behaviour>()
      .Field("_animator", &InteractionCharacter::_animator)
      .Field("_dialogueCloud", &InteractionCharacter::_dialogueCloud);
  // Refers to an InteractionCharacter through a field and does not derive from it, so both entries
  // have Behaviour as their base.
  TypeRegistry::Component<DancingNPC>("_Kordel.Script.Core.Npc.DancingNPC")
      .Base<platform::Behaviour>()
      .Field("_interactionCharacter", &DancingNPC::_interactionCharacter)
      .Field("_animationSpeed", &DancingNPC::_animationSpeed)
      .Field("_danceAnimations", &DancingNPC::_danceAnimations);
}

// The entries form a chain, TriggerAnimation, EventTriggerAnimation, ItemCarryActionTrigger and
// then the two item triggers, and are registered in that order.
void RegisterCarryAndTriggers() {
  using platform::TypeRegistry;
  using namespace Core::TriggerAnimations;
  // The casts pick the overloads of Activate and Deactivate without arguments, since the address
  // of an overloaded method is ambiguous by itself. ResetAnimation has no overload to choose from
  // and needs no cast.
  TypeRegistry::Component<TriggerAnimation>("_Kordel.Script.Core.TriggerAnimations.TriggerAnimation")
      .Base<platform::Behaviour>()
      .Operation("Activate", static_cast<void (TriggerAnimation::*)()>(&TriggerAnimation::Activate))
      .Operation("Deactivate", static_cast<void (TriggerAnimation::*)()>(&TriggerAnimation::Deactivate))
      .Operation("ResetAnimation", &TriggerAnimation::ResetAnimation);
  // Adds three event fields, one for each of the operations listed on its base.
  TypeRegistry::Component<EventTriggerAnimation>("_Kordel.Script.Core.TriggerAnimations.EventTriggerAnimation")
      .Base<TriggerAnimation>()
      .Field("_onActivate", &EventTriggerAnimation::_onActivate)
      .Field("_onDeactivate", &EventTriggerAnimation::_onDeactivate)
      .Field("_onReset", &EventTriggerAnimation::_onReset);

  using namespace Core::Carry;
  // A plain record without a base. Its members start with a capital letter, and the strings keep
  // that.
  TypeRegistry::Record<CarryPointSettings>("_Kordel.Script.Core.Carry.CarryPointSettings")
      .Field("LocalPosition", &CarryPointSettings::LocalPosition)
      .Field("LocalEulerAngles", &CarryPointSettings::LocalEulerAngles);
  TypeRegistry::Component<CarryableItem>("_Kordel.Script.Core.Carry.CarryableItem")
      .Base<platform::Behaviour>()
      .Field("_positionOffset", &CarryableItem::_positionOffset)
      .Field("_rotationOffset", &CarryableItem::_rotationOffset)
      .Field("_scale", &CarryableItem::_scale);
  // Comes after the record above, in keeping with its _carryPointSettings field.
  TypeRegistry::Component<LightCarryManager>("_Kordel.Script.Core.Carry.LightCarryManager")
      .Base<platform::Behaviour>()
      .Field("_carryPoint", &LightCarryManager::_carryPoint)
      .Field("_carryPointSettings", &LightCarryManager::_carryPointSettings)
      .Field("_carryAnimation", &LightCarryManager::_carryAnimation)
      .Field("_crossFadeDuration", &LightCarryManager::_crossFadeDuration);
  // Registered through Interface, yet it has a base of its own, so the event fields reach the item
  // triggers through it. PlayerManager is listed here once for both of them.
  TypeRegistry::Interface<ItemCarryActionTrigger>("_Kordel.Script.Core.Carry.ItemCarryActionTrigger")
      .Base<EventTriggerAnimation>()
      .Field("PlayerManager", &ItemCarryActionTrigger::PlayerManager);
  // Names the item to pick up; the release trigger below has no such field.
  TypeRegistry::Component<PickupItemTrigger>("_Kordel.Script.Core.Carry.PickupItemTrigger")
      .Base<ItemCarryActionTrigger>()
      .Field("_itemToCarry", &PickupItemTrigger::_itemToCarry);
  TypeRegistry::Component<ReleaseItemTrigger>("_Kordel.Script.Core.Carry.ReleaseItemTrigger")
      .Base<ItemCarryActionTrigger>();
}

}  // namespace

// The one function here visible to other files; the group functions sit in an unnamed namespace.
void RegisterCharacterAddOnTypes() {
  // A local static is initialized once, even when several threads arrive together, so repeated
  // calls register nothing twice. If a group throws, the next call starts again from the first
  // one. No group may call this function back, because re-entering the initialization is
  // undefined.
  static const bool once = [] {
    RegisterCollectables();
    // Brings in ThrowComponentBase for RegisterThrowStates two calls later.
    RegisterAbilitiesAndThrow();
    RegisterCarryAndTriggers();
    RegisterThrowStates();
    RegisterLightThrow();
    // Stays ahead of RegisterCarDrives, which needs the two car bases. A new group that builds on
    // a base from another one goes after it in this list.
    RegisterCarTypes();
    RegisterCarDrives();
    RegisterNpcTypes();
    // The value itself is not used; it merely gives the static something to be initialized with.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
