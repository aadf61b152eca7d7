#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "meta/offers/offer_conditions.h"
#include "meta/offers/offer_types.h"
#include "meta/rewards/reward_configs.h"
#include "platform/content/asset.h"

namespace Offers {

// The discount badge of an offer's popup.
struct OfferDiscount {
  std::int32_t _discountPercent = 0;
  bool _needShowOldPrice = false;
  bool _needShowPanelLabel = false;

  std::int32_t DiscountPercent() const { return _discountPercent; }
  bool NeedShowOldPrice() const { return _needShowOldPrice; }
  bool NeedShowPanelLabel() const { return _needShowPanelLabel; }
};

// An offer's icon. An offer whose icon is shown is active from the start.
class OfferIconDataBaseSO : public platform::ConfigAsset {
 public:
  std::string _icon;
  bool _needIconShow = false;
  bool _needTimerShow = false;
  bool _needIndicatorShow = false;
  std::string _iconText;
  platform::AssetRef<platform::Template> _iconTemplate;

  const std::string& Icon() const { return _icon; }
  bool NeedIconShow() const { return _needIconShow; }
  bool NeedTimerShow() const { return _needTimerShow; }
  bool NeedIndicatorShow() const { return _needIndicatorShow; }
  const std::string& IconText() const { return _iconText; }
  const platform::AssetRef<platform::Template>& IconTemplate() const { return _iconTemplate; }
};

class OfferIconDataDefaultSO final : public OfferIconDataBaseSO {};

// Replaces its sub-icons while its offer is active.
class OfferIconDataCompositeSO final : public OfferIconDataBaseSO {
 public:
  std::vector<platform::AssetRef<OfferIconDataBaseSO>> _subIcons;
};

// Nothing reads it; kept so that authored data loads.
class OfferIconViewConfig final : public platform::ConfigAsset {
 public:
  platform::AssetRef<platform::Template> iconTemplate;
  std::vector<SKU> notShowIcons;
};

// One offer of the catalogue.
class OfferAssetData : public platform::ConfigAsset {
 public:
  SKU _sku = SKU::None;
  std::string _offerTitle;
  OfferDiscount _discount;
  platform::AssetRef<OfferIconDataBaseSO> _iconData;
  bool _instantActive = false;
  std::vector<platform::AssetRef<OfferActivationConditionBase>> _offerActivationConditions;
  std::vector<platform::AssetRef<OfferShowConditionBase>> _offerFirstShowConditions;
  std::vector<platform::AssetRef<OfferShowConditionBase>> _offerReplayConditions;
  std::vector<platform::AssetRef<Kordel::Script::Meta::League::Config::RewardConfigBase>> _rewards;
  std::vector<SKU> _repeatBlockingOffers;
  std::vector<SKU> _suspendOffers;
  std::int32_t _endTimeSeconds = 0;

  SKU Sku() const { return _sku; }
  const std::string& OfferTitle() const { return _offerTitle; }
  const OfferDiscount& Discount() const { return _discount; }
  const OfferIconDataBaseSO* IconData() const { return _iconData.Get(); }
  bool InstantActive() const { return _instantActive; }
  const std::vector<SKU>& RepeatBlockingOffers() const { return _repeatBlockingOffers; }
  const std::vector<SKU>& SuspendOffers() const { return _suspendOffers; }
  std::int32_t EndTimeSeconds() const { return _endTimeSeconds; }
  std::vector<const Kordel::Script::Meta::League::Config::RewardConfigBase*> Rewards() const;
};

// The offers catalogue; its order is the order of the run-time offers.
class InAppPurchaserConfig : public platform::ConfigAsset {
 public:
  std::vector<platform::AssetRef<OfferAssetData>> Offers;

  const OfferAssetData* GetOffer(SKU sku) const;
  const OfferAssetData* GetOffer(std::string_view productId) const;
  // The rewards of the first entry with the SKU; none when the catalogue has no such entry.
  std::optional<std::vector<const Kordel::Script::Meta::League::Config::RewardConfigBase*>> TryGetRewardsBySku(
      SKU sku) const;

  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Offers
