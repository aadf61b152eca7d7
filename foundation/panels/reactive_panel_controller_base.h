#pragma once

#include <string>
#include <type_traits>

#include "foundation/contracts/analytics_hub.h"
#include "foundation/panels/game_logo.h"
#include "foundation/panels/panel_controller_base.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/reactive_panel_base.h"
#include "foundation/runtime/input_blocker_service.h"
#include "platform/di/object_resolver.h"
#include "platform/core/type_name.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/canvas.h"

namespace Kordel::Script::UI::Controller::Base {

// Base of the game's screen controllers: follows the view's commands, keeps the screen's
// subscriptions from open to close, and holds one input block while a blocking screen is open.
//
// Subclasses that inject members of their own name the base first:
//   static inline const platform::di::Members<platform::di::base<ReactivePanelControllerBase<ShopWindow>>,
//                                             &ShopWindowController::Construct> InjectMembers{};
template <typename TPanel>
class ReactivePanelControllerBase : public Corvane::PanelManager::PanelControllerBase<TPanel> {
  static_assert(std::is_base_of_v<View::Base::ReactivePanelBase, TPanel>,
                "a reactive controller's view derives from ReactivePanelBase");

 public:
  explicit ReactivePanelControllerBase(TPanel& panel) : Corvane::PanelManager::PanelControllerBase<TPanel>(panel) {
    _panelCommandDisposable.Add(panel.OnOpenCommand.Subscribe([this](auto) { OnOpenPanel(); }));
    _panelCommandDisposable.Add(panel.OnCloseCommand.Subscribe([this](auto) { OnClosePanel(); }));
    _panelCommandDisposable.Add(panel.OnReleseCommand.Subscribe([this](auto) { OnReleasePanel(); }));
  }

  void Construct(Services::IInputBlockerService& inputBlocker) { _inputBlockerService = &inputBlocker; }
  static inline const platform::di::Members<&ReactivePanelControllerBase::Construct> InjectMembers{};

  void SetGameLogo(View::Component::GameLogo::IGameLogo* logo) { _gameLogo = logo; }
  bool IsOpened() const { return _isOpened; }

  // The canvas scaler's screen match mode while this screen is open (1: expand).
  virtual int _screenMatchMode() const { return static_cast<int>(platform::ui::ScreenMatchMode::Expand); }
  virtual bool UseParticleOnClick() const { return true; }

 protected:
  virtual void OnOpenPanel() {
    TPanel& view = this->Panel();
    // The analytics hub is the one holder of the current view; later events carry it.
    if (auto* analytics = Analytics::IAnalyticsHub::Instance())
      analytics->SetCurrentView(platform::TypeNames::Of(typeid(view)).shortName);
    if (auto* manager = this->GetPanelManager())
      if (auto* scaler = manager->GetPanelDispatcher().Scaler()) scaler->SetScreenMatchMode(_screenMatchMode());
    if (_gameLogo && view.GameLogoView()) view.GameLogoView()->Activate(*_gameLogo);
    if (view.ShouldBlockInput && !_isOpened && _inputBlockerService) _inputBlockerService->AddBlock();
    _isOpened = true;
  }

  virtual void OnClosePanel() { EndOpenState(); }

  // A screen released while open gives back its block and its subscriptions, as a close would.
  virtual void OnReleasePanel() {
    EndOpenState();
    _panelCommandDisposable.Clear();
  }

  platform::reactive::CompositeDisposable _compositeDisposable;
  platform::reactive::CompositeDisposable _panelCommandDisposable;
  Services::IInputBlockerService* _inputBlockerService = nullptr;
  View::Component::GameLogo::IGameLogo* _gameLogo = nullptr;

 private:
  void EndOpenState() {
    TPanel& view = this->Panel();
    _compositeDisposable.Clear();
    if (_gameLogo && view.GameLogoView()) view.GameLogoView()->Deactivate();
    if (view.ShouldBlockInput && _isOpened && _inputBlockerService) _inputBlockerService->RemoveBlock();
    _isOpened = false;
  }

  bool _isOpened = false;
};

}  // namespace Kordel::Script::UI::Controller::Base
