#pragma once

#include "foundation/panels/panel_base.h"
#include "foundation/panels/panel_controller_base.h"
#include "platform/core/math.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/ui/ui_particle_effect.h"

namespace Torvel::MiniGame::Garden {

// The overlay of the coin flights: one emitter whose particles fly to its attractor.
class GardenParticlesPanel : public Corvane::PanelManager::PanelBase {
 public:
  platform::Ref<platform::ui::UIParticleEffect> CoinsAttractorParticle;
};

class GardenParticlesPanelController final
    : public Corvane::PanelManager::PanelControllerBase<GardenParticlesPanel> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 100, .AssetId = "Overlays/GardenParticlesPanel"};

  using PanelControllerBase::PanelControllerBase;

  // The emitter moves to the origin and plays again, towards the target.
  void PlayCoinsParticle(platform::Vector3 origin, platform::Transform& target);
};

}  // namespace Torvel::MiniGame::Garden
