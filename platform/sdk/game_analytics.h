#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
};

// Records every call to analytics/game_analytics.jsonl. EventAnswer Fail makes the event calls
// throw; NeverAnswer drops them.
class GameAnalyticsStandIn final : public IGameAnalytics {
 public:
  static constexpr const char* RecordFile = "analytics/game_analytics.jsonl";

  void Initialize() override;
  bool IsInitialized() const override { return _initialized; }
  void CustomEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& fields) override;
  void AdEvent(const GameEventsAdEvent& event) override;
  void InAppPurchase(const GameEventsPurchase& purchase) override;

  StandInAnswer EventAnswer = StandInAnswer::Answer;

 private:
  bool Take(const char* call);

  StandInRecord _record{RecordFile};
  bool _initialized = false;
};

IGameAnalytics& GameAnalytics();
void SetGameAnalytics(IGameAnalytics* analytics);

}  // namespace platform::sdk
