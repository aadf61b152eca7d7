#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/offers/offer_asset_data.h"
#include "meta/offers/offers_data.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/reactive_command.h"

namespace Offers {

// The offers' saved records, as the run-time offers read and change them.
class OfferSaveDataProvider {
 public:
  // Adds a new Inactive record for every catalogue offer that has none.
  OfferSaveDataProvider(const InAppPurchaserConfig& config, OffersData& data);

  OffersData& Data() { return _data; }
  OfferState GetOfferState(SKU sku) const;
  // An Active state counts one more session.
  void ChangeOfferState(SKU sku, OfferState state);
  bool CheckOfferIsPurchased(SKU sku) const { return _data.IsOfferPurchase(sku); }
  bool CheckOfferIsActive(SKU sku) const { return _data.IsOfferActive(sku); }
  bool CheckOfferNeedToFirstShowCondition(SKU sku) const { return _data.IsOfferNeedToFirstShowCondition(sku); }
  bool CheckOfferNeedToReplayShowCondition(SKU sku) const { return _data.IsOfferNeedToReplayShowCondition(sku); }
  OfferData& Record(SKU sku);

 private:
  OffersData& _data;
};

// One catalogue offer at run time: its state machine over the saved record.
class OfferReactiveImpl {
 public:
  OfferReactiveImpl(const OfferAssetData& offer, EventBus* eventBus, OfferSaveDataProvider& provider);
  ~OfferReactiveImpl();
  OfferReactiveImpl(const OfferReactiveImpl&) = delete;
  OfferReactiveImpl& operator=(const OfferReactiveImpl&) = delete;

  SKU Sku() const { return _offer.Sku(); }
  OfferState State() const { return _state; }
  const OfferAssetData& Offer() const { return _offer; }
  platform::DateTime EndTime() const { return _saveData->EndTime; }
  const OfferData& SaveData() const { return *_saveData; }
  platform::reactive::ReactiveCommand<>& OnStateChanged() { return _onStateChanged; }

  // Refused and logged unless the transition table allows the change.
  bool SetState(OfferState newState);
  // Detaches the three condition lists from the bus.
  void UnsubscribeConditions();
  std::string ToString() const;

 private:
  using ShowConditions = std::vector<std::shared_ptr<OfferShowConditionBase>>;
  void InitState();
  void StartActivationWatch();
  void ActivateOffer();
  void InitShowConditions(const ShowConditions& conditions, void (OfferReactiveImpl::*step)(const std::string&));
  void OnFirstShow(const std::string& description);
  void OnReplayShow(const std::string& description);

  const OfferAssetData& _offer;
  OfferData* _saveData;
  OfferState _state = OfferState::Inactive;
  platform::Ref<EventBus> _eventBus;
  OfferSaveDataProvider& _offerSaveDataProvider;
  std::vector<std::shared_ptr<OfferActivationConditionBase>> _activationConditions;
  ShowConditions _firstShowConditions;
  ShowConditions _replayConditions;
  ShowConditions _firstShowConditionsAfterActivation;
  platform::reactive::ReactiveCommand<> _onStateChanged;
  platform::reactive::CompositeDisposable _wirings;
  platform::reactive::Disposable _activationWatch;
  bool _activated = false;
};

}  // namespace Offers
