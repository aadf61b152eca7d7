#pragma once

#include <string_view>

namespace Kordel::Script::Meta {

// The meta layer's reports. By default they go to the analytics hub while one runs and are
// skipped while none does; tests put a recorder in its place.
class IMetaAnalytics {
 public:
  virtual ~IMetaAnalytics() = default;
  virtual void SendCollectedRewardEvent(std::string_view rewardType, std::string_view reward,
                                        std::string_view whereGetting) = 0;
  virtual void SendOpenSkinEvent(std::string_view skinName, std::string_view whereGetting) = 0;
  virtual void SendSetSkinEvent(std::string_view setSkinName, std::string_view unSetSkinName) = 0;
  // An offer popup shown, and closed ("buy", "close", "exit_game"); `eventTypeBefore` says what opened it.
  virtual void SendOfferShowEvent(std::string_view id, std::string_view eventTypeBefore) = 0;
  virtual void SendOfferCloseEvent(std::string_view id, std::string_view eventTypeBefore,
                                   std::string_view closeDescription) = 0;

  // The reports' target: the one set, else the forwarder to the hub.
  static IMetaAnalytics& Current();
  // Null goes back to the forwarder.
  static void Set(IMetaAnalytics* analytics);
};

}  // namespace Kordel::Script::Meta
