#include "foundation/panels/panel_content_types.h"

#include "foundation/panels/game_logo.h"
#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_dispatcher.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/panels/progress_reveal_panel_base.h"
#include "foundation/panels/reactive_panel_base.h"
#include "platform/content/type_registry.h"
#include "platform/ui/ui_content_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_particle_effect.h"
#include "platform/ui/ui_system.h"

namespace Corvane::PanelManager {

namespace {

using platform::TypeRegistry;
namespace ui = platform::ui;

void RegisterPanelTypes() {
  using namespace Kordel::Script::UI::View;
  TypeRegistry::Interface<PanelBase>("Corvane.PanelManager.PanelBase").Base<platform::Behaviour>();
  TypeRegistry::Component<PanelDispatcher>("Corvane.PanelManager.PanelDispatcher")
      .Base<platform::Behaviour>()
      .Field("_windowContent", &PanelDispatcher::_windowContent)
      .Field("_overlayContent", &PanelDispatcher::_overlayContent)
      .Field("_cashedContent", &PanelDispatcher::_cashedContent);
  TypeRegistry::Component<KV::SomeProject::Installers::PanelManagerInstaller>(
      "KV.SomeProject.Installers.PanelManagerInstaller")
      .Base<platform::Behaviour>()
      .Field("_panelDispatcher", &KV::SomeProject::Installers::PanelManagerInstaller::_panelDispatcher);

  using Component::GameLogo::GameLogoController;
  using Component::GameLogo::GameLogoInstaller;
  using Component::GameLogo::GameLogoView;
  TypeRegistry::Component<GameLogoController>("Kordel.Script.UI.View.Component.GameLogo.GameLogoController")
      .Base<platform::Behaviour>()
      .Field("_isShowGameLogo", &GameLogoController::_isShowGameLogo)
      .Operation("ChangeState", &GameLogoController::ChangeState);
  TypeRegistry::Component<GameLogoView>("Kordel.Script.UI.View.Component.GameLogo.GameLogoView")
      .Base<platform::Behaviour>()
      .Field("_gameLogo", &GameLogoView::_gameLogo)
      .Field("_content", &GameLogoView::_content);
  TypeRegistry::Component<GameLogoInstaller>("Kordel.Script.UI.View.Component.GameLogo.GameLogoInstaller")
      .Base<platform::Behaviour>()
      .Field("_gameLogoTemplate", &GameLogoInstaller::_gameLogoTemplate);

  using Base::ProgressRevealPanelBase;
  using Base::ReactivePanelBase;
  TypeRegistry::Interface<ReactivePanelBase>("Kordel.Script.UI.View.Base.ReactivePanelBase")
      .Base<PanelBase>()
      .Field("_gameLogoView", &ReactivePanelBase::_gameLogoView)
      .Field("ShouldBlockInput", &ReactivePanelBase::ShouldBlockInput)
      .Field("_sendAnalytics", &ReactivePanelBase::_sendAnalytics)
      .Field("_analyticsPanelName", &ReactivePanelBase::_analyticsPanelName);
  TypeRegistry::Interface<ProgressRevealPanelBase>("Kordel.Script.UI.View.Base.ProgressRevealPanelBase")
      .Base<ReactivePanelBase>()
      .Field("_canvasGroup", &ProgressRevealPanelBase::_canvasGroup)
      .Field("_fadeInDuration", &ProgressRevealPanelBase::_fadeInDuration)
      .Field("_holdDuration", &ProgressRevealPanelBase::_holdDuration)
      .Field("_extendedHoldDuration", &ProgressRevealPanelBase::_extendedHoldDuration)
      .Operation("PlayReveal", &ProgressRevealPanelBase::PlayReveal);

  namespace tap = Component::ParticleOnClickSpawner;
  TypeRegistry::Component<tap::OnClickParticleSpawner>(
      "Kordel.Script.UI.View.Component.ParticleOnClickSpawner.OnClickParticleSpawner")
      .Base<platform::Behaviour>()
      .Field("_parentTransform", &tap::OnClickParticleSpawner::_parentTransform)
      .Field("_particleSystem", &tap::OnClickParticleSpawner::_particleSystem);
  TypeRegistry::Component<tap::OnClickParticleControllerInstaller>(
      "Kordel.Script.UI.View.Component.ParticleOnClickSpawner.OnClickParticleControllerInstaller")
      .Base<platform::Behaviour>();
}

}  // namespace

void RegisterPanelContentTypes() {
  static const bool once = [] {
    platform::ui::RegisterUiContentTypes();
    RegisterPanelTypes();
    return true;
  }();
  (void)once;
}

}  // namespace Corvane::PanelManager
