#pragma once

#include <string>

#include "foundation/account/account_data.h"

namespace Kordel::Script::Data {

// The analytics reports the account sends; the analytics hub implements it. While none is set,
// the reports are skipped.
class IAccountAnalytics {
 public:
  virtual ~IAccountAnalytics() = default;
  virtual void SendCurrencyChangedEvent(const std::string& currencyType, const std::string& operationType, int count,
                                        const std::string& description, const std::string& sourceType,
                                        const std::string& itemName) = 0;
  virtual void SendSetEmotionEvent(const std::string& name) = 0;
  virtual void SendOpenEmotionEvent(const std::string& name, const std::string& source) = 0;
  virtual void SendAddTicketEvent(const std::string& source, int amount) = 0;
  virtual void SendCollectedMapItemEvent(const std::string& location, ProgressCollectableItemType type,
                                         const std::string& itemId) = 0;
};

}  // namespace Kordel::Script::Data
