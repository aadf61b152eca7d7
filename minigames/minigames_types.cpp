/*
 * Binds the names used in content to the minigames' C++ types, so that templates and settings can
 * be turned into live objects. RegisterMinigamesTypes is the way in: it runs once, first registers
 * the modules these types build on and then calls one local function per group. A registration is
 * a chain that gives the kind and name of a type, then its base, fields and callable operations.
 * Level documents carry the same strings under "type" and "fields", so a renamed member must keep
 * its string unless the content changes with it; the compiler checks the member pointers but not
 * the strings. Where a base and a derived type are both registered here, the base comes first.
 */
#include "minigames/minigames_types.h"

#include "climb/climb_types.h"
#include "foundation/bootstrap/foundation_types.h"
#include "foundation/panels/panel_controller_base.h"
#include "services/services_types.h"
#include "meta/meta_types.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/air_stream/air_stream.h"
#include "minigames/escape/escape_boss_fight.h"
#include "minigames/escape/escape_puzzles.h"
#include "minigames/escape/escape_trigger.h"
#include "minigames/escape/trigger_animations.h"
#include "minigames/ferris_wheel/ferris_wheel.h"
#include "minigames/free_fall/free_fall.h"
#include "minigames/lava/lava_game_manager.h"
#include "minigames/lava/lava_screens.h"
#include "minigames/lava/lava_world.h"
#include "minigames/roller_coaster/roller_coaster.h"
#include "minigames/trash/trash_encounter.h"
#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/splines/spline_container.h"
#include "ui/ui_types.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script {

namespace {

using platform::Behaviour;
using platform::TypeRegistry;

// Runs before the other local groups because the roller coaster, free fall and Ferris wheel name
// the attraction, part and controller bases registered here.
void RegisterAttractionTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace AC = Core::MiniGames::Attractions::Carousel;
  namespace A = Core::MiniGames::Attractions;
  namespace G = Core::Ascendo::Boosters;
  namespace Trig = Core::Ascendo::Triggers::Base;

  // A record has fields but names no base. The strings follow the members' own spelling, so these
  // two start with a capital and have no underscore.
  TypeRegistry::Record<AB::AttractionPlace>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPlace")
      .Field("Point", &AB::AttractionPlace::Point)
      .Field("Place", &AB::AttractionPlace::Place);
  // The places are registered once, here; the airplane, carousel, roller coaster and Ferris wheel
  // attractions name this type as base and list only what they add.
  TypeRegistry::Component<AB::AttractionBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionBase")
      .Base<Behaviour>()
      .Field("_places", &AB::AttractionBase::_places);
  // An operation publishes a method under a name, as a field does with a value. It stands on the
  // base, and the entries for the rotating part, the stabilizer and the Ferris wheel cabin do not
  // repeat it.
  TypeRegistry::Component<AB::AttractionPartBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartBase")
      .Base<Behaviour>()
      .Operation("ReturnToDefault", &AB::AttractionPartBase::ReturnToDefault);
  // Reaches Behaviour by way of AttractionPartBase; naming Behaviour directly would drop the link
  // to the entry that holds ReturnToDefault.
  TypeRegistry::Component<AB::AttractionPartRotate>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartRotate")
      .Base<AB::AttractionPartBase>()
      .Field("_maxAngle", &AB::AttractionPartRotate::_maxAngle)
      .Field("_minAngle", &AB::AttractionPartRotate::_minAngle)
      .Field("_speed", &AB::AttractionPartRotate::_speed)
      .Field("_rotatingToMax", &AB::AttractionPartRotate::_rotatingToMax);
  // Adds no fields, but still needs its entry, since content can refer to a type only by a
  // registered name.
  TypeRegistry::Component<AB::AttractionPartStabilizer>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartStabilizer")
      .Base<AB::AttractionPartBase>();
  // The class lives in the Base namespace while its name has no "Base" part, so the string cannot
  // be worked out from the C++ namespace. It has to be kept as it stands.
  TypeRegistry::Component<AB::AirplaneAttraction>("_Kordel.Script.Core.MiniGames.Attractions.AirplaneAttraction")
      .Base<AB::AttractionBase>()
      .Field("_parts", &AB::AirplaneAttraction::_parts);
  // The colliders come on top of the _places of AttractionBase. The roller coaster also has a
  // _defaultCollider, but that is a separate member with its own entry.
  TypeRegistry::Component<AC::CarouselAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselAttraction")
      .Base<AB::AttractionBase>()
      .Field("_defaultCollider", &AC::CarouselAttraction::_defaultCollider)
      .Field("_animationCollider", &AC::CarouselAttraction::_animationCollider);

  // Registered as an interface, with a base but no fields. Being a base class does not decide
  // this: AttractionBase and AttractionPartBase are bases too and are registered as components.
  TypeRegistry::Interface<AB::AttractionControllerBase>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionControllerBase")
      .Base<Behaviour>();
  // The settings shared by the turning attractions: the carousel and Ferris wheel controllers
  // build on this entry and add two fields each. A field added here therefore concerns both.
  TypeRegistry::Component<AB::RotationAttractionControllerBase>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.RotationAttractionControllerBase")
      .Base<AB::AttractionControllerBase>()
      .Field("_rotationTime", &AB::RotationAttractionControllerBase::_rotationTime)
      .Field("_rotationObject", &AB::RotationAttractionControllerBase::_rotationObject)
      .Field("_rotationAxis", &AB::RotationAttractionControllerBase::_rotationAxis)
      .Field("_circleCount", &AB::RotationAttractionControllerBase::_circleCount)
      .Field("_attraction", &AB::RotationAttractionControllerBase::_attraction)
      .Field("_playerStartPoint", &AB::RotationAttractionControllerBase::_playerStartPoint)
      .Field("_playerEndPoint", &AB::RotationAttractionControllerBase::_playerEndPoint);
  // Adds a movement to the rotation of its base: an object to move and the point where the
  // movement ends.
  TypeRegistry::Component<AC::CarouselRotationAttractionController>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselRotationAttractionController")
      .Base<AB::RotationAttractionControllerBase>()
      .Field("_movementObject", &AC::CarouselRotationAttractionController::_movementObject)
      .Field("_movementEndPoint", &AC::CarouselRotationAttractionController::_movementEndPoint);

  // Two different Boosters namespaces meet here: the class is under Ascendo, its base directly
  // under Core. The base is not registered in this group, so it must already be known from another
  // module.
  TypeRegistry::Component<G::AttractionAdvBooster>("_Kordel.Script.Core.Ascendo.Boosters.AttractionAdvBooster")
      .Base<Core::Boosters::AdvRewardOverlayActivator>()
      .Field("_targetPointer", &G::AttractionAdvBooster::_targetPointer)
      .Field("_attractionController", &G::AttractionAdvBooster::_attractionController)
      .Field("_playerTriggerButton", &G::AttractionAdvBooster::_playerTriggerButton)
      .Field("_analyticsEventName", &G::AttractionAdvBooster::_analyticsEventName)
      .Field("_startWithAd", &G::AttractionAdvBooster::_startWithAd)
      .Operation("StartAttraction", &G::AttractionAdvBooster::StartAttraction)
      .Operation("ResetToFree", &G::AttractionAdvBooster::ResetToFree);
  // Builds on PlayerTriggerBase, whereas the button below builds on PlayerTriggerButton. Neither
  // is registered here, which is one reason why the other modules go first.
  TypeRegistry::Component<A::DevActivateAttractionTrigger>(
      "_Kordel.Script.Core.MiniGames.Attractions.DevActivateAttractionTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_onPlayerEnter", &A::DevActivateAttractionTrigger::_onPlayerEnter);
  TypeRegistry::Component<A::AttractionTriggerButton>(
      "_Kordel.Script.Core.MiniGames.Attractions.AttractionTriggerButton")
      .Base<Trig::PlayerTriggerButton>()
      .Field("_onActivated", &A::AttractionTriggerButton::_onActivated);
}

// Needs RegisterAttractionTypes to have run, for AttractionBase and AttractionControllerBase.
void RegisterRollerCoasterTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace RC = Core::MiniGames::Attractions::RollerCoaster;
  // A cart is a plain Behaviour and not an AttractionPartBase, so it has no ReturnToDefault
  // operation to call by name.
  TypeRegistry::Component<RC::RollerCoasterCart>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterCart")
      .Base<Behaviour>()
      .Field("_initialDistance", &RC::RollerCoasterCart::_initialDistance)
      .Field("_positionOffset", &RC::RollerCoasterCart::_positionOffset)
      .Field("_rotateWithSpline", &RC::RollerCoasterCart::_rotateWithSpline)
      .Field("_rotationOffset", &RC::RollerCoasterCart::_rotationOffset)
      .Field("_crushEffectPoint", &RC::RollerCoasterCart::_crushEffectPoint);
  // The places for riders come from the base entry; only the carts and the collider are new.
  TypeRegistry::Component<RC::RollerCoasterAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterAttraction")
      .Base<AB::AttractionBase>()
      .Field("_carts", &RC::RollerCoasterAttraction::_carts)
      .Field("_defaultCollider", &RC::RollerCoasterAttraction::_defaultCollider);
  using C = RC::RollerCoasterController;
  // Builds directly on AttractionControllerBase, which has no fields, so the attraction and the
  // player's start and end points are listed again here although RotationAttractionControllerBase
  // has fields of the same names. The alias C is local to this function and stands for other
  // classes in the free fall and air stream groups.
  TypeRegistry::Component<C>("_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterController")
      .Base<AB::AttractionControllerBase>()
      .Field("_splineContainer", &C::_splineContainer)
      .Field("_attraction", &C::_attraction)
      .Field("_attractionAdvBooster", &C::_attractionAdvBooster)
      .Field("_isLooped", &C::_isLooped)
      .Field("_cartsSpeed", &C::_cartsSpeed)
      .Field("_cartsSpeedMid", &C::_cartsSpeedMid)
      .Field("_cartsSpeedMax", &C::_cartsSpeedMax)
      .Field("_cartsAcceleration", &C::_cartsAcceleration)
      .Field("_delayAfterCrush", &C::_delayAfterCrush)
      .Field("_delayAfterTakeSit", &C::_delayAfterTakeSit)
      .Field("_delayAfterStop", &C::_delayAfterStop)
      .Field("_playerStartPoint", &C::_playerStartPoint)
      .Field("_playerEndPoint", &C::_playerEndPoint)
      .Field("_explosionVFX", &C::_explosionVFX)
      .Field("OnAttractionComplete", &C::OnAttractionComplete);
}

// Of the shared attraction types this group uses AttractionControllerBase alone; its remaining
// types are plain Behaviours.
void RegisterFreeFallTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace FF = Core::MiniGames::Attractions::FreeFall;
  // This _places has nothing to do with the one in AttractionBase: the class is a plain Behaviour
  // with a list of its own. The current index is a field too, so content can give the place to
  // begin with.
  TypeRegistry::Component<FF::PlacementsController>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.PlacementsController")
      .Base<Behaviour>()
      .Field("_places", &FF::PlacementsController::_places)
      .Field("_currentPlaceIndex", &FF::PlacementsController::_currentPlaceIndex);
  // A plain Behaviour without fields, not one of the shared player triggers, so none of their
  // fields apply to it.
  TypeRegistry::Component<FF::FreeFallTrigger>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallTrigger")
      .Base<Behaviour>();
  TypeRegistry::Component<FF::FreeFallObstaclePoint>(
      "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstaclePoint")
      .Base<Behaviour>()
      .Field("_pointIndex", &FF::FreeFallObstaclePoint::_pointIndex);
  // Keeps its points as a field and not by searching its children, so a new point has to be
  // entered in the content as well.
  TypeRegistry::Component<FF::FreeFallObstacleLines>(
      "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstacleLines")
      .Base<Behaviour>()
      .Field("_points", &FF::FreeFallObstacleLines::_points);
  TypeRegistry::Component<FF::FreeFallObstacle>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstacle")
      .Base<Behaviour>()
      .Field("_destroyEffect", &FF::FreeFallObstacle::_destroyEffect)
      .Field("_model", &FF::FreeFallObstacle::_model)
      .Field("_scaleDuration", &FF::FreeFallObstacle::_scaleDuration)
      .Field("_destroyTime", &FF::FreeFallObstacle::_destroyTime)
      .Field("_rotationDuration", &FF::FreeFallObstacle::_rotationDuration)
      .Field("_moveHeight", &FF::FreeFallObstacle::_moveHeight)
      .Field("_moveDuration", &FF::FreeFallObstacle::_moveDuration);
  // Lines and obstacles are two independent lists; neither type's own entry refers back to this
  // controller.
  TypeRegistry::Component<FF::FreeFallObstacleController>(
      "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstacleController")
      .Base<Behaviour>()
      .Field("_lines", &FF::FreeFallObstacleController::_lines)
      .Field("_obstacles", &FF::FreeFallObstacleController::_obstacles);
  using C = FF::FreeFallAttractionController;
  // The two operations make the change of place reachable by name from content, such as a button's
  // action. Renaming their strings would cut such a link without any compile error.
  TypeRegistry::Component<C>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallAttractionController")
      .Base<AB::AttractionControllerBase>()
      .Field("_placementsController", &C::_placementsController)
      .Field("_cameraTarget", &C::_cameraTarget)
      .Field("_attraction", &C::_attraction)
      .Field("_attractionUpPoint", &C::_attractionUpPoint)
      .Field("_attractionDownPoint", &C::_attractionDownPoint)
      .Field("_endPoint", &C::_endPoint)
      .Field("_particles", &C::_particles)
      .Field("_controller", &C::_controller)
      .Field("_freeFallTrigger", &C::_freeFallTrigger)
      .Field("_attractionAdvBooster", &C::_attractionAdvBooster)
      .Field("_onVictory", &C::_onVictory)
      .Field("_failFall", &C::_failFall)
      .Field("_upSpeed", &C::_upSpeed)
      .Field("_downSpeed", &C::_downSpeed)
      .Field("_startDelay", &C::_startDelay)
      .Field("_stopOnEndDelay", &C::_stopOnEndDelay)
      .Operation("SetNextPlace", &C::SetNextPlace)
      .Operation("SetPreviousPlace", &C::SetPreviousPlace);
}

// Also takes in the two Pteranodon types, which have a namespace and a name prefix of their own;
// the Ferris wheel controller has an enemySpawner field.
void RegisterFerrisWheelTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace FW = Core::MiniGames::Attractions::FerrisWheel;
  namespace PT = Core::MiniGames::Attractions::Pteranodon;
  // These members have no leading underscore, and neither do their strings. Adding one for the
  // sake of uniformity would change the names that content uses.
  TypeRegistry::Component<PT::PteranodonEnemy>("_Kordel.Script.Core.MiniGames.Attractions.Pteranodon.PteranodonEnemy")
      .Base<Behaviour>()
      .Field("moveSpeed", &PT::PteranodonEnemy::moveSpeed)
      .Field("rotationSpeed", &PT::PteranodonEnemy::rotationSpeed);
  // Mixes both spellings, _pteranodon with an underscore and the spawn values without, so each
  // string has to be copied from its own member.
  TypeRegistry::Component<PT::PteranodonSpawner>(
      "_Kordel.Script.Core.MiniGames.Attractions.Pteranodon.PteranodonSpawner")
      .Base<Behaviour>()
      .Field("_pteranodon", &PT::PteranodonSpawner::_pteranodon)
      .Field("spawnDistance", &PT::PteranodonSpawner::spawnDistance)
      .Field("spawnHeight", &PT::PteranodonSpawner::spawnHeight)
      .Field("spawnSpreadAngle", &PT::PteranodonSpawner::spawnSpreadAngle)
      .Field("spawnDelay", &PT::PteranodonSpawner::spawnDelay);
  // A part like those of the other attractions, hence the AttractionPartBase base and the
  // ReturnToDefault that is registered there.
  TypeRegistry::Component<FW::FerrisWheelCabin>("_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelCabin")
      .Base<AB::AttractionPartBase>()
      .Field("_rotator", &FW::FerrisWheelCabin::_rotator);
  // The airplane attraction has a _parts field as well. It is not in the common base, so both
  // entries list it.
  TypeRegistry::Component<FW::FerrisWheelAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelAttraction")
      .Base<AB::AttractionBase>()
      .Field("_parts", &FW::FerrisWheelAttraction::_parts);
  // Rotation time, axis, circle count and the player's points are in the base entry; this one adds
  // only what the wheel has besides turning.
  TypeRegistry::Component<FW::FerrisWheelController>(
      "_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelController")
      .Base<AB::RotationAttractionControllerBase>()
      .Field("_throwableObject", &FW::FerrisWheelController::_throwableObject)
      .Field("enemySpawner", &FW::FerrisWheelController::enemySpawner);
}

// Goes from the inside out: first the enum of colours, then the records with colour fields, then
// the components.
void RegisterAirStreamTypes() {
  namespace AS = Core::MiniGames::Attractions::AirStream;
  namespace Trig = Core::Ascendo::Triggers::Base;
  // Content names a colour by these strings. A new enumerator stays unknown to the registry until
  // it has a Value line here, and reordering the enum does not change the strings.
  TypeRegistry::Enum<AS::FlashLightIndicatorColor>(
      "_Kordel.Script.Core.MiniGames.Attractions.AirStream.FlashLightIndicatorColor")
      .Value("Green", AS::FlashLightIndicatorColor::Green)
      .Value("Yellow", AS::FlashLightIndicatorColor::Yellow)
      .Value("Red", AS::FlashLightIndicatorColor::Red);
  // One setting carries the force, direction and duration as well as the look that goes with them,
  // blades, particles and lights, so these are edited together.
  TypeRegistry::Record<AS::AirStreamSettings>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamSettings")
      .Field("_force", &AS::AirStreamSettings::_force)
      .Field("_direction", &AS::AirStreamSettings::_direction)
      .Field("_duration", &AS::AirStreamSettings::_duration)
      .Field("_bladesSpeed", &AS::AirStreamSettings::_bladesSpeed)
      .Field("_particleSpeed", &AS::AirStreamSettings::_particleSpeed)
      .Field("_flashLightIndicatorColor", &AS::AirStreamSettings::_flashLightIndicatorColor)
      .Field("_nextFlashLightIndicatorColor", &AS::AirStreamSettings::_nextFlashLightIndicatorColor)
      .Field("_flashLightIndicatorDuration", &AS::AirStreamSettings::_flashLightIndicatorDuration);
  TypeRegistry::Record<AS::FlashLightAirStreamIndicator>(
      "_Kordel.Script.Core.MiniGames.Attractions.AirStream.FlashLightAirStreamIndicator")
      .Field("_flashLight", &AS::FlashLightAirStreamIndicator::_flashLight)
      .Field("_flashLightIndicatorColor", &AS::FlashLightAirStreamIndicator::_flashLightIndicatorColor);
  // The material is picked by _materialId, a number kept apart from the renderer, so the two have
  // to be changed together when the mesh gets other materials.
  TypeRegistry::Component<AS::FlashLightAirStreamController>(
      "_Kordel.Script.Core.MiniGames.Attractions.AirStream.FlashLightAirStreamController")
      .Base<Behaviour>()
      .Field("_flashLightMeshRenderer", &AS::FlashLightAirStreamController::_flashLightMeshRenderer)
      .Field("_materialId", &AS::FlashLightAirStreamController::_materialId)
      .Field("_flashLightAirStreamIndicators", &AS::FlashLightAirStreamController::_flashLightAirStreamIndicators);
  // Builds on PlayerEventTrigger, while the safe zone below uses the plainer PlayerTriggerBase;
  // both bases come from another module.
  TypeRegistry::Component<AS::AirStreamTrigger>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamTrigger")
      .Base<Trig::PlayerEventTrigger>();
  TypeRegistry::Component<AS::AirStreamSafeZone>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamSafeZone")
      .Base<Trig::PlayerTriggerBase>();
  using C = AS::AirStreamController;
  // Three separate trigger fields, for the stream itself and for switching it on and off, so
  // content can place them apart from one another.
  TypeRegistry::Component<C>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamController")
      .Base<Behaviour>()
      .Field("_airStreamTrigger", &C::_airStreamTrigger)
      .Field("_activateTrigger", &C::_activateTrigger)
      .Field("_deactivateTrigger", &C::_deactivateTrigger)
      .Field("_safeZones", &C::_safeZones)
      .Field("_airStreamSettings", &C::_airStreamSettings)
      .Field("_airStreamBlades", &C::_airStreamBlades)
      .Field("_airStreamParticles", &C::_airStreamParticles)
      .Field("_flashLightAirStreamControllers", &C::_flashLightAirStreamControllers);
}

// Registers what a lava session loads from content: the damage record, the settings, the scene's
// components and the three screens. The panel controllers come last, after the views they drive.
void RegisterLavaTypes() {
  namespace L = Core::MiniGames::Lava;
  namespace Kit = Pelorn::qCharacterController;
  // The damage record belongs to the character kit, so another module may have registered it
  // already. In that case the whole chain is skipped and the existing entry is used. LavaTrigger
  // holds a qDamage by value, so one of the two must exist before the lava is read.
  if (!TypeRegistry::IsRegistered<Kit::qDamage>())
    TypeRegistry::Record<Kit::qDamage>("Pelorn.qCharacterController.qDamage")
        .Field("damageValue", &Kit::qDamage::damageValue)
        .Field("activeRagdoll", &Kit::qDamage::activeRagdoll)
        .Field("senselessTime", &Kit::qDamage::senselessTime)
        .Field("damageType", &Kit::qDamage::damageType);
  // An asset is a shared object with no base and no place in a scene. The level templates are
  // listed here and handed to LavaLocationManager when it is initialized.
  TypeRegistry::Asset<L::LavaGameSettings>("_Kordel.Script.Core.MiniGames.Lava.LavaGameSettings")
      .Field("_awaitStartTime", &L::LavaGameSettings::_awaitStartTime)
      .Field("_awaitLavaText", &L::LavaGameSettings::_awaitLavaText)
      .Field("_awaitLavaTime", &L::LavaGameSettings::_awaitLavaTime)
      .Field("_moveLavaText", &L::LavaGameSettings::_moveLavaText)
      .Field("_moveLavaTime", &L::LavaGameSettings::_moveLavaTime)
      .Field("_currencyReward", &L::LavaGameSettings::_currencyReward)
      .Field("_interruptTime", &L::LavaGameSettings::_interruptTime)
      .Field("_lavaLocations", &L::LavaGameSettings::_lavaLocations);
  // Only the container is content. The list of free points is filled from it by LoadSpawnPoints,
  // so new points are added below the container and not in a field.
  TypeRegistry::Component<L::LavaCharacterSpawn>("_Kordel.Script.Core.MiniGames.Lava.LavaCharacterSpawn")
      .Base<Behaviour>()
      .Field("_container", &L::LavaCharacterSpawn::_container);
  // The OnPlayerEnter event is left unregistered: LavaLocation subscribes to it in code, through
  // its _safePointTriggers list. A trigger missing from that list reports to nobody there.
  TypeRegistry::Component<L::LavaSafePointTrigger>("_Kordel.Script.Core.MiniGames.Lava.LavaSafePointTrigger")
      .Base<Behaviour>();
  // The C++ class derives from GenericServiceContainer, while the entry names Behaviour as its
  // base. The _locationId string is also what the tests overwrite to make levels with other
  // numbers.
  TypeRegistry::Component<L::LavaLocation>("_Kordel.Script.Core.MiniGames.Lava.LavaLocation")
      .Base<Behaviour>()
      .Field("_locationId", &L::LavaLocation::_locationId)
      .Field("_highPoint", &L::LavaLocation::_highPoint)
      .Field("_spawnPointContainer", &L::LavaLocation::_spawnPointContainer)
      .Field("_saveZones", &L::LavaLocation::_saveZones)
      .Field("_coinTemplate", &L::LavaLocation::_coinTemplate)
      .Field("_safePointTriggers", &L::LavaLocation::_safePointTriggers);
  // The running damage routines and the switched-off flag are not registered, so a lava made from
  // content starts active and with nobody in it.
  TypeRegistry::Component<L::LavaTrigger>("_Kordel.Script.Core.MiniGames.Lava.LavaTrigger")
      .Base<Behaviour>()
      .Field("_collider", &L::LavaTrigger::_collider)
      .Field("_damage", &L::LavaTrigger::_damage)
      .Field("_delay", &L::LavaTrigger::_delay);
  // The limits of the random wander are constants in the class and not fields, so changing them
  // takes a build, while the number of bots and both brains can be changed in content.
  TypeRegistry::Component<L::LavaBotsManager>("_Kordel.Script.Core.MiniGames.Lava.LavaBotsManager")
      .Base<Behaviour>()
      .Field("_botsConfig", &L::LavaBotsManager::_botsConfig)
      .Field("_botNameViewConfig", &L::LavaBotsManager::_botNameViewConfig)
      .Field("_characteristicConfig", &L::LavaBotsManager::_characteristicConfig)
      .Field("_aiBrain", &L::LavaBotsManager::_aiBrain)
      .Field("_wanderBrain", &L::LavaBotsManager::_wanderBrain)
      .Field("_maxBotsCount", &L::LavaBotsManager::_maxBotsCount);
  // Has no field for the levels or the currency provider: both arrive through Initialize. Content
  // gives only the transform for the levels.
  TypeRegistry::Component<L::LavaLocationManager>("_Kordel.Script.Core.MiniGames.Lava.LavaLocationManager")
      .Base<Behaviour>()
      .Field("_locationContainer", &L::LavaLocationManager::_locationContainer);
  // The player's characteristics are set separately from the bots', which have a field of the same
  // name in LavaBotsManager.
  TypeRegistry::Component<L::LavaPlayerManager>("_Kordel.Script.Core.MiniGames.Lava.LavaPlayerManager")
      .Base<Behaviour>()
      .Field("_characteristicConfig", &L::LavaPlayerManager::_characteristicConfig);
  // These are the references that have to be filled before the manager starts. The account, ads,
  // scenes, quests, panels and sound are not among them, because they come through SetServices.
  TypeRegistry::Component<L::LavaGameManager>("_Kordel.Script.Core.MiniGames.Lava.LavaGameManager")
      .Base<Behaviour>()
      .Field("_locationManager", &L::LavaGameManager::_locationManager)
      .Field("_playerManager", &L::LavaGameManager::_playerManager)
      .Field("_botsManager", &L::LavaGameManager::_botsManager)
      .Field("_settings", &L::LavaGameManager::_settings)
      .Field("_lavaTrigger", &L::LavaGameManager::_lavaTrigger)
      .Field("_mapViewDataConfig", &L::LavaGameManager::_mapViewDataConfig);

  using UI::View::Base::ReactivePanelBase;
  // A view only holds references to its widgets. The controller registered further down writes the
  // time, shows the info panel and switches the joystick through them.
  TypeRegistry::Component<L::LavaGameWindow>("_Kordel.Script.Core.MiniGames.Lava.LavaGameWindow")
      .Base<ReactivePanelBase>()
      .Field("_pauseButton", &L::LavaGameWindow::_pauseButton)
      .Field("_infoPanel", &L::LavaGameWindow::_infoPanel)
      .Field("_messageText", &L::LavaGameWindow::_messageText)
      .Field("_timeText", &L::LavaGameWindow::_timeText)
      .Field("_levelText", &L::LavaGameWindow::_levelText)
      .Field("_joystick", &L::LavaGameWindow::_joystick)
      .Field("_coinCurrencyView", &L::LavaGameWindow::_coinCurrencyView);
  // _adCollected and _videoAdIcon are shown in turn, never together, by ShowAdCollected; both
  // therefore have to be set for the ad button to look right in either state.
  TypeRegistry::Component<L::LavaGameVictoryOverlay>("_Kordel.Script.Core.MiniGames.Lava.LavaGameVictoryOverlay")
      .Base<ReactivePanelBase>()
      .Field("_coinCurrencyView", &L::LavaGameVictoryOverlay::_coinCurrencyView)
      .Field("_exitButton", &L::LavaGameVictoryOverlay::_exitButton)
      .Field("_nextButton", &L::LavaGameVictoryOverlay::_nextButton)
      .Field("_watchAdButton", &L::LavaGameVictoryOverlay::_watchAdButton)
      .Field("_rewardText", &L::LavaGameVictoryOverlay::_rewardText)
      .Field("_adCollected", &L::LavaGameVictoryOverlay::_adCollected)
      .Field("_videoAdIcon", &L::LavaGameVictoryOverlay::_videoAdIcon);
  // Nothing is paid out on this screen, so it has no coin view, reward text or ad button, just the
  // two ways on.
  TypeRegistry::Component<L::LavaGameDefeatOverlay>("_Kordel.Script.Core.MiniGames.Lava.LavaGameDefeatOverlay")
      .Base<ReactivePanelBase>()
      .Field("_restartButton", &L::LavaGameDefeatOverlay::_restartButton)
      .Field("_exitButton", &L::LavaGameDefeatOverlay::_exitButton);
  // Controllers are registered by C++ type and with the panel manager, not the type registry, so
  // they have no name string. LoadPanel asks for them by that same type.
  Corvane::PanelManager::RegisterPanel<L::LavaGameWindowController>();
  Corvane::PanelManager::RegisterPanel<L::LavaGameVictoryOverlayController>();
  Corvane::PanelManager::RegisterPanel<L::LavaGameDefeatOverlayController>();
}

// Registers the trigger animations first, then the triggers, then the puzzles, each part with a
// name prefix of its own.
void RegisterEscapeTypes() {
  namespace TA = Core::TriggerAnimations;
  namespace E = Core::Escape;
  namespace P = Core::Escape::Puzzle;
  namespace Trig = Core::Ascendo::Triggers::Base;
  // A std::string, since two literals cannot be joined with +. The prefix ends in the dot, so
  // adding "MoveTriggerAnimation" gives
  // "_Kordel.Script.Core.TriggerAnimations.MoveTriggerAnimation".
  const std::string ta = "_Kordel.Script.Core.TriggerAnimations.";
  // Comes before the four animations that name it as base. Its own base, TriggerAnimation, is not
  // registered here and has to come from another module.
  TypeRegistry::Interface<TA::TweenTriggerAnimation>(ta + "TweenTriggerAnimation").Base<TA::TriggerAnimation>();
  // The start and end positions are both stored, so the movement does not depend on where the
  // object stands in the scene being edited.
  TypeRegistry::Component<TA::MoveTriggerAnimation>(ta + "MoveTriggerAnimation")
      .Base<TA::TweenTriggerAnimation>()
      .Field("_moveObject", &TA::MoveTriggerAnimation::_moveObject)
      .Field("_startPosition", &TA::MoveTriggerAnimation::_startPosition)
      .Field("_endPosition", &TA::MoveTriggerAnimation::_endPosition)
      .Field("_animationTime", &TA::MoveTriggerAnimation::_animationTime);
  // Has the same shape as the move animation but calls its object _pressurePlate, so content for
  // one cannot be used for the other by changing the type name alone.
  TypeRegistry::Component<TA::PressurePlateTriggerAnimation>(ta + "PressurePlateTriggerAnimation")
      .Base<TA::TweenTriggerAnimation>()
      .Field("_pressurePlate", &TA::PressurePlateTriggerAnimation::_pressurePlate)
      .Field("_startPosition", &TA::PressurePlateTriggerAnimation::_startPosition)
      .Field("_endPosition", &TA::PressurePlateTriggerAnimation::_endPosition)
      .Field("_animationTime", &TA::PressurePlateTriggerAnimation::_animationTime);
  // The only one of the four tween animations with an ease field and an operation. "Test" is a
  // published name like any other and cannot be dropped while content may call it.
  TypeRegistry::Component<TA::RotateTriggerAnimation>(ta + "RotateTriggerAnimation")
      .Base<TA::TweenTriggerAnimation>()
      .Field("_rotateObject", &TA::RotateTriggerAnimation::_rotateObject)
      .Field("_startRotate", &TA::RotateTriggerAnimation::_startRotate)
      .Field("_endRotate", &TA::RotateTriggerAnimation::_endRotate)
      .Field("_animationTime", &TA::RotateTriggerAnimation::_animationTime)
      .Field("_animateEase", &TA::RotateTriggerAnimation::_animateEase)
      .Operation("Test", &TA::RotateTriggerAnimation::Test);
  TypeRegistry::Component<TA::ScaleTriggerAnimation>(ta + "ScaleTriggerAnimation")
      .Base<TA::TweenTriggerAnimation>()
      .Field("_scaleObject", &TA::ScaleTriggerAnimation::_scaleObject)
      .Field("_startScale", &TA::ScaleTriggerAnimation::_startScale)
      .Field("_endScale", &TA::ScaleTriggerAnimation::_endScale)
      .Field("_animationTime", &TA::ScaleTriggerAnimation::_animationTime);
  // Builds directly on TriggerAnimation and not on the tween base. It has separate pairs of
  // rotations for switching on and off, and two times in place of the single _animationTime.
  TypeRegistry::Component<TA::LeverTriggerAnimation>(ta + "LeverTriggerAnimation")
      .Base<TA::TriggerAnimation>()
      .Field("_lever", &TA::LeverTriggerAnimation::_lever)
      .Field("_startRotateActivate", &TA::LeverTriggerAnimation::_startRotateActivate)
      .Field("_endRotateActivate", &TA::LeverTriggerAnimation::_endRotateActivate)
      .Field("_startRotateDeactivate", &TA::LeverTriggerAnimation::_startRotateDeactivate)
      .Field("_endRotateDeactivate", &TA::LeverTriggerAnimation::_endRotateDeactivate)
      .Field("_startRotateTime", &TA::LeverTriggerAnimation::_startRotateTime)
      .Field("_endRotateTime", &TA::LeverTriggerAnimation::_endRotateTime);
  // Also skips the tween base: it holds a list of other animations besides its two ladders. The
  // current index is a field, so content can set the step it begins at.
  TypeRegistry::Component<TA::LadderTriggerAnimation>(ta + "LadderTriggerAnimation")
      .Base<TA::TriggerAnimation>()
      .Field("_triggerAnimations", &TA::LadderTriggerAnimation::_triggerAnimations)
      .Field("_greenLadder", &TA::LadderTriggerAnimation::_greenLadder)
      .Field("_redLadder", &TA::LadderTriggerAnimation::_redLadder)
      .Field("_gripSwithcer", &TA::LadderTriggerAnimation::_gripSwithcer)
      .Field("_currentTriggerIndex", &TA::LadderTriggerAnimation::_currentTriggerIndex);

  // The escape names do not share the prefix above: with "EscapeTrigger" this one gives
  // "_Kordel.Script.Core.Escape.EscapeTrigger".
  const std::string e = "_Kordel.Script.Core.Escape.";
  // Two separate flags, so the toggler can be told to switch itself off after one direction and
  // stay usable in the other.
  TypeRegistry::Component<E::PlayerTriggerToggler>(e + "PlayerTriggerToggler")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_triggerObjects", &E::PlayerTriggerToggler::_triggerObjects)
      .Field("_disableAfterActivate", &E::PlayerTriggerToggler::_disableAfterActivate)
      .Field("_disableAfterDeactivate", &E::PlayerTriggerToggler::_disableAfterDeactivate);
  // Not a trigger itself but a plain Behaviour, so it has to be started from elsewhere, by name
  // through Activate.
  TypeRegistry::Component<E::ZiplineTriggerAction>(e + "ZiplineTriggerAction")
      .Base<Behaviour>()
      .Field("_teleportPoint", &E::ZiplineTriggerAction::_teleportPoint)
      .Operation("Activate", &E::ZiplineTriggerAction::Activate);
  // The fields common to the escape triggers. The one-time, car and timer triggers build on this
  // entry, so a field renamed here affects the content of all of them.
  TypeRegistry::Component<E::EscapeTrigger>(e + "EscapeTrigger")
      .Base<Trig::PlayerTriggerButton>()
      .Field("_delay", &E::EscapeTrigger::_delay)
      .Field("_mainObject", &E::EscapeTrigger::_mainObject)
      .Field("_triggerObjects", &E::EscapeTrigger::_triggerObjects)
      .Field("_isEmptyButton", &E::EscapeTrigger::_isEmptyButton)
      .Field("_triggerButton", &E::EscapeTrigger::_triggerButton)
      .Field("_isOnlyActivated", &E::EscapeTrigger::_isOnlyActivated)
      .Field("_activateAfterExit", &E::EscapeTrigger::_activateAfterExit)
      .Field("_drawGizmos", &E::EscapeTrigger::_drawGizmos)
      .Field("_gizmosColor", &E::EscapeTrigger::_gizmosColor);
  // Has no fields of its own; the difference from EscapeTrigger lies in the code, and content
  // chooses it by the type name alone.
  TypeRegistry::Component<E::EscapeOneTimeTrigger>(e + "EscapeOneTimeTrigger").Base<E::EscapeTrigger>();
  // The longest chain in this group: car trigger, one-time trigger, EscapeTrigger,
  // PlayerTriggerButton. The order of the entries follows it from the base outwards.
  TypeRegistry::Component<E::EscapeCarActivateTrigger>(e + "EscapeCarActivateTrigger")
      .Base<E::EscapeOneTimeTrigger>()
      .Field("_carStatic", &E::EscapeCarActivateTrigger::_carStatic)
      .Field("_carPoint", &E::EscapeCarActivateTrigger::_carPoint);
  // Builds on EscapeTrigger and not on the one-time trigger. Its _time is an addition to the
  // _delay of the base, not a replacement for it.
  TypeRegistry::Component<E::EscapeTimerTrigger>(e + "EscapeTimerTrigger")
      .Base<E::EscapeTrigger>()
      .Field("_time", &E::EscapeTimerTrigger::_time);
  // Goes straight to PlayerTriggerButton, so it needs its own _delay, and the _triggerObjects of
  // EscapeTrigger do not exist on it.
  TypeRegistry::Component<E::EscapePlatformTrigger>(e + "EscapePlatformTrigger")
      .Base<Trig::PlayerTriggerButton>()
      .Field("_platform", &E::EscapePlatformTrigger::_platform)
      .Field("_startPosition", &E::EscapePlatformTrigger::_startPosition)
      .Field("_endPosition", &E::EscapePlatformTrigger::_endPosition)
      .Field("_speed", &E::EscapePlatformTrigger::_speed)
      .Field("_delay", &E::EscapePlatformTrigger::_delay)
      .Field("_triggerAnimation", &E::EscapePlatformTrigger::_triggerAnimation)
      .Field("_parent", &E::EscapePlatformTrigger::_parent)
      .Field("_blockExitObject", &E::EscapePlatformTrigger::_blockExitObject)
      .Field("_teleportPoint", &E::EscapePlatformTrigger::_teleportPoint)
      .Field("_teleportParticle", &E::EscapePlatformTrigger::_teleportParticle)
      .Operation("MovePlatform", &E::EscapePlatformTrigger::MovePlatform)
      .Operation("MovePlatformEnd", &E::EscapePlatformTrigger::MovePlatformEnd)
      .Operation("LeverTween", &E::EscapePlatformTrigger::LeverTween);
  // The player is a field here, next to the list of triggers, so the manager can be given both by
  // content.
  TypeRegistry::Component<E::EscapeTriggersManager>(e + "EscapeTriggersManager")
      .Base<Behaviour>()
      .Field("_targetPointer", &E::EscapeTriggersManager::_targetPointer)
      .Field("_playerTriggers", &E::EscapeTriggersManager::_playerTriggers)
      .Field("_player", &E::EscapeTriggersManager::_player)
      .Field("_characterCharacteristics", &E::EscapeTriggersManager::_characterCharacteristics);
  // Enter and exit animations are kept in separate lists, as are the throw triggers and the
  // required ones. ResetState is published so that the fight can be reset by name.
  TypeRegistry::Component<E::EscapeBossFightTrigger>(e + "EscapeBossFightTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_trigger", &E::EscapeBossFightTrigger::_trigger)
      .Field("_bossAI", &E::EscapeBossFightTrigger::_bossAI)
      .Field("_enterAnimations", &E::EscapeBossFightTrigger::_enterAnimations)
      .Field("_exitAnimations", &E::EscapeBossFightTrigger::_exitAnimations)
      .Field("_throwTriggers", &E::EscapeBossFightTrigger::_throwTriggers)
      .Field("_requiredTriggers", &E::EscapeBossFightTrigger::_requiredTriggers)
      .Field("_onComplete", &E::EscapeBossFightTrigger::_onComplete)
      .Operation("ResetState", &E::EscapeBossFightTrigger::ResetState);

  const std::string p = "_Kordel.Script.Core.Escape.Puzzle.";
  // ChangeState is registered on the base alone, so content can call it on a switcher without
  // knowing whether that changes a material or a rotation.
  TypeRegistry::Interface<P::PuzzleItemSwitcherBase>(p + "PuzzleItemSwitcherBase")
      .Base<Behaviour>()
      .Operation("ChangeState", &P::PuzzleItemSwitcherBase::ChangeState);
  TypeRegistry::Component<P::PuzzleItemMaterialSwitcher>(p + "PuzzleItemMaterialSwitcher")
      .Base<P::PuzzleItemSwitcherBase>()
      .Field("_mesh", &P::PuzzleItemMaterialSwitcher::_mesh)
      .Field("_enableMaterial", &P::PuzzleItemMaterialSwitcher::_enableMaterial)
      .Field("_disableMaterial", &P::PuzzleItemMaterialSwitcher::_disableMaterial);
  TypeRegistry::Component<P::PuzzleItemRotationSwitcher>(p + "PuzzleItemRotationSwitcher")
      .Base<P::PuzzleItemSwitcherBase>()
      .Field("_rotationObject", &P::PuzzleItemRotationSwitcher::_rotationObject)
      .Field("_enableRotation", &P::PuzzleItemRotationSwitcher::_enableRotation)
      .Field("_disableRotation", &P::PuzzleItemRotationSwitcher::_disableRotation);
  // This ChangeState is a different method from the switchers' one, on a class that does not
  // derive from them. The item holds its switchers in a list.
  TypeRegistry::Component<P::LeverPuzzleItem>(p + "LeverPuzzleItem")
      .Base<Behaviour>()
      .Field("_targetState", &P::LeverPuzzleItem::_targetState)
      .Field("_switchers", &P::LeverPuzzleItem::_switchers)
      .Operation("ChangeState", &P::LeverPuzzleItem::ChangeState);
  // Refers to its items from above; no field of LeverPuzzleItem points back to the controller.
  TypeRegistry::Component<P::LeverPuzzleController>(p + "LeverPuzzleController")
      .Base<Behaviour>()
      .Field("_leverPuzzleItems", &P::LeverPuzzleController::_leverPuzzleItems)
      .Field("_gateAnimation", &P::LeverPuzzleController::_gateAnimation)
      .Field("_arrowsAnimation", &P::LeverPuzzleController::_arrowsAnimation);
  // Both operations are open to content, so the count can be raised by the combined triggers
  // themselves. _subTriggersCount is entered by hand and has to be kept in step with the number of
  // them.
  TypeRegistry::Component<P::TriggerCombiner>(p + "TriggerCombiner")
      .Base<Behaviour>()
      .Field("_action", &P::TriggerCombiner::_action)
      .Field("_subTriggersCount", &P::TriggerCombiner::_subTriggersCount)
      .Operation("IncreaseTriggeredChildCount", &P::TriggerCombiner::IncreaseTriggeredChildCount)
      .Operation("Dispose", &P::TriggerCombiner::Dispose);
  // The pillars are an explicit list beside the start point, so a pillar added to the scene has to
  // be added to this field too.
  TypeRegistry::Component<P::PillarsBridgeController>(p + "PillarsBridgeController")
      .Base<Behaviour>()
      .Field("_startPoint", &P::PillarsBridgeController::_startPoint)
      .Field("_pillars", &P::PillarsBridgeController::_pillars)
      .Field("_animationDuration", &P::PillarsBridgeController::_animationDuration)
      .Operation("AnimateBuilding", &P::PillarsBridgeController::AnimateBuilding);
  // Its base is TriggerServiceBase from the Triggers namespace, not one of the types in
  // Triggers::Base that the other triggers use. OnPlayerEnter is therefore published here as an
  // operation of its own.
  TypeRegistry::Component<P::MaterialFadeOutIndicator>(p + "MaterialFadeOutIndicator")
      .Base<Core::Ascendo::Triggers::TriggerServiceBase>()
      .Field("_mesh", &P::MaterialFadeOutIndicator::_mesh)
      .Field("_fadeDuration", &P::MaterialFadeOutIndicator::_fadeDuration)
      .Field("_defaultIntensity", &P::MaterialFadeOutIndicator::_defaultIntensity)
      .Field("_targetIntensity", &P::MaterialFadeOutIndicator::_targetIntensity)
      .Operation("OnPlayerEnter", &P::MaterialFadeOutIndicator::OnPlayerEnter)
      .Operation("Stop", &P::MaterialFadeOutIndicator::Stop);
  // The burning state is a field, so a brazier can be lit from the start. Toggling and updating
  // are two separate operations, and content must name the one it means.
  TypeRegistry::Component<P::BrazierController>(p + "BrazierController")
      .Base<Behaviour>()
      .Field("_fireVFX", &P::BrazierController::_fireVFX)
      .Field("_isFireActive", &P::BrazierController::_isFireActive)
      .Operation("ToggleFire", &P::BrazierController::ToggleFire)
      .Operation("UpdateFire", &P::BrazierController::UpdateFire);
}

// Starts with one enemy type of the character kit and goes on with the encounter's own types.
void RegisterTrashTypes() {
  namespace T = Core::MiniGames::Trash;
  namespace AI = Pelorn::qCharacterController::AI;
  namespace Trig = Core::Ascendo::Triggers::Base;
  // Kit types have no leading underscore in their names, unlike the Kordel ones. The entry adds a
  // single multiplier to an AI controller that must be registered elsewhere beforehand.
  TypeRegistry::Component<AI::qSimpleMeleeAI_AcceleratedController>(
      "Pelorn.qCharacterController.AI.qSimpleMeleeAI_AcceleratedController")
      .Base<AI::qSimpleMeleeAI_Controller>()
      .Field("_speedMultiplier", &AI::qSimpleMeleeAI_AcceleratedController::_speedMultiplier);
  const std::string t = "_Kordel.Script.Core.MiniGames.Trash.";
  // The idle values are kept apart from those of the raise, with their own shake and ease, so
  // tuning one leaves the other alone. Starting and stopping the idle animation are published as a
  // pair.
  TypeRegistry::Component<T::StageTransitionEffect>(t + "StageTransitionEffect")
      .Base<Behaviour>()
      .Field("_raiseHeight", &T::StageTransitionEffect::_raiseHeight)
      .Field("_raiseDuration", &T::StageTransitionEffect::_raiseDuration)
      .Field("_raiseCurve", &T::StageTransitionEffect::_raiseCurve)
      .Field("_descentDuration", &T::StageTransitionEffect::_descentDuration)
      .Field("_descentCurve", &T::StageTransitionEffect::_descentCurve)
      .Field("_rotationAngles", &T::StageTransitionEffect::_rotationAngles)
      .Field("_rotationSpeed", &T::StageTransitionEffect::_rotationSpeed)
      .Field("_shakeMagnitude", &T::StageTransitionEffect::_shakeMagnitude)
      .Field("_shakeVibrato", &T::StageTransitionEffect::_shakeVibrato)
      .Field("_idleHeightFraction", &T::StageTransitionEffect::_idleHeightFraction)
      .Field("_idleBounceDuration", &T::StageTransitionEffect::_idleBounceDuration)
      .Field("_idleEase", &T::StageTransitionEffect::_idleEase)
      .Field("_idleShakeMagnitude", &T::StageTransitionEffect::_idleShakeMagnitude)
      .Field("_idleShakeVibrato", &T::StageTransitionEffect::_idleShakeVibrato)
      .Operation("StartIdleAnimation", &T::StageTransitionEffect::StartIdleAnimation)
      .Operation("StopIdleAnimation", &T::StageTransitionEffect::StopIdleAnimation);
  // Field names with and without an underscore stand side by side, as they do in the class.
  // BossAI, HitsRequired and the last four would no longer match the content if they were made to
  // look like the rest.
  TypeRegistry::Component<T::TrashTransitionController>(t + "TrashTransitionController")
      .Base<Behaviour>()
      .Field("BossAI", &T::TrashTransitionController::BossAI)
      .Field("_passiveTrash", &T::TrashTransitionController::_passiveTrash)
      .Field("_activeTrashMonster", &T::TrashTransitionController::_activeTrashMonster)
      .Field("HitsRequired", &T::TrashTransitionController::HitsRequired)
      .Field("_shakeDuration", &T::TrashTransitionController::_shakeDuration)
      .Field("_shakeStrength", &T::TrashTransitionController::_shakeStrength)
      .Field("_shakeVibrato", &T::TrashTransitionController::_shakeVibrato)
      .Field("_shakeRandomness", &T::TrashTransitionController::_shakeRandomness)
      .Field("_transitionEffect", &T::TrashTransitionController::_transitionEffect)
      .Field("_hitDebounceInterval", &T::TrashTransitionController::_hitDebounceInterval)
      .Field("_postTransitionDelay", &T::TrashTransitionController::_postTransitionDelay)
      .Field("TransitionStarted", &T::TrashTransitionController::TransitionStarted)
      .Field("AnimationCompleted", &T::TrashTransitionController::AnimationCompleted)
      .Field("ThresholdReached", &T::TrashTransitionController::ThresholdReached)
      .Field("HitsChanged", &T::TrashTransitionController::HitsChanged);
  // The required count is separate from the list of triggers, so a sequence can ask for fewer hits
  // than it has triggers; a count above the list's length deserves a second look.
  TypeRegistry::Component<T::ThrowTriggerSequence>(t + "ThrowTriggerSequence")
      .Base<Behaviour>()
      .Field("_throwTriggers", &T::ThrowTriggerSequence::_throwTriggers)
      .Field("_requiredCount", &T::ThrowTriggerSequence::_requiredCount)
      .Operation("StartSequence", &T::ThrowTriggerSequence::StartSequence)
      .Operation("StopSequence", &T::ThrowTriggerSequence::StopSequence)
      .Operation("ResetAllTriggers", &T::ThrowTriggerSequence::ResetAllTriggers);
  TypeRegistry::Component<T::AnimationSequence>(t + "AnimationSequence")
      .Base<Behaviour>()
      .Field("_enterAnimations", &T::AnimationSequence::_enterAnimations)
      .Field("_exitAnimations", &T::AnimationSequence::_exitAnimations)
      .Operation("PlayEnterAnimations", &T::AnimationSequence::PlayEnterAnimations)
      .Operation("PlayExitAnimations", &T::AnimationSequence::PlayExitAnimations);
  // The sequences of throws and animations are components of their own, referred to from here.
  // _encounterCompleted is a field as well, so content can begin with the encounter already over.
  TypeRegistry::Component<T::TrashBossEncounterTrigger>(t + "TrashBossEncounterTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_trashTransitionController", &T::TrashBossEncounterTrigger::_trashTransitionController)
      .Field("_triggerCollider", &T::TrashBossEncounterTrigger::_triggerCollider)
      .Field("_throwTriggerSequence", &T::TrashBossEncounterTrigger::_throwTriggerSequence)
      .Field("_animationSequence", &T::TrashBossEncounterTrigger::_animationSequence)
      .Field("_preTransitionColor", &T::TrashBossEncounterTrigger::_preTransitionColor)
      .Field("_postTransitionColor", &T::TrashBossEncounterTrigger::_postTransitionColor)
      .Field("_encounterCompleted", &T::TrashBossEncounterTrigger::_encounterCompleted);
  // Shows the way an entry serves content: the fields set the character up, and the operations are
  // the reactions that other objects may ask for by name.
  TypeRegistry::Component<T::FriendlyTrashNpc>(t + "FriendlyTrashNpc")
      .Base<Behaviour>()
      .Field("_interactionCharacter", &T::FriendlyTrashNpc::_interactionCharacter)
      .Field("_rotationDuration", &T::FriendlyTrashNpc::_rotationDuration)
      .Field("_rotationEase", &T::FriendlyTrashNpc::_rotationEase)
      .Field("_pointingDuration", &T::FriendlyTrashNpc::_pointingDuration)
      .Field("_foodIcon", &T::FriendlyTrashNpc::_foodIcon)
      .Field("_interactionTrigger", &T::FriendlyTrashNpc::_interactionTrigger)
      .Field("_trashBinTransform", &T::FriendlyTrashNpc::_trashBinTransform)
      .Operation("ShowFoodInstruction", &T::FriendlyTrashNpc::ShowFoodInstruction)
      .Operation("PlayTerrified", &T::FriendlyTrashNpc::PlayTerrified)
      .Operation("PlayDance", &T::FriendlyTrashNpc::PlayDance)
      .Operation("DebugForSandbox", &T::FriendlyTrashNpc::DebugForSandbox);
  // Acts on the characters in its own list, so one that is not entered there is not reached by
  // TerrifyAll or DanceAll. The bin's transform is a field both here and on the single character.
  TypeRegistry::Component<T::NpcStateCoordinator>(t + "NpcStateCoordinator")
      .Base<Behaviour>()
      .Field("_friendlyNpcs", &T::NpcStateCoordinator::_friendlyNpcs)
      .Field("_trashBinTransform", &T::NpcStateCoordinator::_trashBinTransform)
      .Field("_danceAnimations", &T::NpcStateCoordinator::_danceAnimations)
      .Operation("TerrifyAll", &T::NpcStateCoordinator::TerrifyAll)
      .Operation("DanceAll", &T::NpcStateCoordinator::DanceAll);
}

}  // namespace

// May be called from anywhere and as often as needed; the lava tests call it in the constructor of
// their fixture, thus once per test, and only the first call does the work.
void RegisterMinigamesTypes() {
  // A local static is initialized once, even when several threads arrive together: the others wait
  // until the types are complete. None of the functions called inside may call back into this one,
  // because re-entering the initialization is undefined.
  static const bool once = [] {
    // The modules whose types serve as bases here, such as the player triggers, the panel base and
    // the trigger animations, go before the local groups.
    RegisterFoundationTypes();
    RegisterServicesTypes();
    RegisterClimbTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    // First of the local groups, since three of the next ones build on its bases; the groups from
    // the air stream on do not depend on one another.
    RegisterAttractionTypes();
    RegisterRollerCoasterTypes();
    RegisterFreeFallTypes();
    RegisterFerrisWheelTypes();
    RegisterAirStreamTypes();
    RegisterLavaTypes();
    RegisterEscapeTypes();
    RegisterTrashTypes();
    // The value has no meaning beyond giving the static something to hold. If a registration
    // throws, the static stays uninitialized and the next call runs the whole list again from the
    // top.
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
