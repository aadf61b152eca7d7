#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/save/i_data_controller.h"
#include "meta/offers/offer_types.h"
#include "platform/codec/json.h"
#include "platform/core/date_time.h"

namespace Offers {

// The saved record of one offer.
class OfferData {
 public:
  OfferData() = default;
  // EndTime is local now plus `endTimeSeconds`; an Active state counts this start as a session.
  OfferData(::Offers::OfferState offerState, std::int32_t showCount, std::int32_t sessionCount,
            std::int32_t endTimeSeconds);

  ::Offers::OfferState OfferState = ::Offers::OfferState::Inactive;
  std::int32_t ShowCount = 0;
  std::int32_t SessionCount = 0;
  platform::DateTime EndTime;

  bool IsFirstSession() const { return SessionCount == 0; }
  bool IsMoreOneSession() const { return SessionCount > 0; }
};

// The offer file's root.
class OffersData {
 public:
  std::map<SKU, OfferData> OffersSaveDataDictionary;

  bool IsOfferActive(SKU sku) const { return Is(sku, OfferState::Active); }
  bool IsOfferInactive(SKU sku) const { return Is(sku, OfferState::Inactive); }
  bool IsOfferPurchase(SKU sku) const { return Is(sku, OfferState::Purchased); }
  bool PlayerIsBuyOneOfferInSession() const;
  bool IsOfferNeedToFirstShowCondition(SKU sku) const;
  bool IsOfferNeedToReplayShowCondition(SKU sku) const;
  void ResetSave() { OffersSaveDataDictionary.clear(); }

  OfferData* Find(SKU sku);
  const OfferData* Find(SKU sku) const;

 private:
  bool Is(SKU sku, OfferState state) const;
};

// The file's text: indented JSON with the records by SKU member name.
std::string WriteOffersText(const OffersData& data);
// Throws std::runtime_error (with the reason) for text that is no offer file. Records are rebuilt
// through the OfferData constructor, so an Active record counts one more session per load.
OffersData ReadOffersText(std::string_view text);

// "offer.txt" in the persistent data folder, saved by the application data saver.
class OffersDataController final : public KV::Lumo::SaveSystem::IDataController {
 public:
  static constexpr const char* FileName = "offer.txt";

  static std::string FilePath();

  void Init() { _data = OffersData{}; }
  // The file's offers. A missing or damaged file logs "Load save error: " and starts empty; a
  // damaged one is moved aside first, so the empty state never replaces the player's purchases.
  // A file that is there but cannot be read is left alone and not written over in this run.
  void Load();
  // Replaces the file atomically: a crash leaves the old or the new file, never half of one.
  void Save() override;
  OffersData& GetOfferSaveData() { return _data; }

 private:
  void SetAside(const std::string& reason);
  OffersData _data;
  bool _fileLeftUnread = false;
};

}  // namespace Offers
