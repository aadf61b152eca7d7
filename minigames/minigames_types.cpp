#include "minigames/minigames_types.h"

#include "climb/climb_types.h"
#include "foundation/bootstrap/foundation_types.h"
#include "services/services_types.h"
#include "meta/meta_types.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "minigames/air_stream/air_stream.h"
#include "minigames/ferris_wheel/ferris_wheel.h"
#include "minigames/free_fall/free_fall.h"
#include "minigames/lava/lava_game_manager.h"
#include "minigames/lava/lava_screens.h"
#include "minigames/lava/lava_world.h"
#include "minigames/roller_coaster/roller_coaster.h"
#include "foundation/panels/panel_controller_base.h"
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

void RegisterAttractionTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace AC = Core::MiniGames::Attractions::Carousel;
  namespace A = Core::MiniGames::Attractions;
  namespace G = Core::Ascendo::Boosters;
  namespace Trig = Core::Ascendo::Triggers::Base;

  TypeRegistry::Record<AB::AttractionPlace>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPlace")
      .Field("Point", &AB::AttractionPlace::Point)
      .Field("Place", &AB::AttractionPlace::Place);
  TypeRegistry::Component<AB::AttractionBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionBase")
      .Base<Behaviour>()
      .Field("_places", &AB::AttractionBase::_places);
  TypeRegistry::Component<AB::AttractionPartBase>("_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartBase")
      .Base<Behaviour>()
      .Operation("ReturnToDefault", &AB::AttractionPartBase::ReturnToDefault);
  TypeRegistry::Component<AB::AttractionPartRotate>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartRotate")
      .Base<AB::AttractionPartBase>()
      .Field("_maxAngle", &AB::AttractionPartRotate::_maxAngle)
      .Field("_minAngle", &AB::AttractionPartRotate::_minAngle)
      .Field("_speed", &AB::AttractionPartRotate::_speed)
      .Field("_rotatingToMax", &AB::AttractionPartRotate::_rotatingToMax);
  TypeRegistry::Component<AB::AttractionPartStabilizer>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionPartStabilizer")
      .Base<AB::AttractionPartBase>();
  TypeRegistry::Component<AB::AirplaneAttraction>("_Kordel.Script.Core.MiniGames.Attractions.AirplaneAttraction")
      .Base<AB::AttractionBase>()
      .Field("_parts", &AB::AirplaneAttraction::_parts);
  TypeRegistry::Component<AC::CarouselAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselAttraction")
      .Base<AB::AttractionBase>()
      .Field("_defaultCollider", &AC::CarouselAttraction::_defaultCollider)
      .Field("_animationCollider", &AC::CarouselAttraction::_animationCollider);

  TypeRegistry::Interface<AB::AttractionControllerBase>(
      "_Kordel.Script.Core.MiniGames.Attractions.Base.AttractionControllerBase")
      .Base<Behaviour>();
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
  TypeRegistry::Component<AC::CarouselRotationAttractionController>(
      "_Kordel.Script.Core.MiniGames.Attractions.Carousel.CarouselRotationAttractionController")
      .Base<AB::RotationAttractionControllerBase>()
      .Field("_movementObject", &AC::CarouselRotationAttractionController::_movementObject)
      .Field("_movementEndPoint", &AC::CarouselRotationAttractionController::_movementEndPoint);

  TypeRegistry::Component<G::AttractionAdvBooster>("_Kordel.Script.Core.Ascendo.Boosters.AttractionAdvBooster")
      .Base<Core::Boosters::AdvRewardOverlayActivator>()
      .Field("_targetPointer", &G::AttractionAdvBooster::_targetPointer)
      .Field("_attractionController", &G::AttractionAdvBooster::_attractionController)
      .Field("_playerTriggerButton", &G::AttractionAdvBooster::_playerTriggerButton)
      .Field("_analyticsEventName", &G::AttractionAdvBooster::_analyticsEventName)
      .Field("_startWithAd", &G::AttractionAdvBooster::_startWithAd)
      .Operation("StartAttraction", &G::AttractionAdvBooster::StartAttraction)
      .Operation("ResetToFree", &G::AttractionAdvBooster::ResetToFree);
  TypeRegistry::Component<A::DevActivateAttractionTrigger>(
      "_Kordel.Script.Core.MiniGames.Attractions.DevActivateAttractionTrigger")
      .Base<Trig::PlayerTriggerBase>()
      .Field("_onPlayerEnter", &A::DevActivateAttractionTrigger::_onPlayerEnter);
  TypeRegistry::Component<A::AttractionTriggerButton>(
      "_Kordel.Script.Core.MiniGames.Attractions.AttractionTriggerButton")
      .Base<Trig::PlayerTriggerButton>()
      .Field("_onActivated", &A::AttractionTriggerButton::_onActivated);
}

void RegisterRollerCoasterTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace RC = Core::MiniGames::Attractions::RollerCoaster;
  TypeRegistry::Component<RC::RollerCoasterCart>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterCart")
      .Base<Behaviour>()
      .Field("_initialDistance", &RC::RollerCoasterCart::_initialDistance)
      .Field("_positionOffset", &RC::RollerCoasterCart::_positionOffset)
      .Field("_rotateWithSpline", &RC::RollerCoasterCart::_rotateWithSpline)
      .Field("_rotationOffset", &RC::RollerCoasterCart::_rotationOffset)
      .Field("_crushEffectPoint", &RC::RollerCoasterCart::_crushEffectPoint);
  TypeRegistry::Component<RC::RollerCoasterAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.RollerCoaster.RollerCoasterAttraction")
      .Base<AB::AttractionBase>()
      .Field("_carts", &RC::RollerCoasterAttraction::_carts)
      .Field("_defaultCollider", &RC::RollerCoasterAttraction::_defaultCollider);
  using C = RC::RollerCoasterController;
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

void RegisterFreeFallTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace FF = Core::MiniGames::Attractions::FreeFall;
  TypeRegistry::Component<FF::PlacementsController>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.PlacementsController")
      .Base<Behaviour>()
      .Field("_places", &FF::PlacementsController::_places)
      .Field("_currentPlaceIndex", &FF::PlacementsController::_currentPlaceIndex);
  TypeRegistry::Component<FF::FreeFallTrigger>("_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallTrigger")
      .Base<Behaviour>();
  TypeRegistry::Component<FF::FreeFallObstaclePoint>(
      "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstaclePoint")
      .Base<Behaviour>()
      .Field("_pointIndex", &FF::FreeFallObstaclePoint::_pointIndex);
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
  TypeRegistry::Component<FF::FreeFallObstacleController>(
      "_Kordel.Script.Core.MiniGames.Attractions.FreeFall.FreeFallObstacleController")
      .Base<Behaviour>()
      .Field("_lines", &FF::FreeFallObstacleController::_lines)
      .Field("_obstacles", &FF::FreeFallObstacleController::_obstacles);
  using C = FF::FreeFallAttractionController;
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

void RegisterFerrisWheelTypes() {
  namespace AB = Core::MiniGames::Attractions::Base;
  namespace FW = Core::MiniGames::Attractions::FerrisWheel;
  namespace PT = Core::MiniGames::Attractions::Pteranodon;
  TypeRegistry::Component<PT::PteranodonEnemy>("_Kordel.Script.Core.MiniGames.Attractions.Pteranodon.PteranodonEnemy")
      .Base<Behaviour>()
      .Field("moveSpeed", &PT::PteranodonEnemy::moveSpeed)
      .Field("rotationSpeed", &PT::PteranodonEnemy::rotationSpeed);
  TypeRegistry::Component<PT::PteranodonSpawner>(
      "_Kordel.Script.Core.MiniGames.Attractions.Pteranodon.PteranodonSpawner")
      .Base<Behaviour>()
      .Field("_pteranodon", &PT::PteranodonSpawner::_pteranodon)
      .Field("spawnDistance", &PT::PteranodonSpawner::spawnDistance)
      .Field("spawnHeight", &PT::PteranodonSpawner::spawnHeight)
      .Field("spawnSpreadAngle", &PT::PteranodonSpawner::spawnSpreadAngle)
      .Field("spawnDelay", &PT::PteranodonSpawner::spawnDelay);
  TypeRegistry::Component<FW::FerrisWheelCabin>("_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelCabin")
      .Base<AB::AttractionPartBase>()
      .Field("_rotator", &FW::FerrisWheelCabin::_rotator);
  TypeRegistry::Component<FW::FerrisWheelAttraction>(
      "_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelAttraction")
      .Base<AB::AttractionBase>()
      .Field("_parts", &FW::FerrisWheelAttraction::_parts);
  TypeRegistry::Component<FW::FerrisWheelController>(
      "_Kordel.Script.Core.MiniGames.Attractions.FerrisWheel.FerrisWheelController")
      .Base<AB::RotationAttractionControllerBase>()
      .Field("_throwableObject", &FW::FerrisWheelController::_throwableObject)
      .Field("enemySpawner", &FW::FerrisWheelController::enemySpawner);
}

void RegisterAirStreamTypes() {
  namespace AS = Core::MiniGames::Attractions::AirStream;
  namespace Trig = Core::Ascendo::Triggers::Base;
  TypeRegistry::Enum<AS::FlashLightIndicatorColor>(
      "_Kordel.Script.Core.MiniGames.Attractions.AirStream.FlashLightIndicatorColor")
      .Value("Green", AS::FlashLightIndicatorColor::Green)
      .Value("Yellow", AS::FlashLightIndicatorColor::Yellow)
      .Value("Red", AS::FlashLightIndicatorColor::Red);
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
  TypeRegistry::Component<AS::FlashLightAirStreamController>(
      "_Kordel.Script.Core.MiniGames.Attractions.AirStream.FlashLightAirStreamController")
      .Base<Behaviour>()
      .Field("_flashLightMeshRenderer", &AS::FlashLightAirStreamController::_flashLightMeshRenderer)
      .Field("_materialId", &AS::FlashLightAirStreamController::_materialId)
      .Field("_flashLightAirStreamIndicators", &AS::FlashLightAirStreamController::_flashLightAirStreamIndicators);
  TypeRegistry::Component<AS::AirStreamTrigger>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamTrigger")
      .Base<Trig::PlayerEventTrigger>();
  TypeRegistry::Component<AS::AirStreamSafeZone>("_Kordel.Script.Core.MiniGames.Attractions.AirStream.AirStreamSafeZone")
      .Base<Trig::PlayerTriggerBase>();
  using C = AS::AirStreamController;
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

void RegisterLavaTypes() {
  namespace L = Core::MiniGames::Lava;
  namespace Kit = Pelorn::qCharacterController;
  if (!TypeRegistry::IsRegistered<Kit::qDamage>())
    TypeRegistry::Record<Kit::qDamage>("Pelorn.qCharacterController.qDamage")
        .Field("damageValue", &Kit::qDamage::damageValue)
        .Field("activeRagdoll", &Kit::qDamage::activeRagdoll)
        .Field("senselessTime", &Kit::qDamage::senselessTime)
        .Field("damageType", &Kit::qDamage::damageType);
  TypeRegistry::Asset<L::LavaGameSettings>("_Kordel.Script.Core.MiniGames.Lava.LavaGameSettings")
      .Field("_awaitStartTime", &L::LavaGameSettings::_awaitStartTime)
      .Field("_awaitLavaText", &L::LavaGameSettings::_awaitLavaText)
      .Field("_awaitLavaTime", &L::LavaGameSettings::_awaitLavaTime)
      .Field("_moveLavaText", &L::LavaGameSettings::_moveLavaText)
      .Field("_moveLavaTime", &L::LavaGameSettings::_moveLavaTime)
      .Field("_currencyReward", &L::LavaGameSettings::_currencyReward)
      .Field("_interruptTime", &L::LavaGameSettings::_interruptTime)
      .Field("_lavaLocations", &L::LavaGameSettings::_lavaLocations);
  TypeRegistry::Component<L::LavaCharacterSpawn>("_Kordel.Script.Core.MiniGames.Lava.LavaCharacterSpawn")
      .Base<Behaviour>()
      .Field("_container", &L::LavaCharacterSpawn::_container);
  TypeRegistry::Component<L::LavaSafePointTrigger>("_Kordel.Script.Core.MiniGames.Lava.LavaSafePointTrigger")
      .Base<Behaviour>();
  TypeRegistry::Component<L::LavaLocation>("_Kordel.Script.Core.MiniGames.Lava.LavaLocation")
      .Base<Behaviour>()
      .Field("_locationId", &L::LavaLocation::_locationId)
      .Field("_highPoint", &L::LavaLocation::_highPoint)
      .Field("_spawnPointContainer", &L::LavaLocation::_spawnPointContainer)
      .Field("_saveZones", &L::LavaLocation::_saveZones)
      .Field("_coinTemplate", &L::LavaLocation::_coinTemplate)
      .Field("_safePointTriggers", &L::LavaLocation::_safePointTriggers);
  TypeRegistry::Component<L::LavaTrigger>("_Kordel.Script.Core.MiniGames.Lava.LavaTrigger")
      .Base<Behaviour>()
      .Field("_collider", &L::LavaTrigger::_collider)
      .Field("_damage", &L::LavaTrigger::_damage)
      .Field("_delay", &L::LavaTrigger::_delay);
  TypeRegistry::Component<L::LavaBotsManager>("_Kordel.Script.Core.MiniGames.Lava.LavaBotsManager")
      .Base<Behaviour>()
      .Field("_botsConfig", &L::LavaBotsManager::_botsConfig)
      .Field("_botNameViewConfig", &L::LavaBotsManager::_botNameViewConfig)
      .Field("_characteristicConfig", &L::LavaBotsManager::_characteristicConfig)
      .Field("_aiBrain", &L::LavaBotsManager::_aiBrain)
      .Field("_wanderBrain", &L::LavaBotsManager::_wanderBrain)
      .Field("_maxBotsCount", &L::LavaBotsManager::_maxBotsCount);
  TypeRegistry::Component<L::LavaLocationManager>("_Kordel.Script.Core.MiniGames.Lava.LavaLocationManager")
      .Base<Behaviour>()
      .Field("_locationContainer", &L::LavaLocationManager::_locationContainer);
  TypeRegistry::Component<L::LavaPlayerManager>("_Kordel.Script.Core.MiniGames.Lava.LavaPlayerManager")
      .Base<Behaviour>()
      .Field("_characteristicConfig", &L::LavaPlayerManager::_characteristicConfig);
  TypeRegistry::Component<L::LavaGameManager>("_Kordel.Script.Core.MiniGames.Lava.LavaGameManager")
      .Base<Behaviour>()
      .Field("_locationManager", &L::LavaGameManager::_locationManager)
      .Field("_playerManager", &L::LavaGameManager::_playerManager)
      .Field("_botsManager", &L::LavaGameManager::_botsManager)
      .Field("_settings", &L::LavaGameManager::_settings)
      .Field("_lavaTrigger", &L::LavaGameManager::_lavaTrigger)
      .Field("_mapViewDataConfig", &L::LavaGameManager::_mapViewDataConfig);

  using UI::View::Base::ReactivePanelBase;
  TypeRegistry::Component<L::LavaGameWindow>("_Kordel.Script.Core.MiniGames.Lava.LavaGameWindow")
      .Base<ReactivePanelBase>()
      .Field("_pauseButton", &L::LavaGameWindow::_pauseButton)
      .Field("_infoPanel", &L::LavaGameWindow::_infoPanel)
      .Field("_messageText", &L::LavaGameWindow::_messageText)
      .Field("_timeText", &L::LavaGameWindow::_timeText)
      .Field("_levelText", &L::LavaGameWindow::_levelText)
      .Field("_joystick", &L::LavaGameWindow::_joystick)
      .Field("_coinCurrencyView", &L::LavaGameWindow::_coinCurrencyView);
  TypeRegistry::Component<L::LavaGameVictoryOverlay>("_Kordel.Script.Core.MiniGames.Lava.LavaGameVictoryOverlay")
      .Base<ReactivePanelBase>()
      .Field("_coinCurrencyView", &L::LavaGameVictoryOverlay::_coinCurrencyView)
      .Field("_exitButton", &L::LavaGameVictoryOverlay::_exitButton)
      .Field("_nextButton", &L::LavaGameVictoryOverlay::_nextButton)
      .Field("_watchAdButton", &L::LavaGameVictoryOverlay::_watchAdButton)
      .Field("_rewardText", &L::LavaGameVictoryOverlay::_rewardText)
      .Field("_adCollected", &L::LavaGameVictoryOverlay::_adCollected)
      .Field("_videoAdIcon", &L::LavaGameVictoryOverlay::_videoAdIcon);
  TypeRegistry::Component<L::LavaGameDefeatOverlay>("_Kordel.Script.Core.MiniGames.Lava.LavaGameDefeatOverlay")
      .Base<ReactivePanelBase>()
      .Field("_restartButton", &L::LavaGameDefeatOverlay::_restartButton)
      .Field("_exitButton", &L::LavaGameDefeatOverlay::_exitButton);
  Corvane::PanelManager::RegisterPanel<L::LavaGameWindowController>();
  Corvane::PanelManager::RegisterPanel<L::LavaGameVictoryOverlayController>();
  Corvane::PanelManager::RegisterPanel<L::LavaGameDefeatOverlayController>();
}

}  // namespace

void RegisterMinigamesTypes() {
  static const bool once = [] {
    RegisterFoundationTypes();
    RegisterServicesTypes();
    RegisterClimbTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    RegisterAttractionTypes();
    RegisterRollerCoasterTypes();
    RegisterFreeFallTypes();
    RegisterFerrisWheelTypes();
    RegisterAirStreamTypes();
    RegisterLavaTypes();
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script
