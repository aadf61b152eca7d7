#include "foundation/panels/reactive_panel_base.h"

#include "foundation/panels/game_logo.h"
#include "foundation/contracts/analytics_hub.h"

namespace Kordel::Script::UI::View::Base {

void ReactivePanelBase::Dispose() { OnReleseCommand.Execute(); }

void ReactivePanelBase::OnOpen() {
  if (_sendAnalytics) {
    if (auto* analytics = Analytics::IAnalyticsHub::Instance())
      analytics->SendPanelShowEvent(_analyticsPanelName + AnalyticsPanelNameDescription());
  }
  OnOpenCommand.Execute();
}

void ReactivePanelBase::OnClose() { OnCloseCommand.Execute(); }

}  // namespace Kordel::Script::UI::View::Base
