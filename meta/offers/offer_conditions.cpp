/*
 * Implements the conditions that listen on the event bus and report when an offer may become
 * active or be shown. CreateInstance makes a working copy, which needs Init with a bus before
 * Subscribe, since without one Subscribe does nothing. Handlers then end in CheckSignal for
 * activation conditions or NotifyConditionChecked for show conditions. Some conditions drop their
 * own subscription once they have nothing left to report, while the right button and wheel ones
 * keep listening.
 */
#include "meta/offers/offer_conditions.h"

#include <algorithm>

#include "platform/core/type_name.h"

namespace Offers {

using namespace Project::Scripts::EventBus::Signals;
using simple_offers::Scipts::EventBus::Signal::OpenWindowSignal;

// Called by a derived handler after it has updated its own state. Once the condition holds, the
// flag turns true and the subscription ends, so later signals no longer reach the handler.
void OfferActivationConditionBase::CheckSignal() {
  if (!CheckCondition()) return;
  _isChecked.SetValue(true);
  Unsubscribe();
}

std::string OfferShowConditionBase::OfferShowDescription() const {
  // typeid on a reference to a polymorphic object gives its run-time type, so each derived
  // condition is described by its own name.
  const OfferShowConditionBase& self = *this;
  return platform::TypeNames::Of(typeid(self)).full;
}

// ---- Mouse conditions: they leave a bus alone that never saw their signal ------------------

std::shared_ptr<OfferActivationConditionBase> LeftMouseClickedCondition::CreateInstance() const {
  return std::make_shared<LeftMouseClickedCondition>();
}
void LeftMouseClickedCondition::Subscribe() {
  if (_eventBus) _eventBus->Subscribe<LeftMouseClickedSignal>(this, &LeftMouseClickedCondition::OnClicked, 2);
}
void LeftMouseClickedCondition::Unsubscribe() {
  if (_eventBus && _eventBus->CheckIfEventExists<LeftMouseClickedSignal>())
    _eventBus->Unsubscribe<LeftMouseClickedSignal>(this, &LeftMouseClickedCondition::OnClicked);
}
void LeftMouseClickedCondition::OnClicked(const LeftMouseClickedSignal&) {
  // Must be set before CheckSignal, which reads it back through CheckCondition.
  _wasLeftMouseClicked = true;
  CheckSignal();
}

namespace {
// Carries over only the flag common to show conditions, replacing whatever T's constructor set.
// Any other editor field has to be copied by the caller, and the bus is not copied, so the new
// instance still needs Init.
template <typename T>
std::shared_ptr<T> CopyShowCondition(const T& asset) {
  auto copy = std::make_shared<T>();
  copy->_isUsableAfterActivation = asset._isUsableAfterActivation;
  return copy;
}
}  // namespace

std::shared_ptr<OfferShowConditionBase> RightMouseClickedShow::CreateInstance() const {
  return CopyShowCondition(*this);
}
void RightMouseClickedShow::Subscribe() {
  if (_eventBus) _eventBus->Subscribe<RightMouseClickedSignal>(this, &RightMouseClickedShow::OnClicked, 0);
}
void RightMouseClickedShow::Unsubscribe() {
  if (_eventBus && _eventBus->CheckIfEventExists<RightMouseClickedSignal>())
    _eventBus->Unsubscribe<RightMouseClickedSignal>(this, &RightMouseClickedShow::OnClicked);
}

std::shared_ptr<OfferShowConditionBase> MouseWheelClickedShow::CreateInstance() const {
  return CopyShowCondition(*this);
}
void MouseWheelClickedShow::Subscribe() {
  if (_eventBus) _eventBus->Subscribe<MouseWheelClickedSignal>(this, &MouseWheelClickedShow::OnClicked, 1);
}
void MouseWheelClickedShow::Unsubscribe() {
  if (_eventBus && _eventBus->CheckIfEventExists<MouseWheelClickedSignal>())
    _eventBus->Unsubscribe<MouseWheelClickedSignal>(this, &MouseWheelClickedShow::OnClicked);
}

// ---- Interstitial count ------------------------------------------------------------------------

std::shared_ptr<OfferShowConditionBase> OpenAfterAdsOfferShowCondition::CreateInstance() const {
  auto copy = CopyShowCondition(*this);
  // Without this line the copy would wait for a count of 0 instead of the authored one.
  copy->_targetAdvCount = _targetAdvCount;
  return copy;
}
void OpenAfterAdsOfferShowCondition::Subscribe() {
  if (_eventBus) _eventBus->Subscribe<StartInterAdvSignal>(this, &OpenAfterAdsOfferShowCondition::OnInterAdv, 0);
}
void OpenAfterAdsOfferShowCondition::Unsubscribe() {
  if (_eventBus) _eventBus->Unsubscribe<StartInterAdvSignal>(this, &OpenAfterAdsOfferShowCondition::OnInterAdv);
}
void OpenAfterAdsOfferShowCondition::OnInterAdv(const StartInterAdvSignal& signal) {
  // The match is exact: with a target of 3, counts 1 and 2 are ignored and 3 fires. A count that
  // jumped from 2 to 4 would never fire.
  if (signal.InterAdvCount != _targetAdvCount) return;
  NotifyConditionChecked();
  Unsubscribe();
}

// ---- Windows: each fires once per run ----------------------------------------------------------

std::shared_ptr<OfferShowConditionBase> OpenAnyWindowOfferShowCondition::CreateInstance() const {
  // The window list is not copied; the new instance starts with the full default list, whatever
  // this one has already used up.
  return CopyShowCondition(*this);
}
void OpenAnyWindowOfferShowCondition::Subscribe() {
  if (_eventBus) _eventBus->Subscribe<OpenWindowSignal>(this, &OpenAnyWindowOfferShowCondition::OnWindow, 0);
}
void OpenAnyWindowOfferShowCondition::Unsubscribe() {
  if (_eventBus) _eventBus->Unsubscribe<OpenWindowSignal>(this, &OpenAnyWindowOfferShowCondition::OnWindow);
}
std::string OpenAnyWindowOfferShowCondition::OfferShowDescription() const {
  return _openWindowDescription ? *_openWindowDescription : OfferShowConditionBase::OfferShowDescription();
}
void OpenAnyWindowOfferShowCondition::OnWindow(const OpenWindowSignal& signal) {
  const std::string& name = platform::TypeNames::Of(signal.WindowType).shortName;
  // Only names still in the list count, so a window that has already fired is ignored like an
  // unknown one.
  auto it = std::find(_windowNames.begin(), _windowNames.end(), name);
  if (it == _windowNames.end()) return;
  // Stored before the notification so that a listener asking for OfferShowDescription gets the
  // text of the window that has just opened.
  _openWindowDescription = signal.OpenWindowDescription;
  _windowNames.erase(it);
  NotifyConditionChecked();
  // The main menu opening first leaves the shop in the list and the subscription alive; the shop
  // opening next empties the list and ends it.
  if (_windowNames.empty()) Unsubscribe();
}

}  // namespace Offers
