#pragma once

#include <filesystem>
#include <string>

#include "foundation/contracts/analytics_hub.h"
#include "platform/codec/json.h"

namespace Kordel::Script::Analytics {

// Until the analytics layer lands: every report becomes one JSON line in
// "analytics/events.jsonl" of the data folder, so a person can read what would be sent.
class AnalyticsStandIn final : public IAnalyticsHub {
 public:
  AnalyticsStandIn();
  ~AnalyticsStandIn() override;

  void Initialize(platform::DateTime now) override;
  void SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) override;
  bool IsFirstLaunch() const override;
  void TrackStartGame() override;
  void SendPanelShowEvent(const std::string& panelName) override;
  void SetCurrentView(const std::string& viewName) override { currentView_ = viewName; }
  const std::string& CurrentView() const override { return currentView_; }

  void SendCurrencyChangedEvent(const std::string& currencyType, const std::string& operationType, int count,
                                const std::string& description, const std::string& sourceType,
                                const std::string& itemName) override;
  void SendSetEmotionEvent(const std::string& name) override;
  void SendOpenEmotionEvent(const std::string& name, const std::string& source) override;
  void SendAddTicketEvent(const std::string& source, int amount) override;
  void SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType type,
                                 const std::string& itemId) override;

  std::filesystem::path EventsFile() const;

 private:
  void Write(const std::string& event, platform::codec::Json params);
  std::string currentView_;
};

}  // namespace Kordel::Script::Analytics
