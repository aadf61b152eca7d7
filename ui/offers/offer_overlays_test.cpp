/*
 * Runs the offer popups end to end: offers are built in code, opened through the offer controller,
 * and driven by the view's own buttons. The checks then read the panel state, the granted rewards
 * and the analytics lines. The order matters: offers go into the config first, Start hands the
 * config to the controller, and Popup then loads a panel and ties it to that controller. Buying is
 * asynchronous, so a press of the buy button only starts a purchase and the engine has to be
 * ticked before its result can be checked.
 */
#include "ui/offers/offer_overlays.h"

#include <gtest/gtest.h>

#include "foundation/event_bus/event_bus.h"
#include "meta/offers/testing/offers_fixture.h"
#include "platform/core/clock.h"
#include "platform/sdk/store_purchases.h"
#include "ui/items/reward_item.h"
#include "ui/testing/screens_fixture.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::Controller {
namespace {

using ::Offers::SKU;
using Meta::League::Config::CurrencyConfig;
using Meta::League::Config::SkinRewardConfig;
using Meta::League::Config::StarConfig;
using Meta::testing::MakeAsset;

// The shipped offer popups over a catalogue built in code: the offers open them through the real
// panel manager and take them through the store stand-in.
class OfferOverlaysTest : public UI::testing::ScreensTest {
 protected:
  // Time is faked so that the offers' time limits do not depend on when the test runs.
  OfferOverlaysTest()
      : clock_(platform::DateTime(2025, 3, 1, 9, 0, 0, platform::DateTimeKind::Utc), platform::TimeSpan::FromHours(1)) {
    config = MakeAsset<::Offers::InAppPurchaserConfig>("00000000-0000-4000-8000-00000000ff00", "Offers");
    // Two frames leave a gap between the press and the answer, in which a test can check that
    // nothing is granted yet. The tests tick five frames, which covers the answer.
    store.FramesToAnswer = 2;
    // Made here because Start registers this very component when it builds the scope.
    viewer = &platform::GameObject::Create("OfferViewer").AddComponent<Meta::OfferCharacterSkinViewer>();
  }
  ~OfferOverlaysTest() override {
    // The controller was given pointers to the store and the rewards, so it has to go before those
    // members do; a destructor body runs ahead of member destruction. It is still null if a test
    // never called Start. The event bus sits on the same object and goes with it.
    if (offers) platform::Object::DestroyNow(offers->GetGameObject());
  }

  ::Offers::OfferAssetData& AddOffer(SKU sku, const std::string& title) {
    // Adding 1000 keeps the suffix at four digits, so the last group of the identifier has its
    // twelve: an SKU with the value 7 ends in 0000000f1007. One offer per SKU, or two assets would
    // share an identifier.
    auto offer = MakeAsset<::Offers::OfferAssetData>(
        "00000000-0000-4000-8000-0000000f" + std::to_string(1000 + static_cast<int>(sku)), ::Offers::ToString(sku));
    offer->_sku = sku;
    offer->_offerTitle = title;
    offer->_instantActive = true;
    offer->_endTimeSeconds = 3600;
    // The config holds the offer from here on, so the returned reference can still be used to
    // change its rewards after this function ends.
    config->Offers.emplace_back(offer);
    return *offer;
  }
  template <typename T>
  std::shared_ptr<T> Reward(const std::string& name) {
    // One counter serves all reward types, so no two rewards of a test share an identifier. It
    // starts at 100 to keep three digits: the first reward ends in d100, the second in d101.
    auto reward = MakeAsset<T>("00000000-0000-4000-8000-00000000d" + std::to_string(100 + rewardCount_++), name);
    return reward;
  }
  void AddStars(::Offers::OfferAssetData& offer, int count) {
    // Names restart at Stars0 with each call while the identifiers keep counting, so two offers
    // can hold equally named but distinct rewards.
    for (int i = 0; i < count; ++i) offer._rewards.emplace_back(Reward<StarConfig>("Stars" + std::to_string(i)));
  }
  void AddCoins(::Offers::OfferAssetData& offer, int amount) {
    auto coins = Reward<CurrencyConfig>("Coins" + std::to_string(amount));
    coins->currencyAmount = amount;
    offer._rewards.emplace_back(coins);
  }
  void AddSkin(::Offers::OfferAssetData& offer) {
    auto skin = Reward<SkinRewardConfig>("PirateSkin");
    skin->characterSkin = skinsConfig->_skins[1];
    offer._rewards.emplace_back(skin);
  }

  // Call it once, after the offers are added and before any Popup. The bus and the services are
  // set ahead of Init, so Init never runs with a null one.
  void Start() {
    BuildScope([this](platform::di::ContainerBuilder& builder) { builder.RegisterComponent(*viewer); });
    auto& object = platform::GameObject::Create("Offers");
    bus = &object.AddComponent<Project::Scripts::EventBus::EventBus>();
    offers = &object.AddComponent<::Offers::OfferController>();
    offers->_eventBus = bus;
    offers->SetServices(panels, &rewards, &store);
    offers->Init(*config, data);
  }
  // Start builds the scope before it makes the controller, so the popup is handed the controller
  // here. Calling this before Start would pass null.
  template <typename C>
  std::shared_ptr<C> Popup() {
    auto popup = panels->LoadPanel<C>();
    popup->SetOfferController(offers);
    return popup;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Tick(0.02);
  }
  // Keeps the lines that begin with the prefix, since rfind from position 0 can match only at the
  // start. Other events in the same log therefore do not disturb an exact comparison.
  std::vector<std::string> OfferLines() const {
    std::vector<std::string> out;
    for (const auto& line : analytics.lines)
      if (line.rfind("offer_", 0) == 0) out.push_back(line);
    return out;
  }

  // Declared ahead of the other members, so the fake time is in force before they are built and is
  // lifted only after they are gone.
  platform::ScopedFakeClock clock_;
  std::shared_ptr<::Offers::InAppPurchaserConfig> config;
  ::Offers::OffersData data;
  ::Offers::testing::RecordingRewards rewards;
  platform::sdk::StorePurchasesStandIn store;
  Meta::OfferCharacterSkinViewer* viewer = nullptr;
  Project::Scripts::EventBus::EventBus* bus = nullptr;
  ::Offers::OfferController* offers = nullptr;

 private:
  int rewardCount_ = 0;
};

// The same rules hold for every offer popup: open reports the show; leaving the application
// reports an exit and keeps the popup; close reports it; the take button grants nothing until
// the store is paid, and a cancelled payment keeps the popup open.
TEST_F(OfferOverlaysTest, EachPopupOpensTakesClosesAndPausesByTheSameRules) {
  // The popups have different types, so each case carries two functions: one loads its popup as a
  // plain panel, the other reaches the offer part of that same popup.
  struct Case {
    SKU sku;
    std::function<std::shared_ptr<Corvane::PanelManager::IPanelController>()> load;
    std::function<OfferOverlayControllerCore*(Corvane::PanelManager::IPanelController&)> core;
  };
  // The null pointer only carries the type C into the lambda and is never read.
  auto entry = [this]<typename C>(SKU sku, C*) {
    return Case{sku, [this] { return std::static_pointer_cast<Corvane::PanelManager::IPanelController>(Popup<C>()); },
                [](Corvane::PanelManager::IPanelController& c) -> OfferOverlayControllerCore* {
                  // The cast down to C holds because load in the same case made a C; the result
                  // then converts to its other base.
                  return &static_cast<C&>(c);
                }};
  };
  const std::vector<Case> cases = {entry(SKU::NoAds, static_cast<NoAdsOfferOverlayController*>(nullptr)),
                                   entry(SKU::MemePack, static_cast<IslandOfferOverlayController*>(nullptr)),
                                   entry(SKU::PlushSkin, static_cast<SkinAndAnyOfferOverlayController*>(nullptr)),
                                   entry(SKU::NovaSkin, static_cast<OneSkinOfferOverlayController*>(nullptr))};
  // One star each, so a single grant reads as exactly one Stars0.
  for (const auto& c : cases) AddStars(AddOffer(c.sku, "Offer " + ::Offers::ToString(c.sku)), 1);
  Start();
  for (const auto& c : cases) {
    const std::string name = ::Offers::ToString(c.sku);
    SCOPED_TRACE(name);
    analytics.lines.clear();
    auto popup = c.load();
    // The reference form throws if a view is not built on the common offer view, which fails the
    // test at once.
    auto& view = dynamic_cast<View::Overlay::OfferOverlayBase&>(popup->GetPanel());
    offers->InvokeOpenOffer(c.sku, "Menu icon");
    ASSERT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
    EXPECT_EQ(view._title->GetText(), "Offer " + name);
    // Leaving and coming back is expected to add a single exit_game line, so the return itself
    // reports nothing.
    engine->SendApplicationPause(true);
    engine->SendApplicationPause(false);
    EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED) << "leaving keeps it open";
    view._closeButton->OnClick.Execute();
    EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
    // The place given on opening is repeated in each later line of that opening.
    EXPECT_EQ(OfferLines(), (std::vector<std::string>{"offer_show " + name + " Menu icon",
                                                       "offer_close " + name + " Menu icon exit_game",
                                                       "offer_close " + name + " Menu icon close"}));

    // A cancelled payment: nothing granted, still open, no report.
    analytics.lines.clear();
    offers->InvokeOpenOffer(c.sku, "Core");
    store.Answer = platform::sdk::StandInAnswer::Fail;
    view._buyButton->OnClick.Execute();
    // The purchase is pending from the press itself, before any frame has passed.
    EXPECT_TRUE(c.core(*popup)->IsPurchasePending());
    Frames(5);
    EXPECT_TRUE(rewards.granted.empty());
    EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
    // The pending mark has to drop after a refusal, or the next press on this popup could not
    // start a new purchase.
    EXPECT_FALSE(c.core(*popup)->IsPurchasePending());

    // A paid one: granted and reported once the store answers, then closed.
    store.Answer = platform::sdk::StandInAnswer::Answer;
    bool bought = false;
    int callbacks = 0;
    c.core(*popup)->SetCloseCallback([&](bool result) {
      bought = result;
      ++callbacks;
    });
    view._buyButton->OnClick.Execute();
    // The second press falls while the first purchase is pending and must not start another: one
    // grant and one callback are expected below.
    view._buyButton->OnClick.Execute();
    EXPECT_TRUE(rewards.granted.empty()) << "not before the payment";
    EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
    Frames(5);
    EXPECT_EQ(rewards.granted, (std::vector<std::string>{"Stars0"}));
    EXPECT_EQ(offers->GetOffer(c.sku)->State(), ::Offers::OfferState::Purchased);
    EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
    EXPECT_TRUE(bought);
    EXPECT_EQ(callbacks, 1);
    // The log was cleared before this opening, so it covers the cancelled attempt too, which must
    // have left no line of its own.
    EXPECT_EQ(OfferLines(),
              (std::vector<std::string>{"offer_show " + name + " Core", "offer_close " + name + " Core buy"}));
    // The list is shared by all cases; a leftover Stars0 would fail the next case's check that
    // nothing is granted yet.
    rewards.granted.clear();
  }
}

// The pack holds four rewards and the view three slots: each slot shows one, and the fourth
// appears only among the granted.
TEST_F(OfferOverlaysTest, RewardsBeyondTheSlotsAreGrantedButNotShownAndSlotsEmptyOnClose) {
  auto& offer = AddOffer(SKU::MemePack, "Pack");
  AddStars(offer, 4);
  Start();
  auto popup = Popup<IslandOfferOverlayController>();
  auto& view = popup->Panel();
  ASSERT_EQ(view._rewardItems.size(), 3u);
  offers->InvokeOpenOffer(SKU::MemePack, "Core");
  for (const auto& slot : view._rewardItems) EXPECT_EQ(slot->Items().size(), 1u);
  ASSERT_NE(view.Content(), nullptr) << "the pack's content is made on open";
  // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
  // close.
  platform::Ref<platform::GameObject> content(view.Content());
  view._buyButton->OnClick.Execute();
  Frames(5);
  EXPECT_EQ(rewards.granted.size(), 4u);
  // One more frame for whatever the close leaves to be finished later.
  Frames(1);
  for (const auto& slot : view._rewardItems) {
    EXPECT_TRUE(slot->Items().empty());
    EXPECT_FALSE(slot->GetGameObject().ActiveSelf());
  }
  EXPECT_FALSE(content) << "and destroyed after close";
}

// Amounts are neither added up nor taken from the first entry: coins of 100 and 250 show 250, and
// a skin without coins shows -1.
TEST_F(OfferOverlaysTest, TheOneSkinPopupShowsTheLastCurrencyAmountOrMinusOne) {
  auto& offer = AddOffer(SKU::NovaSkin, "Nova");
  Start();
  auto popup = Popup<OneSkinOfferOverlayController>();
  auto& view = popup->Panel();
  struct Case {
    std::vector<int> coins;
    std::string shown;
  };
  for (const Case& c : {Case{{}, "-1"}, Case{{100, 250}, "250"}}) {
    // The rewards change after Start without a new Init, so the popup has to read them afresh at
    // each opening.
    offer._rewards.clear();
    AddSkin(offer);
    for (int amount : c.coins) AddCoins(offer, amount);
    offers->InvokeOpenOffer(SKU::NovaSkin, "Core");
    EXPECT_EQ(view._currencyAmount->GetText(), c.shown);
    popup->Close();
  }
}

// The no-ads popup switches the preview on for a skin reward and back off only when it found it
// off; without a skin it leaves the preview alone.
TEST_F(OfferOverlaysTest, TheNoAdsPopupRestoresThePreviewItFound) {
  auto& offer = AddOffer(SKU::NoAds, "No ads");
  AddStars(offer, 1);
  Start();
  auto popup = Popup<NoAdsOfferOverlayController>();
  struct Case {
    bool skinReward, activeBefore, activeWhileOpen, activeAfter;
  };
  const Case cases[] = {{true, false, true, false}, {false, true, true, true}, {false, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skin " << c.skinReward << ", active " << c.activeBefore);
    // Keeps the star added at the start and drops a skin left by the case before.
    offer._rewards.resize(1);
    if (c.skinReward) AddSkin(offer);
    // Set before opening, because the state found at that moment is the one to be restored.
    viewer->GetGameObject().SetActive(c.activeBefore);
    offers->InvokeOpenOffer(SKU::NoAds, "Core");
    EXPECT_EQ(viewer->GetGameObject().ActiveSelf(), c.activeWhileOpen);
    popup->Close();
    EXPECT_EQ(viewer->GetGameObject().ActiveSelf(), c.activeAfter);
  }
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
