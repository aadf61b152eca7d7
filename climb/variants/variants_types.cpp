#include "climb/variants/variants_types.h"

#include "climb/bots/bots_types.h"
#include "climb/variants/color_run.h"
#include "climb/variants/glass_bridge.h"
#include "climb/variants/orb_map.h"
#include "climb/variants/tsunami.h"
#include "platform/content/type_registry.h"

namespace Kordel::Script::Core::Ascendo {

void RegisterVariantTypes() {
  using platform::Behaviour;
  using platform::TypeRegistry;
  Bots::RegisterClimbBotTypes();  // the colour run's bots manager derives from theirs

  namespace Ts = Tsunami;
  TypeRegistry::Record<Ts::TsunamiInfo>("_Kordel.Script.Core.Tsunami.TsunamiInfo")
      .Field("_chance", &Ts::TsunamiInfo::_chance)
      .Field("_height", &Ts::TsunamiInfo::_height)
      .Field("_info", &Ts::TsunamiInfo::_info)
      .Field("_waveParticle", &Ts::TsunamiInfo::_waveParticle);
  TypeRegistry::Asset<Ts::TsunamiWaveConfig>("_Kordel.Script.Core.Tsunami.TsunamiWaveConfig")
      .Field("_infoAwait", &Ts::TsunamiWaveConfig::_infoAwait)
      .Field("_waveSpeed", &Ts::TsunamiWaveConfig::_waveSpeed)
      .Field("_waveMinAwait", &Ts::TsunamiWaveConfig::_waveMinAwait)
      .Field("_waveMaxAwait", &Ts::TsunamiWaveConfig::_waveMaxAwait)
      .Field("_tsunamiInfos", &Ts::TsunamiWaveConfig::_tsunamiInfos);
  TypeRegistry::Component<Ts::TriggerAwaiter>("_Kordel.Script.Core.Tsunami.TriggerAwaiter").Base<Behaviour>();
  TypeRegistry::Component<Ts::TsunamiWaveObstacle>("_Kordel.Script.Core.Tsunami.TsunamiWaveObstacle")
      .Base<AscendoObstacle>()
      .Field("_shieldTime", &Ts::TsunamiWaveObstacle::_shieldTime)
      .Field("_awaiter", &Ts::TsunamiWaveObstacle::_awaiter)
      .Field("_addPushForce", &Ts::TsunamiWaveObstacle::_addPushForce)
      .Field("_forceMultiplier", &Ts::TsunamiWaveObstacle::_forceMultiplier)
      .Field("_pushDirection", &Ts::TsunamiWaveObstacle::_pushDirection)
      .Field("_ignorePlayer", &Ts::TsunamiWaveObstacle::_ignorePlayer);
  TypeRegistry::Component<Ts::TsunamiWave>("_Kordel.Script.Core.Tsunami.TsunamiWave")
      .Base<Behaviour>()
      .Field("_wave", &Ts::TsunamiWave::_wave)
      .Field("_obstacle", &Ts::TsunamiWave::_obstacle);
  TypeRegistry::Component<Ts::TsunamiGenerator>("_Kordel.Script.Core.Tsunami.TsunamiGenerator")
      .Base<Behaviour>()
      .Field("_startPoint", &Ts::TsunamiGenerator::_startPoint)
      .Field("_stopPoint", &Ts::TsunamiGenerator::_stopPoint)
      .Field("_tsunami", &Ts::TsunamiGenerator::_tsunami)
      .Field("_tsunamiWaveConfig", &Ts::TsunamiGenerator::_tsunamiWaveConfig);
  TypeRegistry::Component<Ts::AscendoTsunamiLocation>("_Kordel.Script.Core.Tsunami.AscendoTsunamiLocation")
      .Base<AscendoLocation>()
      .Field("_tsunamiGenerator", &Ts::AscendoTsunamiLocation::_tsunamiGenerator);

  namespace C = ColorRun;
  TypeRegistry::Enum<C::PlatformColor>("_Kordel.Script.Core.Ascendo.ColorRun.PlatformColor")
      .Value("None", C::PlatformColor::None)
      .Value("Blue", C::PlatformColor::Blue)
      .Value("Green", C::PlatformColor::Green)
      .Value("Black", C::PlatformColor::Black)
      .Value("Pink", C::PlatformColor::Pink)
      .Value("Red", C::PlatformColor::Red)
      .Value("Purple", C::PlatformColor::Purple)
      .Value("Yellow", C::PlatformColor::Yellow);
  TypeRegistry::Record<C::ColorRunPlatformSettings>("_Kordel.Script.Core.Ascendo.ColorRun.ColorRunPlatformSettings")
      .Field("_colorType", &C::ColorRunPlatformSettings::_colorType)
      .Field("_color", &C::ColorRunPlatformSettings::_color)
      .Field("_mesh", &C::ColorRunPlatformSettings::_mesh);
  TypeRegistry::Asset<C::ColorRunPlatformsConfig>("_Kordel.Script.Core.Ascendo.ColorRun.ColorRunPlatformsConfig")
      .Field("_platformSettings", &C::ColorRunPlatformsConfig::_platformSettings);
  TypeRegistry::Component<C::ColorRunPlatform>("_Kordel.Script.Core.Ascendo.ColorRun.ColorRunPlatform")
      .Base<Behaviour>()
      .Field("_color", &C::ColorRunPlatform::_color)
      .Field("_platformRenderer", &C::ColorRunPlatform::_platformRenderer)
      .Field("_collider", &C::ColorRunPlatform::_collider)
      .Field("_fallSpeed", &C::ColorRunPlatform::_fallSpeed);
  TypeRegistry::Component<C::ColorRunLine>("_Kordel.Script.Core.Ascendo.ColorRun.ColorRunLine")
      .Base<Behaviour>()
      .Field("_platforms", &C::ColorRunLine::_platforms)
      .Field("_chanceToChangeColor", &C::ColorRunLine::_chanceToChangeColor);
  TypeRegistry::Component<C::AscendoBotsManagerColorRun>("_Kordel.Script.Core.Ascendo.ColorRun.AscendoBotsManagerColorRun")
      .Base<Bots::AscendoBotsManager>();
  TypeRegistry::Component<C::ColorRunLocation>("_Kordel.Script.Core.Ascendo.ColorRun.ColorRunLocation")
      .Base<AscendoLocation>()
      .Field("_lines", &C::ColorRunLocation::_lines)
      .Field("_platformConfig", &C::ColorRunLocation::_platformConfig)
      .Field("_timeBeforeFallPlatform", &C::ColorRunLocation::_timeBeforeFallPlatform)
      .Field("_timeToFallPlatform", &C::ColorRunLocation::_timeToFallPlatform)
      .Field("_coinCollectableItem", &C::ColorRunLocation::_coinCollectableItem)
      .Field("_coinParent", &C::ColorRunLocation::_coinParent);

  namespace Ch = Challenge;
  TypeRegistry::Component<Ch::CharacterTeleportTrigger>("_Kordel.Script.Core.Challenge.CharacterTeleportTrigger")
      .Base<Behaviour>()
      .Field("_teleportPoints", &Ch::CharacterTeleportTrigger::_teleportPoints);
  TypeRegistry::Component<Ch::FallingPlatform>("_Kordel.Script.Core.Challenge.FallingPlatform")
      .Base<Behaviour>()
      .Field("_renderer", &Ch::FallingPlatform::_renderer)
      .Field("_colliderTrigger", &Ch::FallingPlatform::_colliderTrigger)
      .Field("_colliderGround", &Ch::FallingPlatform::_colliderGround)
      .Field("_delayForDestroy", &Ch::FallingPlatform::_delayForDestroy)
      .Field("_canBeRestored", &Ch::FallingPlatform::_canBeRestored)
      .Field("_delayForRestore", &Ch::FallingPlatform::_delayForRestore)
      .Field("_materialDefault", &Ch::FallingPlatform::_materialDefault)
      .Field("_materialDestoyed", &Ch::FallingPlatform::_materialDestoyed)
      .Field("_destroyedObstacle", &Ch::FallingPlatform::_destroyedObstacle)
      .Field("_canBeFalling", &Ch::FallingPlatform::_canBeFalling);
  TypeRegistry::Component<Ch::FallingPlatformWithAnyRenderer>(
      "_Kordel.Script.Core.Challenge.FallingPlatformWithAnyRenderer")
      .Base<Ch::FallingPlatform>()
      .Field("_renderers", &Ch::FallingPlatformWithAnyRenderer::_renderers);
  TypeRegistry::Component<Ch::FallingPlatformSector>("_Kordel.Script.Core.Challenge.FallingPlatformSector")
      .Base<Behaviour>()
      .Field("_platforms", &Ch::FallingPlatformSector::_platforms);
  TypeRegistry::Component<Ch::FallingPlatformSectorController>(
      "_Kordel.Script.Core.Challenge.FallingPlatformSectorController")
      .Base<Behaviour>()
      .Field("_fallingPlatformSector", &Ch::FallingPlatformSectorController::_fallingPlatformSector);
  TypeRegistry::Component<Ch::SetFallingPlatformsTrigger>("_Kordel.Script.Core.Challenge.SetFallingPlatformsTrigger")
      .Base<Behaviour>()
      .Field("_fallingPlatformSector", &Ch::SetFallingPlatformsTrigger::_fallingPlatformSector)
      .Operation("Initialise", &Ch::SetFallingPlatformsTrigger::Initialise)
      .Operation("DisposeSetFallingSectorTrigger", &Ch::SetFallingPlatformsTrigger::DisposeSetFallingSectorTrigger);
  TypeRegistry::Component<GlassBridge::GlassBridgeLocation>(
      "_Kordel.Script.Core.Ascendo.GlassBridge.GlassBridgeLocation")
      .Base<AscendoLocation>()
      .Field("_fallingPlatformController", &GlassBridge::GlassBridgeLocation::_fallingPlatformController);

  namespace PI = ProgressItems;
  TypeRegistry::Record<PI::PointOfProgressCollectableItemType>(
      "_Kordel.Script.Core.Ascendo.ProgressItems.PointOfProgressCollectableItemType")
      .Field("Type", &PI::PointOfProgressCollectableItemType::Type)
      .Field("Points", &PI::PointOfProgressCollectableItemType::Points);
  TypeRegistry::Component<PI::TrackCollectableItemManager>(
      "_Kordel.Script.Core.Ascendo.ProgressItems.TrackCollectableItemManager")
      .Base<Utility::GenericServiceContainer>()
      .Field("_config", &PI::TrackCollectableItemManager::_config)
      .Field("_pointsOfProgressCollectableItemType", &PI::TrackCollectableItemManager::_pointsOfProgressCollectableItemType);
  namespace O = MiniGames::OrbMap;
  TypeRegistry::Record<O::QuestRunChallenge>("_Kordel.Script.Core.MiniGames.OrbMap.QuestRunChallenge")
      .Field("_trackName", &O::QuestRunChallenge::_trackName)
      .Field("_trackCollectableItemManager", &O::QuestRunChallenge::_trackCollectableItemManager)
      .Field("_multiplyMapQuest", &O::QuestRunChallenge::_multiplyMapQuest);
  TypeRegistry::Component<O::MapQuestLocation>("_Kordel.Script.Core.MiniGames.OrbMap.MapQuestLocation")
      .Base<AscendoLocation>()
      .Field("_boosterManager", &O::MapQuestLocation::_boosterManager)
      .Field("_ballRunChallenges", &O::MapQuestLocation::_ballRunChallenges);
  TypeRegistry::Component<O::OrbItem>("_Kordel.Script.Core.MiniGames.OrbMap.OrbItem")
      .Base<Behaviour>()
      .Field("_orbCollider", &O::OrbItem::_orbCollider)
      .Field("_obstacle", &O::OrbItem::_obstacle);
  TypeRegistry::Component<O::OrbController>("_Kordel.Script.Core.MiniGames.OrbMap.OrbController")
      .Base<Behaviour>()
      .Field("_orbTrackName", &O::OrbController::_orbTrackName)
      .Field("_spawnInterval", &O::OrbController::_spawnInterval)
      .Field("_orbItems", &O::OrbController::_orbItems)
      .Field("_spawnPoint", &O::OrbController::_spawnPoint)
      .Field("_spawnBlockerTrigger", &O::OrbController::_spawnBlockerTrigger)
      .Field("_track", &O::OrbController::_track)
      .Field("_startPoint", &O::OrbController::_startPoint)
      .Field("_spawnFallTime", &O::OrbController::_spawnFallTime)
      .Field("_rollingTime", &O::OrbController::_rollingTime)
      .Field("_fallingTime", &O::OrbController::_fallingTime)
      .Field("_originalFallPathOffsets", &O::OrbController::_originalFallPathOffsets)
      .Field("_spawnFallEase", &O::OrbController::_spawnFallEase)
      .Field("_rollingEase", &O::OrbController::_rollingEase)
      .Field("_fallingEase", &O::OrbController::_fallingEase)
      .Field("_orbPath", &O::OrbController::_orbPath)
      .Field("_chestPoint", &O::OrbController::_chestPoint)
      .Operation("CalcOrbPath", &O::OrbController::CalcOrbPath);
  TypeRegistry::Component<O::BallRunLocation>("_Kordel.Script.Core.MiniGames.OrbMap.BallRunLocation")
      .Base<O::MapQuestLocation>()
      .Field("_orbControllers", &O::BallRunLocation::_orbControllers);
  TypeRegistry::Component<O::JumpRopeLocation>("_Kordel.Script.Core.MiniGames.OrbMap.JumpRopeLocation")
      .Base<O::MapQuestLocation>();
}

}  // namespace Kordel::Script::Core::Ascendo
