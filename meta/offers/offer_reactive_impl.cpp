/*
 * Drives one offer from Inactive through activation to its first show and later replays, and keeps
 * its saved record in step. Each offer owns private copies of its conditions and merges their
 * streams into callbacks that check state and then send a show signal on the event bus. The
 * starting state decides which conditions listen: activation and early first-show ones when
 * Inactive, replay ones when Active. The provider must outlive the offers, since they write
 * through it and point into its records.
 */
#include "meta/offers/offer_reactive_impl.h"

#include <algorithm>

#include "platform/core/log.h"

namespace Offers {

using OfferSignals::ShowOfferSignal;
using OfferSignals::UpdateIconsSignal;

// ---- Saved records ------------------------------------------------------------------------------

OfferSaveDataProvider::OfferSaveDataProvider(const InAppPurchaserConfig& config, OffersData& data) : _data(data) {
  for (const auto& offer : config.Offers) {
    // Existing records are kept, so saved progress survives a new start. If the configuration
    // repeats an SKU, its first entry supplies the record.
    if (!offer || _data.Find(offer->Sku())) continue;
    _data.OffersSaveDataDictionary[offer->Sku()] = OfferData(OfferState::Inactive, 0, 0, offer->EndTimeSeconds());
  }
}

// Reads without creating: an SKU with no record counts as Inactive and the saved data stays
// unchanged.
OfferState OfferSaveDataProvider::GetOfferState(SKU sku) const {
  const OfferData* record = _data.Find(sku);
  return record ? record->OfferState : OfferState::Inactive;
}

// Creates a default record when none exists. Offers keep the address of the result, so a record
// must not be erased or moved while its offer lives.
OfferData& OfferSaveDataProvider::Record(SKU sku) {
  auto [it, added] = _data.OffersSaveDataDictionary.try_emplace(sku);
  return it->second;
}

void OfferSaveDataProvider::ChangeOfferState(SKU sku, OfferState state) {
  OfferData& record = Record(sku);
  // Each call with Active counts, while other states leave the counter alone: 0 becomes 1 on
  // activation and remains 1 after a purchase.
  if (state == OfferState::Active) ++record.SessionCount;
  record.OfferState = state;
}

// ---- The offer ----------------------------------------------------------------------------------

OfferReactiveImpl::OfferReactiveImpl(const OfferAssetData& offer, EventBus* eventBus, OfferSaveDataProvider& provider)
    : _offer(offer), _saveData(&provider.Record(offer.Sku())), _eventBus(eventBus), _offerSaveDataProvider(provider) {
  // The offer's own conditions: assets are shared, their run-time state must not be.
  for (const auto& asset : offer._offerActivationConditions)
    if (asset) _activationConditions.push_back(asset->CreateInstance());
  for (const auto& asset : offer._offerFirstShowConditions)
    if (asset) _firstShowConditions.push_back(asset->CreateInstance());
  for (const auto& asset : offer._offerReplayConditions)
    if (asset) _replayConditions.push_back(asset->CreateInstance());
  // Every condition gets its bus before InitState, which may subscribe it at once.
  for (const auto& c : _activationConditions) c->Init(eventBus);
  for (const auto& c : _firstShowConditions) c->Init(eventBus);
  for (const auto& c : _replayConditions) c->Init(eventBus);
  // This list shares the same instances as the full one, which lets ActivateOffer tell them apart
  // by pointer.
  for (const auto& c : _firstShowConditions)
    if (c->IsUsableAfterActivation()) _firstShowConditionsAfterActivation.push_back(c);
  InitState();
}

OfferReactiveImpl::~OfferReactiveImpl() {
  // The stream callbacks capture this offer by raw pointer, so they are cut before the conditions
  // are unsubscribed and the members go away.
  _activationWatch.Dispose();
  _wirings.Dispose();
  UnsubscribeConditions();
}

std::string OfferReactiveImpl::ToString() const { return OfferSKUExtensions::GetSKUString(Sku()); }

void OfferReactiveImpl::InitState() {
  _state = _saveData->OfferState;
  const OfferIconDataBaseSO* icon = _offer.IconData();
  // Offers with a visible icon or the instant flag skip their activation conditions. The record is
  // changed directly rather than through SetState, so no state-change event or icon signal is
  // sent, but the session count still rises.
  if (_state == OfferState::Inactive && ((icon && icon->NeedIconShow()) || _offer.InstantActive())) {
    _state = OfferState::Active;
    _offerSaveDataProvider.ChangeOfferState(Sku(), OfferState::Active);
  }
  switch (_state) {
    case OfferState::Inactive:
      for (const auto& c : _activationConditions) c->Subscribe();
      for (const auto& c : _firstShowConditionsAfterActivation) c->Subscribe();
      StartActivationWatch();
      // These conditions are heard before activation, but OnFirstShow ignores them until the state
      // is Active.
      InitShowConditions(_firstShowConditionsAfterActivation, &OfferReactiveImpl::OnFirstShow);
      break;
    case OfferState::Active:
      // Found active at start: replays only, never a first show.
      for (const auto& c : _replayConditions) c->Subscribe();
      InitShowConditions(_replayConditions, &OfferReactiveImpl::OnReplayShow);
      break;
    case OfferState::Purchased:
    case OfferState::Suspend:
    case OfferState::Unavailable: UnsubscribeConditions(); break;
    case OfferState::Restored: break;
  }
}

void OfferReactiveImpl::StartActivationWatch() {
  // An empty list must stop here: the test for all conditions being met is true for no conditions.
  // Such an offer is not activated by this watch.
  if (_activationConditions.empty()) return;
  std::vector<platform::reactive::Observable<bool>> streams;
  streams.reserve(_activationConditions.size());
  for (const auto& c : _activationConditions) streams.push_back(c->ConditionMet());
  // A combined value arrives once every condition has reported, and again on each change. With two
  // conditions, {true, false} keeps waiting and {true, true} activates.
  _activationWatch = platform::reactive::CombineLatest(std::move(streams)).Subscribe([this](const std::vector<bool>& met) {
    if (_activated || !std::all_of(met.begin(), met.end(), [](bool m) { return m; })) return;
    // Set before the call so that a condition reporting while ActivateOffer runs cannot activate
    // the offer again.
    _activated = true;
    ActivateOffer();
  });
}

void OfferReactiveImpl::ActivateOffer() {
  platform::Log::Warning("[OfferReactiveImpl]: Offer " + OfferSKUExtensions::GetSKUString(Sku()) + " activated");
  // The state changes first because OnFirstShow requires Active and the icon update at the end
  // reads the new state.
  SetState(OfferState::Active);
  ShowConditions rest;
  // The early conditions were subscribed and wired in InitState. Wiring them again would run
  // OnFirstShow twice for one event.
  for (const auto& c : _firstShowConditions)
    if (std::find(_firstShowConditionsAfterActivation.begin(), _firstShowConditionsAfterActivation.end(), c) ==
        _firstShowConditionsAfterActivation.end())
      rest.push_back(c);
  for (const auto& c : rest) c->Subscribe();
  InitShowConditions(rest, &OfferReactiveImpl::OnFirstShow);
  for (const auto& c : _activationConditions) c->Unsubscribe();
  if (_eventBus) _eventBus->Invoke(UpdateIconsSignal{});
}

void OfferReactiveImpl::InitShowConditions(const ShowConditions& conditions,
                                           void (OfferReactiveImpl::*step)(const std::string&)) {
  if (conditions.empty()) return;
  std::vector<platform::reactive::Observable<platform::reactive::Unit>> streams;
  streams.reserve(conditions.size());
  for (const auto& c : conditions) streams.push_back(c->ShowConditionCheckedSubject().AsObservable());
  // Whichever condition fired, the list's first one names the occasion.
  std::weak_ptr<OfferShowConditionBase> first = conditions.front();
  // The step is a member pointer, so first shows and replays share this wiring. The weak pointer
  // keeps the callback from extending the condition's life, and if it is gone nothing is shown.
  // Wirings add up and are released with the offer.
  _wirings.Add(platform::reactive::Merge(std::move(streams)).Subscribe([this, first, step](platform::reactive::Unit) {
    if (auto condition = first.lock()) (this->*step)(condition->OfferShowDescription());
  }));
}

void OfferReactiveImpl::OnFirstShow(const std::string& description) {
  platform::Log::Info("OnFirstShow");
  if (_state != OfferState::Active || !_offerSaveDataProvider.CheckOfferNeedToFirstShowCondition(Sku())) return;
  platform::Log::Warning("[OfferReactiveImpl]: Offer " + OfferSKUExtensions::GetSKUString(Sku()) + " first shown");
  if (_eventBus) _eventBus->Invoke(ShowOfferSignal{this, description});
  // Unsubscribed after the signal, so the first-show conditions stop listening once the show has
  // been requested.
  for (const auto& c : _firstShowConditions) c->Unsubscribe();
  // Wired only: the replays are driven from the next start, which subscribes them.
  InitShowConditions(_replayConditions, &OfferReactiveImpl::OnReplayShow);
}

void OfferReactiveImpl::OnReplayShow(const std::string& description) {
  platform::Log::Info("OnReplayShow");
  // Needs more than one show or at least one counted activation. A record with one show and no
  // activation is refused; two shows, or one activation, pass.
  if (!(_saveData->ShowCount > 1 || _saveData->SessionCount > 0)) return;
  // A single active offer from the blocking list is enough to cancel this replay.
  for (SKU blocking : _offer.RepeatBlockingOffers())
    if (_offerSaveDataProvider.CheckOfferIsActive(blocking)) return;
  platform::Log::Warning("[OfferReactiveImpl]: Offer " + OfferSKUExtensions::GetSKUString(Sku()) + " replay shown");
  if (_eventBus) _eventBus->Invoke(ShowOfferSignal{this, description});
}

bool OfferReactiveImpl::SetState(OfferState newState) {
  // A refused change leaves the state and the record untouched and notifies nobody; callers learn
  // of it from the false result.
  if (!IsOfferStateChangeAllowed(_state, newState)) {
    platform::Log::Error("[OfferReactiveImpl]: Wrong state change: " + Offers::ToString(_state) + " → " +
                         Offers::ToString(newState));
    return false;
  }
  _state = newState;
  // The record is updated before the event runs, so listeners see the same state in the offer and
  // in its saved data. This changes the record in memory; writing it to storage is a separate
  // step.
  _offerSaveDataProvider.ChangeOfferState(Sku(), newState);
  _onStateChanged.Execute();
  return true;
}

// Stops the conditions themselves. The merged streams in `_wirings` stay connected until the
// destructor disposes them.
void OfferReactiveImpl::UnsubscribeConditions() {
  for (const auto& c : _activationConditions) c->Unsubscribe();
  for (const auto& c : _firstShowConditions) c->Unsubscribe();
  for (const auto& c : _replayConditions) c->Unsubscribe();
}

}  // namespace Offers
