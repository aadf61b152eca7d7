/*
 * Declares the conditions that decide when an offer activates and when it is shown. Both families
 * share the bus pointer and the Subscribe and Unsubscribe pair, but report differently: activation
 * conditions hold a flag that can be read or observed, show conditions send an event through a
 * subject. An instance is made with CreateInstance, given its bus with Init, then subscribed.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/event_bus/event_bus.h"
#include "meta/offers/offer_signals.h"
#include "platform/content/asset.h"
#include "platform/reactive/reactive_property.h"
#include "platform/reactive/subject.h"

namespace Offers {

using Project::Scripts::EventBus::EventBus;

// Subscribe and Unsubscribe must name the same signal type and handler, or the subscription stays
// behind.
class ISubscriber {
 public:
  virtual ~ISubscriber() = default;
  virtual void Subscribe() = 0;
  virtual void Unsubscribe() = 0;
};

// A condition asset holds editor data only: each offer works on its own instance made by
// CreateInstance, so one asset listed twice neither shares state nor subscribes twice.
class OfferConditionBase : public platform::ConfigAsset, public ISubscriber {
 public:
  // Must come before Subscribe, which silently does nothing while no bus is set.
  void Init(EventBus* eventBus) { _eventBus = eventBus; }
  // Does nothing here because activation conditions report through their flag; show conditions
  // override it to fire their subject.
  virtual void NotifyConditionChecked() {}

 protected:
  platform::Ref<EventBus> _eventBus;
};

// A one-way latch: the flag starts false, CheckSignal alone can turn it true, and nothing turns it
// back. A new condition implements CheckCondition over its own state and calls CheckSignal from
// its signal handler.
class OfferActivationConditionBase : public OfferConditionBase {
 public:
  // A fresh condition with this asset's editor data.
  virtual std::shared_ptr<OfferActivationConditionBase> CreateInstance() const = 0;
  virtual bool CheckCondition() = 0;

  // Starts with the current value.
  platform::reactive::Observable<bool> ConditionMet() const { return _isChecked.AsObservable(); }
  bool IsChecked() const { return _isChecked.Value(); }

 protected:
  void CheckSignal();

 private:
  // Private, so derived conditions cannot set it without passing CheckCondition.
  platform::reactive::ReactiveProperty<bool> _isChecked{false};
};

// Reports moments rather than a state: it keeps no record of having fired, and the subject may
// fire many times unless the derived class unsubscribes.
class OfferShowConditionBase : public OfferConditionBase {
 public:
  virtual std::shared_ptr<OfferShowConditionBase> CreateInstance() const = 0;

  platform::reactive::Subject<platform::reactive::Unit>& ShowConditionCheckedSubject() { return _subject; }
  // By default the condition's full type name.
  virtual std::string OfferShowDescription() const;
  bool IsUsableAfterActivation() const { return _isUsableAfterActivation; }
  void SetIsUsableAfterActivation(bool usable) { _isUsableAfterActivation = usable; }

  void NotifyConditionChecked() override { _subject.OnNext(); }

  // Public so that the free function that copies show conditions can write it. Nothing in the
  // conditions themselves acts on it.
  bool _isUsableAfterActivation = false;

 private:
  platform::reactive::Subject<platform::reactive::Unit> _subject;
};

// Met by the first left click after Subscribe. CreateInstance copies nothing because the click
// flag is run-time state and must start false in each instance.
class LeftMouseClickedCondition final : public OfferActivationConditionBase {
 public:
  std::shared_ptr<OfferActivationConditionBase> CreateInstance() const override;
  void Subscribe() override;
  void Unsubscribe() override;
  bool CheckCondition() override { return _wasLeftMouseClicked; }

 private:
  void OnClicked(const Project::Scripts::EventBus::Signals::LeftMouseClickedSignal&);
  bool _wasLeftMouseClicked = false;
};

// Fires on every right click for as long as it is subscribed; it never unsubscribes itself.
class RightMouseClickedShow final : public OfferShowConditionBase {
 public:
  std::shared_ptr<OfferShowConditionBase> CreateInstance() const override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnClicked(const Project::Scripts::EventBus::Signals::RightMouseClickedSignal&) { NotifyConditionChecked(); }
};

class MouseWheelClickedShow final : public OfferShowConditionBase {
 public:
  std::shared_ptr<OfferShowConditionBase> CreateInstance() const override;
  void Subscribe() override;
  void Unsubscribe() override;

 private:
  void OnClicked(const Project::Scripts::EventBus::Signals::MouseWheelClickedSignal&) { NotifyConditionChecked(); }
};

class OpenAfterAdsOfferShowCondition final : public OfferShowConditionBase {
 public:
  // Only a default that differs from the base's false. An asset that sets the flag to false keeps
  // it, since CreateInstance copies the asset's value over this one.
  OpenAfterAdsOfferShowCondition() { _isUsableAfterActivation = true; }
  std::shared_ptr<OfferShowConditionBase> CreateInstance() const override;
  void Subscribe() override;
  void Unsubscribe() override;

  // Compared for equality with the count carried by the signal, so this is one particular count
  // and not a minimum.
  std::int32_t _targetAdvCount = 0;

 private:
  void OnInterAdv(const Project::Scripts::EventBus::Signals::StartInterAdvSignal& signal);
};

class OpenAnyWindowOfferShowCondition final : public OfferShowConditionBase {
 public:
  // The windows by their controller's short type name.
  static constexpr const char* MainMenuWindow = "MainMenuWindowController";
  static constexpr const char* SkinsShopWindow = "SkinsShopWindowController";

  OpenAnyWindowOfferShowCondition() { _isUsableAfterActivation = true; }
  std::shared_ptr<OfferShowConditionBase> CreateInstance() const override;
  void Subscribe() override;
  void Unsubscribe() override;
  std::string OfferShowDescription() const override;

 private:
  void OnWindow(const simple_offers::Scipts::EventBus::Signal::OpenWindowSignal& signal);
  // Names still waiting to fire. Each is removed when its window opens, so this is run-time state
  // and shrinks from two to none.
  std::vector<std::string> _windowNames{MainMenuWindow, SkinsShopWindow};
  // Text from the last window that matched; while it is unset, the description falls back to the
  // type name.
  std::optional<std::string> _openWindowDescription;
};

}  // namespace Offers
