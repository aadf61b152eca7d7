#pragma once

#include <string>

#include "foundation/panels/panel_base.h"
#include "platform/engine/object.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::UI::View::Component::GameLogo {
class GameLogoView;
}

namespace Kordel::Script::UI::View::Base {

// A view whose open, close and release reach its controller as commands.
class ReactivePanelBase : public Corvane::PanelManager::PanelBase {
 public:
  platform::reactive::ReactiveCommand<> OnOpenCommand;
  platform::reactive::ReactiveCommand<> OnCloseCommand;
  platform::reactive::ReactiveCommand<> OnReleseCommand;

  // Template data.
  platform::Ref<::Kordel::Script::UI::View::Component::GameLogo::GameLogoView> _gameLogoView;
  bool ShouldBlockInput = false;
  bool _sendAnalytics = false;
  std::string _analyticsPanelName;

  ::Kordel::Script::UI::View::Component::GameLogo::GameLogoView* GameLogoView() const { return _gameLogoView.Get(); }

  void Dispose() override;
  // Added to the reported name.
  virtual std::string AnalyticsPanelNameDescription() const { return {}; }
  void OnOpen() override;
  void OnClose() override;
};

}  // namespace Kordel::Script::UI::View::Base
