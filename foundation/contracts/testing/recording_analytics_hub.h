#pragma once

#include <string>
#include <vector>

#include "foundation/contracts/analytics_hub.h"

namespace Kordel::Script::Analytics::testing {

// Stands for the analytics hub in foundation tests: installs itself as the instance while it
// lives and records each report as one line of text ("panel_show pause").
class RecordingAnalyticsHub final : public IAnalyticsHub {
 public:
  RecordingAnalyticsHub() { SetInstance(this); }
  ~RecordingAnalyticsHub() override {
    if (Instance() == this) SetInstance(nullptr);
  }
  RecordingAnalyticsHub(const RecordingAnalyticsHub&) = delete;
  RecordingAnalyticsHub& operator=(const RecordingAnalyticsHub&) = delete;

  void Initialize(platform::DateTime) override { initialized = true; }
  void SendAppLoadingEvent(const std::string& step, double stepSeconds, float totalSeconds) override {
    steps.push_back(step);
    stepSecondsSeen.push_back(stepSeconds);
    totals.push_back(totalSeconds);
  }
  bool IsFirstLaunch() const override { return firstLaunch; }
  void TrackStartGame() override {
    ++starts;
    firstLaunch = false;
  }
  void SendPanelShowEvent(const std::string& panelName) override { events.push_back("panel_show " + panelName); }
  void SetCurrentView(const std::string& viewName) override { currentView = viewName; }
  const std::string& CurrentView() const override { return currentView; }
  void SendCurrencyChangedEvent(const std::string& currencyType, const std::string& operationType, int count,
                                const std::string& description, const std::string&, const std::string&) override {
    events.push_back(currencyType + " " + operationType + " " + std::to_string(count) + " " + description);
  }
  void SendSetEmotionEvent(const std::string& name) override { events.push_back("set_emotion " + name); }
  void SendOpenEmotionEvent(const std::string& name, const std::string& source) override {
    events.push_back("open_emotion " + name + " " + source);
  }
  void SendAddTicketEvent(const std::string& source, int amount) override {
    events.push_back("add_ticket " + source + " " + std::to_string(amount));
  }
  void SendCollectedMapItemEvent(const std::string& location, Data::ProgressCollectableItemType,
                                 const std::string& itemId) override {
    events.push_back("collected_map_item " + location + " " + itemId);
  }

  bool initialized = false;
  bool firstLaunch = true;
  int starts = 0;
  std::string currentView;
  std::vector<std::string> steps;
  std::vector<double> stepSecondsSeen;
  std::vector<float> totals;
  std::vector<std::string> events;
};

}  // namespace Kordel::Script::Analytics::testing
