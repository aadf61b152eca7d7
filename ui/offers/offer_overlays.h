/*
 * Defines the offer popups as pairs of a view and a controller. Before opening, the opener hands
 * over an offer and a close callback; OnOpen subscribes to the view's clicks, fills it and reports
 * the show. A click on buy goes through Take to the store, a click on close reports and closes at
 * once, and both end in OnClose, which forgets the offer. The steps common to all popups sit in a
 * template over the view type, and each controller overrides only those that differ. State is
 * reset on each close, so a controller can be opened again with another offer.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "climb/screens/climb_screens.h"
#include "foundation/account/account_data_controller.h"
#include "meta/offers/offer_controller.h"
#include "meta/offers/offer_icons.h"
#include "meta/rewards/meta_analytics.h"
#include "meta/rewards/reward_configs.h"
#include "meta/skin_view/character_skin_viewers.h"
#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/core/log.h"
#include "platform/di/object_resolver.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/unit.h"
#include "ui/items/reward_item.h"
#include "ui/results/stage_and_quest_overlays.h"

namespace Kordel::Script::UI::View::Component::ButtonExtension {
// Declaring the widget classes is enough for the Ref members below; code that calls into them,
// such as ClicksOf, has to include their headers.
class ButtonOnFeel;
}
namespace Kordel::Script::UI::View::Component::Texts {
class ShadowedText;
class TextWrapper;
}

namespace Kordel::Script::UI::View {
namespace UIC = ::Kordel::Script::UI::View::Component;
}

namespace Kordel::Script::UI::View::Overlay {

// The price block of an offer popup; the discount goes to its badge.
class OfferPriceView : public platform::Behaviour {
 public:
  // May be empty; SetDiscount then does nothing.
  platform::Ref<::Offers::DiscountLabelView> _discountLabelView;
  void SetDiscount(const ::Offers::OfferDiscount& discount);
};

// One offer: title, reward slots, countdown, price block, take and close buttons.
class OfferOverlayBase : public Base::RewardWindowBase {
 public:
  using Button = UIC::ButtonExtension::ButtonOnFeel;
  using Clicks = platform::reactive::Observable<platform::reactive::Unit>;

  platform::Ref<UIC::Texts::ShadowedText> _title;
  platform::Ref<::Offers::OfferTimer> _offerTimer;
  // Either button may be missing from a layout; its click stream then stays silent.
  platform::Ref<Button> _buyButton;
  platform::Ref<Button> _closeButton;
  // Optional as well: OnOpen sets the discount only if there is a price block.
  platform::Ref<OfferPriceView> _priceView;
  // "OnApplicationQuit" or "OnApplicationPause" while the application leaves.
  platform::reactive::ReactiveCommand<std::string> OnApplicationExit;

  // Each call gives a stream to subscribe to; the view itself does not react to clicks, the
  // controller decides what they do.
  Clicks OnBuyClick() const;
  Clicks OnCloseClick() const;
  void SetTitle(const std::string& text);

  void OnApplicationQuit() override { OnApplicationExit.Execute("OnApplicationQuit"); }
  void OnApplicationPause(bool paused) override {
    // Only going into the pause counts as leaving; coming back sends nothing.
    if (paused) OnApplicationExit.Execute("OnApplicationPause");
  }
};

// Adds nothing to the base, but being a type of its own gives it its own registry name and its own
// controller.
class NoAdsOfferOverlay : public OfferOverlayBase {};
class SkinAndAnyOfferOverlay : public OfferOverlayBase {};

// The pack popup: its content is an object made from a template while it is open.
class IslandOfferOverlay : public OfferOverlayBase {
 public:
  platform::Ref<platform::GameObject> _offerContentTemplate;
  void CreateContent();
  void DiscardContent();
  // Null while no content has been made, that is before CreateContent, after DiscardContent or
  // without a template.
  platform::GameObject* Content() const { return _content.Get(); }

 private:
  platform::Ref<platform::GameObject> _content;
};

class OneSkinOfferOverlay : public OfferOverlayBase {
 public:
  platform::Ref<UIC::Texts::TextWrapper> _currencyAmount;
  void SetCurrencyAmount(int amount);
};

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

// What the offer popups share: they are opened by the offers with an offer and what opened it,
// report their show and close, and take the offer through the store.
class OfferOverlayControllerCore : public ::Offers::IOfferPopup, public Core::Ascendo::Screens::INoAdsOfferOverlay {
 public:
  using RewardConfig = Meta::League::Config::RewardConfigBase;

  // Has to be called before each opening, because OnClose forgets the offer. Only the address is
  // kept, so the offer must live on until the popup is closed.
  void SetOfferConfig(::Offers::OfferReactiveImpl& offer, const std::string& description) override {
    _currentOffer = &offer;
    _openDescription = description;
  }
  // Replaces a callback set earlier; the earlier one is then not called.
  void SetCloseCallback(std::function<void(bool)> callback) override { OnCloseCallback = std::move(callback); }

  ::Offers::OfferReactiveImpl* CurrentOffer() const { return _currentOffer; }
  const std::string& OpenDescription() const { return _openDescription; }
  // A store purchase started by the take button has not answered yet.
  bool IsPurchasePending() const { return _purchasePending; }

 protected:
  // Starts the purchase; `close` runs once it is done and the popup still shows this offer.
  void Take(std::function<void()> close);
  void ReportClose(const std::string& closeDescription);
  void CallCloseCallback(bool bought);
  std::string SkuName() const;

  ::Offers::OfferController* _offerController = nullptr;
  ::Offers::OfferReactiveImpl* _currentOffer = nullptr;
  // What opened the popup; it goes into both the show and the close event.
  std::string _openDescription;
  // Gets true after a completed purchase and false after the close button.
  std::function<void(bool)> OnCloseCallback;
  // Set by Take, and cleared by the store's answer or by closing, whichever comes first.
  bool _purchasePending = false;
  // Store answers may come after this popup is gone, or after it was closed and opened again.
  std::shared_ptr<int> _opening = std::make_shared<int>(0);
};

// Holds the fixed course of opening and closing for a view type TPanel. Derived controllers hook
// in through InitRewards and InitTimer, or wrap OnOpen and OnClose; a wrapper has to call the base
// version, which does the subscribing and the clean-up.
template <typename TPanel>
class OfferOverlayControllerBase : public Base::ReactivePanelControllerBase<TPanel>, public OfferOverlayControllerCore {
 public:
  using ReactiveBase = Base::ReactivePanelControllerBase<TPanel>;
  using ReactiveBase::ReactiveBase;

  // Leaves a null pointer if no offer controller can be resolved; Take then logs an error instead
  // of buying.
  void Construct(platform::di::IObjectResolver& resolver) {
    _offerController = resolver.TryResolve<::Offers::OfferController>();
  }
  // Construct is not virtual, and derived classes hide it with their own. Their lists name this
  // class as base so that this step, which finds the offer controller, is not lost.
  static inline const platform::di::Members<platform::di::base<ReactiveBase>, &OfferOverlayControllerBase::Construct>
      InjectMembers{};
  void SetOfferController(::Offers::OfferController* offers) { _offerController = offers; }

  void Open() override { ReactiveBase::Open(); }
  void Close() override { ReactiveBase::Close(); }

 protected:
  void OnOpen() override;
  void OnClose() override;
  // The countdown starts here and not in OnOpen, after the base has done its own part; OnClose
  // stops it.
  void OnOpenPanel() override {
    ReactiveBase::OnOpenPanel();
    InitTimer();
  }
  // Called from OnOpen only when there is an offer, so overrides need not check for one.
  virtual void InitRewards();
  virtual void InitTimer();
  // The offer's rewards, none without an offer.
  std::vector<const RewardConfig*> Rewards() const;
  // Skin rewards go to `onSkin`, the others to the slots until none is free.
  void InitRewardsWithSkins(const std::function<void(const Meta::League::Config::SkinRewardConfigBase&)>& onSkin);
};

// Skin rewards go to the offer's 3D preview, playing the worn emotion.
class OfferSkinPreview {
 public:
  // Both pointers are borrowed and may be null; Show and Hide check them on each call.
  void SetServices(Meta::OfferCharacterSkinViewer* viewer, Data::AccountDataController* account) {
    _viewer = viewer;
    _account = account;
  }
  Meta::OfferCharacterSkinViewer* Viewer() const { return _viewer; }
  void Show(const Meta::League::Config::SkinRewardConfigBase& reward);
  void Hide();

 protected:
  Meta::OfferCharacterSkinViewer* _viewer = nullptr;
  Data::AccountDataController* _account = nullptr;
};

class NoAdsOfferOverlayController final : public OfferOverlayControllerBase<View::Overlay::NoAdsOfferOverlay>,
                                          public OfferSkinPreview {
 public:
  // The asset id decides which prefab belongs to the panel and is independent of the class name.
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/NoAdsOfferOverlay"};
  using OfferOverlayControllerBase::OfferOverlayControllerBase;
  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<OfferOverlayControllerBase<View::Overlay::NoAdsOfferOverlay>>, &NoAdsOfferOverlayController::Construct>
      InjectMembers{};

 protected:
  void InitRewards() override;
  // Left empty, so this popup starts no countdown even if its layout has a timer.
  void InitTimer() override {}
  void OnClose() override;

 private:
  // Whether the viewer was on before this popup showed its skin; false makes OnClose switch it
  // off.
  bool _viewerWasActive = true;
  bool _skinShown = false;
};

class SkinAndAnyOfferOverlayController final
    : public OfferOverlayControllerBase<View::Overlay::SkinAndAnyOfferOverlay>,
      public OfferSkinPreview {
 public:
  // The asset id says SkinAndCurrency where the class says SkinAndAny, so look for the layout
  // under the id.
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0,
      .AssetId = "Overlay/SkinAndCurrencyOfferOverlay"};
  using OfferOverlayControllerBase::OfferOverlayControllerBase;
  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<OfferOverlayControllerBase<View::Overlay::SkinAndAnyOfferOverlay>>,
      &SkinAndAnyOfferOverlayController::Construct>
      InjectMembers{};

 protected:
  void InitRewards() override;
  // Hides the preview here rather than in OnClose, and does so whether or not a skin was shown.
  void OnClosePanel() override;

 private:
  Meta::CharacterSkinManager* _skinManager = nullptr;
};

class OneSkinOfferOverlayController final : public OfferOverlayControllerBase<View::Overlay::OneSkinOfferOverlay>,
                                            public OfferSkinPreview {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/OneSkinOfferOverlay"};
  using OfferOverlayControllerBase::OfferOverlayControllerBase;
  void Construct(platform::di::IObjectResolver& resolver);
  static inline const platform::di::Members<
      platform::di::base<OfferOverlayControllerBase<View::Overlay::OneSkinOfferOverlay>>,
      &OneSkinOfferOverlayController::Construct>
      InjectMembers{};

 protected:
  void InitRewards() override;
  void OnClosePanel() override;
};

// The asset is named after the MemePack offer, not after the island. This controller has no skin
// preview, so skins go into ordinary slots like any other reward.
class IslandOfferOverlayController final : public OfferOverlayControllerBase<View::Overlay::IslandOfferOverlay> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = 0, .AssetId = "Overlay/MemePackOfferOverlay"};
  using OfferOverlayControllerBase::OfferOverlayControllerBase;

 protected:
  void OnOpen() override;
  void OnClose() override;
};

// ---- the shared steps ---------------------------------------------------------------------------

template <typename TPanel>
std::vector<const OfferOverlayControllerCore::RewardConfig*> OfferOverlayControllerBase<TPanel>::Rewards() const {
  // The list is a fresh vector, but the rewards behind its pointers are not owned by it. Entries
  // may be null, so the loops below check each one.
  return _currentOffer ? _currentOffer->Offer().Rewards() : std::vector<const RewardConfig*>{};
}

template <typename TPanel>
void OfferOverlayControllerBase<TPanel>::InitRewards() {
  for (const auto* reward : Rewards()) {
    if (!reward) continue;
    // A slot is asked for anew for each reward, so this relies on CreateRewardItem taking its slot
    // out of the free ones. With three rewards and two slots the third is not shown.
    auto* slot = this->Panel().GetFreeRewardItem();
    // The rest is still granted when the offer is taken.
    if (!slot) break;
    slot->CreateRewardItem(*reward);
  }
}

template <typename TPanel>
void OfferOverlayControllerBase<TPanel>::InitRewardsWithSkins(
    const std::function<void(const Meta::League::Config::SkinRewardConfigBase&)>& onSkin) {
  for (const auto* reward : Rewards()) {
    if (!reward) continue;
    // Skins are sorted out before a slot is asked for, so they use none. For coins, skin, tickets
    // and a single slot, the coins take the slot, the skin goes to onSkin, and the tickets find no
    // slot and end the loop.
    if (const auto* skin = dynamic_cast<const Meta::League::Config::SkinRewardConfigBase*>(reward)) {
      onSkin(*skin);
      continue;
    }
    auto* slot = this->Panel().GetFreeRewardItem();
    if (!slot) break;
    slot->CreateRewardItem(*reward);
  }
}

template <typename TPanel>
void OfferOverlayControllerBase<TPanel>::InitTimer() {
  // Needs both a timer in the layout and an offer; without either the countdown is simply not
  // started.
  if (auto* timer = this->Panel()._offerTimer.Get(); timer && _currentOffer) timer->StartTimer(_currentOffer->EndTime());
}

template <typename TPanel>
void OfferOverlayControllerBase<TPanel>::OnOpen() {
  ReactiveBase::OnOpen();
  TPanel& view = this->Panel();
  // Marks a new opening, so that a store answer meant for an earlier one no longer matches.
  ++*_opening;
  auto& subscriptions = this->_compositeDisposable;
  // The subscriptions are made before the check for an offer, so even a popup opened without one
  // can be closed: Take and ReportClose then do nothing, while the close button still calls back
  // and closes.
  subscriptions.Add(view.OnBuyClick().Subscribe([this](platform::reactive::Unit) { Take([this] { this->Close(); }); }));
  subscriptions.Add(view.OnCloseClick().Subscribe([this](platform::reactive::Unit) {
    // The order matters: Close leads to OnClose, which wipes the offer and the description that
    // this event needs.
    ReportClose("close");
    CallCloseCallback(false);
    this->Close();
  }));
  // Only reports the exit. The popup stays open and the close callback stays in place, in case the
  // application comes back.
  subscriptions.Add(view.OnApplicationExit.Subscribe([this](const std::string&) { ReportClose("exit_game"); }));
  if (!_currentOffer) {
    platform::Log::Error("[OfferOverlay] Opened without an offer");
    return;
  }
  view.SetTitle(_currentOffer->Offer().OfferTitle());
  InitRewards();
  if (auto* price = view._priceView.Get()) price->SetDiscount(_currentOffer->Offer().Discount());
  // Sent last, once the view is filled, and not at all for an opening without an offer.
  Meta::IMetaAnalytics::Current().SendOfferShowEvent(SkuName(), _openDescription);
}

template <typename TPanel>
void OfferOverlayControllerBase<TPanel>::OnClose() {
  TPanel& view = this->Panel();
  // From here on Take and ReportClose do nothing until SetOfferConfig is called again.
  _currentOffer = nullptr;
  _openDescription.clear();
  // Lets the next opening start its own purchase even if the store still owes an answer to this
  // one.
  _purchasePending = false;
  // Makes such a late answer stale at once, without waiting for a new opening: a purchase begun at
  // 1 now finds 2.
  ++*_opening;
  // Empties the slots, so that the next offer does not find them taken by these rewards.
  view.DiscardRewards();
  if (auto* timer = view._offerTimer.Get()) timer->StopTimer();
  ReactiveBase::OnClose();
}

}  // namespace Kordel::Script::UI::Controller
