#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "services/analytics/analytics_services_item.h"

namespace Project::Scripts::Analytics {

// The local record of events: one JSON line per event in a file of the data folder
// (analytics/events.jsonl), so that a person or a test can read what was sent:
//   {"event":"game_loading","time":0.5,"params":{"days_since_reg":0,...}}
// with the keys in order, each value in its form (numbers, texts, true/false, null, objects) and
// the game time of the send. A development backend (Debug) that takes no revenue reports: the
// shipped groups use the outside services' backends, and benches measure the hub against it. A file that cannot be written is
// logged once and the events are dropped.
class LocalAnalyticsServiceItem final : public IAnalyticsServicesItem {
 public:
  static constexpr const char* FileName = "analytics/events.jsonl";
  // The file in the current data folder.
  static std::filesystem::path DefaultFile();

  explicit LocalAnalyticsServiceItem(std::filesystem::path file = DefaultFile());
  ~LocalAnalyticsServiceItem() override;
  LocalAnalyticsServiceItem(const LocalAnalyticsServiceItem&) = delete;
  LocalAnalyticsServiceItem& operator=(const LocalAnalyticsServiceItem&) = delete;

  AnalyticsType GetAnalyticsType() const override { return AnalyticsType::Debug; }
  void SendEvent(std::string_view eventName, const Kordel::Script::Analytics::AnalyticsDictionary& parameters) override;
  void SendAdRevenue(const Kordel::Script::Analytics::AdImpressionData&) override {}
  void SendInAppPurchaseRevenue(const Kordel::Script::Analytics::StoreProduct&) override {}

  const std::filesystem::path& File() const { return _file; }

 private:
  bool Open();

  std::filesystem::path _file;
  std::FILE* _stream = nullptr;
  bool _failed = false;
  std::string _line;
};

}  // namespace Project::Scripts::Analytics
