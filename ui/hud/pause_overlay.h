#pragma once

#include "climb/screens/climb_screens.h"
#include "foundation/contracts/advertisement.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/panels/reactive_panel_controller_base.h"
#include "foundation/runtime/pause_service.h"
#include "foundation/scenes/scene_manager.h"
#include "foundation/sound/i_sound_manager.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Toggles {
class Toggle;
}

namespace Kordel::Script::UI::View::Overlay {

// The pause popup every playing mode shares.
class PauseOverlay : public Base::ReactivePanelBase {
 public:
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> _openMenu;
  platform::Ref<UI::View::Component::ButtonExtension::ButtonOnFeel> _closePauseOverlay;
  platform::Ref<UI::View::Component::Toggles::Toggle> _toggleSound;

  // The toggle listens to its clicks only while the popup is open.
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

// Holds the game still while open, through the counted pause (so another pause holder keeps it
// still after this one closes); leaving for the main menu goes through an interstitial when
// there is one.
class PauseOverlayController final : public Base::ReactivePanelControllerBase<View::Overlay::PauseOverlay>,
                                     public Core::Ascendo::Screens::IPauseOverlay {
 public:
  using View = View::Overlay::PauseOverlay;
  using SceneManager = KV::SomeProject::Infrastructure::SceneManager::ISceneManager;
  using SceneLoadNotifier = KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier;
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/PauseOverlay"};
  static constexpr const char* kExitPlacement = "ExitMainMenu";
  static constexpr const char* kMenuScene = "1.MetaScene";

  using ReactivePanelControllerBase::ReactivePanelControllerBase;

  void Construct(Core::Sounds::ISoundManager& sound, Advertisement::IAdvertisementManager& ads, SceneManager& scenes,
                 SceneLoadNotifier& notifier, platform::di::IObjectResolver& resolver) {
    SetServices(&sound, &ads, &scenes, &notifier, resolver.TryResolve<Services::IPauseService>());
  }
  static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<View>>,
                                            &PauseOverlayController::Construct>
      InjectMembers{};
  // Without a pause service (a scope that binds none) the popup counts its hold on its own.
  void SetServices(Core::Sounds::ISoundManager* sound, Advertisement::IAdvertisementManager* ads, SceneManager* scenes,
                   SceneLoadNotifier* notifier, Services::IPauseService* pause = nullptr);

  void Open() override { ReactivePanelControllerBase::Open(); }
  void Close() override { ReactivePanelControllerBase::Close(); }
  platform::reactive::ReactiveCommand<>& OnSessionInterrupt() override { return _onSessionInterrupt; }
  void ToMainMenu();

 protected:
  void OnOpenPanel() override;
  void OnClosePanel() override;

 private:
  void OpenMenu();
  void HoldPause();
  void ReleasePause();

  Core::Sounds::ISoundManager* _soundManager = nullptr;
  Advertisement::IAdvertisementManager* _advertisementManager = nullptr;
  SceneManager* _sceneManager = nullptr;
  SceneLoadNotifier* _sceneLoadNotifier = nullptr;
  Services::IPauseService* _pauseService = nullptr;
  Services::PauseService _ownPause;
  bool _pauseHeld = false;
  platform::reactive::ReactiveCommand<> _onSessionInterrupt;
  platform::reactive::CompositeDisposable _adsDisposable;
};

}  // namespace Kordel::Script::UI::Controller
