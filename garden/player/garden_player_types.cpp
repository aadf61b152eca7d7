/*
 * Fills the platform's type registry with the garden player's settings, teleport enum, scene
 * components and panels. One call does all of it: each type is bound to a full dotted name, then
 * its fields or values are bound one by one to C++ members. The strings are separate from the
 * identifiers, so renaming a member in C++ leaves its registered name as it was, and the compiler
 * cannot spot a mismatch between the two.
 */
#include "garden/player/garden_player_types.h"

#include "foundation/panels/panel_controller_base.h"
#include "garden/hud/garden_hud_panel.h"
#include "garden/particles/garden_particles_panel.h"
#include "garden/player/garden_look_at_camera.h"
#include "garden/player/garden_player_interaction_ui.h"
#include "garden/player/garden_player_module.h"
#include "garden/player/garden_teleport_point.h"
#include "platform/content/type_registry.h"

namespace Torvel::MiniGame::Garden {

void RegisterGardenPlayerTypes() {
  using platform::TypeRegistry;
  // The record is nested in the module class, and its registered name spells that nesting with a
  // dot, just like a namespace level.
  TypeRegistry::Record<GardenPlayerModule::Settings>("Torvel.MiniGame.Garden.GardenPlayerModule.Settings")
      .Field("Characteristic", &GardenPlayerModule::Settings::Characteristic)
      .Field("InteractionUITemplate", &GardenPlayerModule::Settings::InteractionUITemplate);
  // Values are bound through the enumerators, so their numbers come from the enum's declaration.
  // Nothing derives this list from the enum: a new teleport type needs its own line here.
  TypeRegistry::Enum<GardenTeleportPointType>("Torvel.MiniGame.Garden.GardenTeleportPointType")
      .Value("GardenCommon", GardenTeleportPointType::GardenCommon)
      .Value("GardenRare", GardenTeleportPointType::GardenRare)
      .Value("GardenEpic", GardenTeleportPointType::GardenEpic)
      .Value("StartSpawn", GardenTeleportPointType::StartSpawn);
  TypeRegistry::Component<GardenTeleportPoint>("Torvel.MiniGame.Garden.GardenTeleportPoint")
      .Base<platform::Behaviour>()
      .Field("Type", &GardenTeleportPoint::Type);
  // Fields are passed as pointers to members, so the members must stay accessible to this free
  // function.
  TypeRegistry::Component<GardenPlayerInteractionUI>("Torvel.MiniGame.Garden.GardenPlayerInteractionUI")
      .Base<platform::Behaviour>()
      .Field("ProgressBar", &GardenPlayerInteractionUI::ProgressBar)
      .Field("CountProgressText", &GardenPlayerInteractionUI::CountProgressText)
      .Field("InfoText", &GardenPlayerInteractionUI::InfoText)
      .Field("ProgressGroup", &GardenPlayerInteractionUI::ProgressGroup)
      .Field("InfoGroup", &GardenPlayerInteractionUI::InfoGroup);
  TypeRegistry::Component<GardenLookAtCamera>("Torvel.MiniGame.Garden.GardenLookAtCamera")
      .Base<platform::Behaviour>()
      .Field("LockX", &GardenLookAtCamera::LockX)
      .Field("LockY", &GardenLookAtCamera::LockY)
      .Field("LockZ", &GardenLookAtCamera::LockZ)
      .Field("RotationOffset", &GardenLookAtCamera::RotationOffset);
  // Panels declare PanelBase as their base, where the plain components above declare Behaviour.
  TypeRegistry::Component<GardenHUDPanel>("Torvel.MiniGame.Garden.GardenHUDPanel")
      .Base<Corvane::PanelManager::PanelBase>()
      .Field("CoinsText", &GardenHUDPanel::CoinsText)
      .Field("CoinsIcon", &GardenHUDPanel::CoinsIcon)
      .Field("GardenCommonTeleportButton", &GardenHUDPanel::GardenCommonTeleportButton)
      .Field("GardenRareTeleportButton", &GardenHUDPanel::GardenRareTeleportButton)
      .Field("GardenEpicTeleportButton", &GardenHUDPanel::GardenEpicTeleportButton)
      .Field("SkinButton", &GardenHUDPanel::SkinButton)
      .Field("EmotionButton", &GardenHUDPanel::EmotionButton)
      .Field("PauseButton", &GardenHUDPanel::PauseButton)
      .Field("JoystickMovement", &GardenHUDPanel::JoystickMovement);
  // The component entry above describes the view only; its controller is a separate type with a
  // separate call, so a new panel needs both.
  Corvane::PanelManager::RegisterPanel<GardenHUDPanelController>();
  TypeRegistry::Component<GardenParticlesPanel>("Torvel.MiniGame.Garden.GardenParticlesPanel")
      .Base<Corvane::PanelManager::PanelBase>()
      .Field("CoinsAttractorParticle", &GardenParticlesPanel::CoinsAttractorParticle);
  Corvane::PanelManager::RegisterPanel<GardenParticlesPanelController>();
}

}  // namespace Torvel::MiniGame::Garden
