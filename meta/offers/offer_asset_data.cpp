/*
 * Looks up catalogue offers by SKU or product id, hands out their rewards and checks the catalogue
 * for authoring mistakes. Lookups scan in catalogue order and skip empty entries, so the first
 * match wins.
 */
#include "meta/offers/offer_asset_data.h"

#include <set>

namespace Offers {

using Kordel::Script::Meta::League::Config::RewardConfigBase;

std::vector<const RewardConfigBase*> OfferAssetData::Rewards() const {
  std::vector<const RewardConfigBase*> rewards;
  rewards.reserve(_rewards.size());
  // Empty references are not filtered out, so the result keeps the authored count and order.
  for (const auto& reward : _rewards) rewards.push_back(reward.Get());
  return rewards;
}

const OfferAssetData* InAppPurchaserConfig::GetOffer(SKU sku) const {
  for (const auto& offer : Offers)
    if (offer && offer->Sku() == sku) return offer.Get();
  return nullptr;
}

const OfferAssetData* InAppPurchaserConfig::GetOffer(std::string_view productId) const {
  for (const auto& offer : Offers)
    if (offer && OfferSKUExtensions::GetSKUString(offer->Sku()) == productId) return offer.Get();
  return nullptr;
}

// Tells an unknown SKU, which gives nullopt, from a known offer without rewards, which gives an
// empty list.
std::optional<std::vector<const RewardConfigBase*>> InAppPurchaserConfig::TryGetRewardsBySku(SKU sku) const {
  const OfferAssetData* offer = GetOffer(sku);
  if (!offer) return std::nullopt;
  return offer->Rewards();
}

void InAppPurchaserConfig::Validate(std::vector<std::string>& errors) const {
  std::set<SKU> seen;
  for (const auto& offer : Offers) {
    if (!offer) {
      errors.push_back("an offer entry names no offer");
      continue;
    }
    // For SKUs A, B, A the third entry is reported; GetOffer would never reach it.
    if (!seen.insert(offer->Sku()).second) errors.push_back("offer " + ToString(offer->Sku()) + " is listed twice");
    for (const auto& reward : offer->_rewards)
      if (!reward) errors.push_back("offer " + ToString(offer->Sku()) + " has an empty reward");
  }
}

}  // namespace Offers
