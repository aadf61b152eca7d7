#pragma once

#include <map>
#include <string>
#include <vector>

namespace platform::sdk {

// The game-events analytics SDK: initialised once, synchronously, at start-up. The stand-in
// records what it is given.
class IGameAnalytics {
 public:
  virtual ~IGameAnalytics() = default;
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void CustomEvent(const std::string& name, const std::map<std::string, std::string>& fields) = 0;
};

class GameAnalyticsStandIn final : public IGameAnalytics {
 public:
  void Initialize() override { initialized_ = true; }
  bool IsInitialized() const override { return initialized_; }
  void CustomEvent(const std::string& name, const std::map<std::string, std::string>&) override {
    events_.push_back(name);
  }
  const std::vector<std::string>& Events() const { return events_; }

 private:
  bool initialized_ = false;
  std::vector<std::string> events_;
};

IGameAnalytics& GameAnalytics();
void SetGameAnalytics(IGameAnalytics* analytics);

}  // namespace platform::sdk
