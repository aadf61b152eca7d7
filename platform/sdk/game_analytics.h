#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/reactive/event.h"
#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The game-events analytics SDK: initialised once, synchronously, at start-up.

// The SDK's own numbering of ad types.
enum class GameEventsAdType { Interstitial = 0, Reward = 1, Banner = 2 };

struct GameEventsAdEvent {
  GameEventsAdType Type = GameEventsAdType::Interstitial;
  std::string Provider;
  std::string AdUnitId;
  std::string Placement;
  double Revenue = 0;
};

struct GameEventsPurchase {
  std::string Store;
  std::string Currency;
  float Price = 0;
  std::string StoreProductId;
  std::string ProductId;
};

class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Field names with their texts, in the order given.
  virtual void CustomEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& fields) = 0;
  virtual void AdEvent(const GameEventsAdEvent& event) = 0;
  virtual void InAppPurchase(const GameEventsPurchase& purchase) = 0;
  // The SDK's own remote configs: whether it holds any, raised when they change, a value by key.
  virtual bool IsRemoteConfigsReady() const = 0;
  virtual reactive::Event<>& OnRemoteConfigsUpdated() = 0;
  virtual std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const = 0;
};

// Records every call to analytics/game_analytics.jsonl. EventAnswer Fail makes the event calls
// throw; NeverAnswer drops them. A frame after Initialize its remote configs are updated from
// "remote_config.json" in the data folder (ready only when the file holds values).
class GameAnalyticsStandIn final : public IGameAnalytics {
 public:
  static constexpr const char* RecordFile = "analytics/game_analytics.jsonl";

  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  void CustomEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& fields) override;
  void AdEvent(const GameEventsAdEvent& event) override;
  void InAppPurchase(const GameEventsPurchase& purchase) override;
  bool IsRemoteConfigsReady() const override { return !_configs->values.empty(); }
  reactive::Event<>& OnRemoteConfigsUpdated() override { return _configs->updated; }
  std::string GetRemoteConfigsValueAsString(std::string_view key, std::string_view defaultValue) const override;

  StandInAnswer EventAnswer = StandInAnswer::Answer;

 private:
  bool Take(const char* call);

  struct Configs {
    std::map<std::string, std::string> values;
    reactive::Event<> updated;
  };
  StandInRecord _record{RecordFile};
  bool _initialized = false;
  // Shared with the answer that comes a frame later.
  std::shared_ptr<Configs> _configs = std::make_shared<Configs>();
};

IGameAnalytics& GameAnalytics();
void SetGameAnalytics(IGameAnalytics* analytics);

}  // namespace platform::sdk
