/*
 * Drives the shipped main menu and the popups it leads to through a real panel manager and
 * dependency scope, with recording fakes in place of scene loading, ads and map locks. The fixture
 * builds four maps, loads the menu without opening it and swaps its cards for those maps, so a
 * test can still change the account, locks, ads or cheats before it calls Open. Tests then press
 * buttons through their click events and read the outcome from the fakes, the account or a panel's
 * state. Loading a panel type again gives back the controller the menu itself opened, which is how
 * tests reach popups. Time scale and screen slots outlive a single test, so whatever changes them
 * has to put them back.
 */
#include "ui/main_menu/main_menu_window.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/contracts/testing/fixed_remote_config.h"
#include "foundation/contracts/testing/recording_ads_manager.h"
#include "foundation/panels/panel_content_types.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/panels/screen_slot.h"
#include "foundation/runtime/input_blocker_service.h"
#include "foundation/runtime/pause_service.h"
#include "foundation/event_bus/event_bus.h"
#include "meta/meta_types.h"
#include "meta/offers/offer_controller.h"
#include "meta/offers/offer_icons.h"
#include "meta/offers/offers_data.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/content/asset_database.h"
#include "platform/content/instantiate.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/time.h"
#include "platform/reactive/subject.h"
#include "ui/chest/chest_window.h"
#include "ui/menu_popups/menu_popups.h"
#include "ui/ui_types.h"

namespace Kordel::Script::UI::Controller {
namespace {

namespace rx = platform::reactive;
using Core::Ascendo::Config::MapId;
using View::Component::Map::MapViewItem;

// One object plays both the loader and the load notifier. LoadScene only writes down the request,
// so the menu stays alive after a start and can be tapped again.
class FakeScenes final : public KV::SomeProject::Infrastructure::SceneManager::ISceneManager,
                         public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
 public:
  // One entry per request in call order, the scene name plus a suffix when a transition was asked
  // for: "FreeScene with transition". Comparing the whole list also catches a duplicate load.
  std::vector<std::string> loads;
  void LoadScene(const std::string& sceneName, bool withTransition) override {
    loads.push_back(sceneName + (withTransition ? " with transition" : ""));
  }
  rx::Observable<rx::Unit> ObserveSceneLoad(const std::string&, bool) override { return {}; }
  rx::Observable<rx::Unit> TransitionBegan() const override { return began.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadBegan() const override { return loadBegan.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadCompleted() const override { return loaded.AsObservable(); }
  rx::Observable<rx::Unit> TransitionCompleted() const override { return completed.AsObservable(); }
  rx::Subject<rx::Unit> began, loadBegan, loaded, completed;
};

// Lock answers come from a plain set read at each call, so a test may lock a map before or after
// the menu opens. Ids are the text the menu derives from a map, such as "3" for the Chained card,
// and not the map's name.
class FakeLocks final : public Meta::IMapLockService {
 public:
  std::set<std::string> locked;
  std::vector<std::string> actions;
  void Register(const std::vector<const Meta::MapViewDataConfig*>&) override {}
  bool IsLocked(const std::string& id) override { return locked.count(id) > 0; }
  void PerformAction(const std::string& id) override { actions.push_back(id); }
  rx::Observable<bool> ObserveLockState(const std::string&) override { return state.AsObservable(); }
  rx::Observable<std::shared_ptr<const Meta::ILockDisplayInfo>> ObserveDisplayInfo(const std::string&) override {
    return info.AsObservable();
  }
  rx::Subject<bool> state;
  rx::Subject<std::shared_ptr<const Meta::ILockDisplayInfo>> info;
};

// The shipped menu and popups over a test account, with four maps of our own: a free one, one
// behind a lock chain, one for 300 coins and one already played.
// The run's cheat switch, turned by the test.
class SwitchableCheats final : public IGameCheatSettings {
 public:
  // Off unless a test turns it on, and read at each call, so flipping it later affects a menu that
  // is already loaded.
  bool on = false;
  bool Enabled() const override { return on; }
};

// Card indices follow the order in which the constructor adds them: 0 Free, 1 Chained, 2 Priced, 3
// Played.
class MainMenuTest : public Meta::testing::MetaTest {
 protected:
  MainMenuTest() {
    // Panel, meta and UI types are registered before the constructor loads any shipped template or
    // panel built from them.
    Corvane::PanelManager::RegisterPanelContentTypes();
    RegisterMetaTypes();
    RegisterUiTypes();
    // The meta fixture names its fake chest window; this menu opens the real one.
    Corvane::PanelManager::ScreenSlot<Meta::IChestWindowController>::SetPanelType(typeid(ChestWindowController));
    // Must run before the scope is built, because the registrations there dereference the skin
    // manager.
    MakeSkinManager();
    free = Map("Free", MapId::PrisonEscape);
    chained = Map("Chained", MapId::Tsunami);
    // An empty chain is enough: having one at all sets this map apart from the free one, so
    // opening the menu does not unlock it. Whether a tap finds it locked is decided separately by
    // the fake lock service.
    chained->_lockChain = platform::AssetRef<Meta::MapLockChain>(std::make_shared<Meta::MapLockChain>());
    priced = Map("Priced", MapId::Lava);
    priced->_currencyType = Currencies::CurrencyType::Coin;
    priced->_currencyAmount = 300;
    played = Map("Played", MapId::OneJump);
    played->_currencyType = Currencies::CurrencyType::Coin;
    played->_currencyAmount = 500;
    // Progress on record is what makes this map count as played. Opening the menu then unlocks it
    // despite its price of 500, while the Priced map, with no progress, stays locked.
    account->GetAscendoLocationData("Played").CurrentAscendoChallengeId = 2;

    // The shipped offer catalogue, with the icon controller and shower the start-up scene has.
    auto& offersObject = platform::GameObject::Create("Offers");
    offers = &offersObject.AddComponent<::Offers::OfferController>();
    // The event bus and the icon controller with its shower are attached first, so that Init runs
    // on a fully wired offer controller.
    offers->_eventBus = &offersObject.AddComponent<Project::Scripts::EventBus::EventBus>();
    auto& icons = offersObject.AddComponent<::Offers::OfferIconController>();
    icons._offerIconShower = &offersObject.AddComponent<::Offers::OfferIconShower>();
    offers->_offerIconController = &icons;
    offers->Init(*platform::Resources::Load<::Offers::InAppPurchaserConfig>("Configs/Offers/InAppPurchaserConfig"),
                 offersData);

    auto& installers = platform::GameObject::Create("Installers");
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      builder.RegisterInstance(pause).As<Services::IPauseService>();
      builder.RegisterInstance(account).AsSelf();
      builder.RegisterInstance(*currencies).As<Currencies::ICurrencyProvider>();
      builder.RegisterComponent(*skins);
      builder.RegisterInstance(ads).As<Advertisement::IAdvertisementManager>();
      // Both interfaces resolve to the same fake, so requests and notifications belong to one
      // object.
      builder.RegisterInstance(scenes).As<KV::SomeProject::Infrastructure::SceneManager::ISceneManager,
                                          KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
      builder.RegisterInstance(locks).As<Meta::IMapLockService>();
      builder.RegisterInstance(remote).As<RemoteConfig::Interfaces::IRemoteConfig>();
      builder.RegisterInstance(cheats).As<IGameCheatSettings>();
      builder.RegisterInstance(data).AsSelf();
      builder.RegisterComponent(*offers).AsSelf();
      builder.RegisterComponent(installers.AddComponent<View::Component::GameLogo::GameLogoController>())
          .As<View::Component::GameLogo::IGameLogo>();
      panelsInstaller.InstallBindings(builder);
    });
    panels = &scope->Resolve<Corvane::PanelManager::IPanelManager>();
    // Loaded but not opened. Each test opens the menu itself, after arranging the state that
    // opening reads.
    menu = panels->LoadPanel<MainMenuWindowController>();
    auto& view = menu->Panel();
    // Drops the shipped cards from the list, so that only the test maps are set up at Open and the
    // indices used by Card and Tap stay fixed.
    view._mapViewItems.clear();
    auto source = platform::Resources::Load<platform::Template>("UI/MainMenu/MapViewItem");
    for (const auto& entry : {free, chained, priced, played}) {
      auto made = platform::Instantiate(*source, &view.GetTransform(), false);
      auto* card = made->GetComponent<MapViewItem>();
      // The map has to be on the card before the menu opens, since opening decides from it what to
      // unlock and what a tap does.
      card->_mapViewDataConfig = platform::AssetRef<Meta::MapViewDataConfig>(entry);
      view._mapViewItems.emplace_back(card);
    }
  }
  // Time scale is global to the process. A test that fails while the game is paused would
  // otherwise leave it at 0 for the tests after it.
  ~MainMenuTest() override { platform::Time::SetTimeScale(1); }

  // Sets neither price nor lock chain, so the result is a free map until the caller adds one. The
  // scene name differs from the map name ("Free" loads "FreeScene"), which lets tests tell the two
  // apart.
  std::shared_ptr<Meta::MapViewDataConfig> Map(const std::string& name, MapId id) {
    auto map = std::make_shared<Meta::MapViewDataConfig>();
    map->_mapName = name;
    map->_mapViewName = name;
    map->_sceneName = name + "Scene";
    map->_mapId = id;
    return map;
  }
  MapViewItem& Card(int index) { return *menu->Panel()._mapViewItems[static_cast<std::size_t>(index)]; }
  // Fires the button's click event directly, so it runs the listeners the menu attached without
  // going through pointer input.
  void Tap(int index) { Card(index)._button->onClick.Invoke(); }
  bool Unlocked(const std::string& name) { return account->GetAscendoLocationData(name).IsUnlocked; }
  // Returns the popup the menu uses, opened or not, so callers check its state before relying on
  // what it shows.
  std::shared_ptr<BuyMapOverlayController> BuyPopup() { return panels->LoadPanel<BuyMapOverlayController>(); }

  Advertisement::testing::RecordingAdsManager ads;
  std::shared_ptr<SwitchableCheats> cheats = std::make_shared<SwitchableCheats>();
  FakeScenes scenes;
  FakeLocks locks;
  RemoteConfig::Interfaces::FixedRemoteConfig remote;
  std::shared_ptr<Core::Ascendo::AscendoDataProvider> data = std::make_shared<Core::Ascendo::AscendoDataProvider>();
  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  std::shared_ptr<Services::PauseService> pause = std::make_shared<Services::PauseService>();
  std::shared_ptr<Meta::MapViewDataConfig> free, chained, priced, played;
  // Members are destroyed in reverse order: the menu handle goes first, then the scope, and only
  // then the fakes declared above that were registered in it. Moving this above the fakes would
  // let the scope outlive them.
  std::shared_ptr<platform::di::LifetimeScope> scope;
  Corvane::PanelManager::IPanelManager* panels = nullptr;
  std::shared_ptr<MainMenuWindowController> menu;
  ::Offers::OffersData offersData;
  ::Offers::OfferController* offers = nullptr;
};

TEST_F(MainMenuTest, OpeningUnlocksPlayedAndFreeMapsAndLeavesChainedAndPricedOnes) {
  menu->Open();
  EXPECT_TRUE(Unlocked("Free"));
  EXPECT_TRUE(Unlocked("Played"));
  EXPECT_FALSE(Unlocked("Chained"));
  EXPECT_FALSE(Unlocked("Priced"));
}

TEST_F(MainMenuTest, AFreeCardStartsItsMapOnceHoweverManyTapsReachIt) {
  menu->Open();
  Tap(0);
  Tap(0);
  // A third attempt by the direct route, past the card's button, shows that the refusal covers
  // starting a session as such and not just repeated taps.
  menu->MapClickedCallback();
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"FreeScene with transition"}));
  // The location is recorded under the map's name, not its scene's.
  EXPECT_EQ(data->CurrentLocation, "Free");

  // Back to the menu: the cards are set up anew, with one tap subscription each.
  menu->Close();
  // Opening again lifts the refusal of a second start, which is why the Played card can load its
  // scene below.
  menu->Open();
  // Locked after the menu opened, and the tap still finds it locked, so the lock is asked for at
  // tap time and not remembered from opening.
  locks.locked = {"3"};
  Tap(1);
  // A subscription left over from the first opening would make this 2.
  EXPECT_EQ(locks.actions.size(), 1u);
  Tap(3);
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"FreeScene with transition", "PlayedScene with transition"}));
}

TEST_F(MainMenuTest, ALockedCardOpensItsUnlockActionAndAPricedOneItsBuyPopup) {
  locks.locked = {"3"};
  menu->Open();
  Tap(1);
  EXPECT_EQ(locks.actions, (std::vector<std::string>{"3"}));
  Tap(2);
  // Covers both taps: neither the locked map nor the unpaid one may start a scene.
  EXPECT_TRUE(scenes.loads.empty());
  auto popup = BuyPopup();
  ASSERT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
  // The account holds fewer than 300 coins here, so the popup opens in its no-money form with the
  // price in the red text.
  EXPECT_EQ(popup->CustomData()->State, View::BuyMapOverlayState::NoMoney);
  auto& view = popup->Panel();
  EXPECT_TRUE(view._redCurrency->GetGameObject().ActiveSelf());
  EXPECT_FALSE(view._whiteCurrency->GetGameObject().ActiveSelf());
  EXPECT_TRUE(view._noMoney->ActiveSelf());
  EXPECT_EQ(view._redCurrency->GetText(), "300");

  // Without the coins a buy does nothing and the popup stays.
  popup->OnBuy.Invoke(*popup);
  EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::OPENED);
  EXPECT_FALSE(Unlocked("Priced"));
  popup->OnCancel.Invoke(*popup);
  EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
  // Closing wipes the view, so the next map opened in this same popup does not show the old name
  // or warning.
  EXPECT_EQ(view._mapName->GetText(), "");
  EXPECT_FALSE(view._noMoney->ActiveSelf());

  // 400 covers the price of 300 and leaves the 100 checked below. The popup's state is worked out
  // again at the next tap, so the same card now offers a purchase.
  account->Data.Currency = 400;
  Tap(2);
  EXPECT_EQ(popup->CustomData()->State, View::BuyMapOverlayState::Buy);
  EXPECT_TRUE(view._whiteCurrency->GetGameObject().ActiveSelf());
  popup->OnBuy.Invoke(*popup);
  EXPECT_TRUE(Unlocked("Priced"));
  EXPECT_EQ(account->Currency(), 100);
  EXPECT_EQ(popup->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
  // Once bought, the card no longer leads to the popup; the same tap starts the map.
  Tap(2);
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"PricedScene with transition"}));
}

TEST_F(MainMenuTest, ProgressCountsEveryCollectedItemButCoins) {
  auto items = std::make_shared<Core::Ascendo::ProgressItems::ProgressCollectableItemConfig>();
  using Data::ProgressCollectableItemType;
  items->_progressCollectableItemAssetData = {{ProgressCollectableItemType::Coin, "Coin", {}, 10, false},
                                              {ProgressCollectableItemType::Star, "Star", {}, 5, false},
                                              {ProgressCollectableItemType::Chest, "Chest", {}, 5, false}};
  free->_progressCollectableItemConfig = platform::AssetRef<Core::Ascendo::ProgressItems::ProgressCollectableItemConfig>(items);
  Data::AscendoMapData record;
  // An empty record gives 0 even though the map has collectables to find.
  EXPECT_FLOAT_EQ(MainMenuWindowController::GetLocationProgress(record, *free), 0.0f);
  record.SetMaxAscendoChallengeId(4);
  record.ProgressItems.push_back({});
  record.ProgressItems.back().Type = ProgressCollectableItemType::Star;
  record.ProgressItems.back().Items = {"Star 0", "Star 1"};
  record.ProgressItems.push_back({});
  record.ProgressItems.back().Type = ProgressCollectableItemType::Coin;
  record.ProgressItems.back().Items = {"Coin 0", "Coin 1", "Coin 2"};
  // The expected value fits 4 from the challenge id plus 2 stars over 10 + 5 + 5 = 20, which is
  // 0.3. Adding the 3 collected coins would make it 9 / 20 = 0.45.
  EXPECT_FLOAT_EQ(MainMenuWindowController::GetLocationProgress(record, *free), 0.3f);
  // No collectables at all: nothing to divide by.
  EXPECT_FLOAT_EQ(MainMenuWindowController::GetLocationProgress(record, *chained), 0.0f);
}

TEST_F(MainMenuTest, TheChestForAnAdOpensTheChestWindowWithoutBannerOrInterstitial) {
  menu->Open();
  auto& button = *menu->Panel()._chestForAdsButton;
  ASSERT_TRUE(button.GetGameObject().ActiveSelf());
  button._button->onClick.Invoke();
  // The click only asks for the ad. The chest opens after Reward() below, which stands for the
  // player earning the reward.
  EXPECT_EQ(ads.rewarded.shows, (std::vector<std::string>{"MainMenuChest manual=0"}));
  ads.rewarded.Reward();
  auto chest = panels->LoadPanel<ChestWindowController>();
  EXPECT_TRUE(chest->IsOpened());
  EXPECT_EQ(chest->WhereGetting(), "Ads");
  EXPECT_EQ(ads.restartedIntervals, 1);
  chest->Close();
  // Checked after the chest has closed, so an ad triggered by opening or by closing it would show
  // up here.
  EXPECT_TRUE(ads.interstitial.shows.empty());
  EXPECT_TRUE(ads.banner.shows.empty());
}

TEST_F(MainMenuTest, WithoutARewardedFormatTheChestButtonIsHidden) {
  // The menu is already loaded at this point, so the button is hidden only because the menu looks
  // for a rewarded format when it opens.
  ads.withPresenters = false;
  menu->Open();
  EXPECT_FALSE(menu->Panel()._chestForAdsButton->GetGameObject().ActiveSelf());
}

TEST_F(MainMenuTest, SettingsHoldTheGameStillWithoutReleasingAnotherPause) {
  menu->Open();
  // Pauses are counted: this hold makes 1 and the settings make 2. Closing the settings goes back
  // to 1, so time stays at 0 until RemovePause brings the count to 0.
  pause->AddPause();  // another screen already holds the game
  menu->OpenSettingsOverlay();
  auto settings = panels->LoadPanel<SettingsOverlayController>();
  EXPECT_EQ(platform::Time::TimeScale(), 0);
  settings->Close();
  EXPECT_EQ(platform::Time::TimeScale(), 0);
  pause->RemovePause();
  EXPECT_EQ(platform::Time::TimeScale(), 1);

  // Second round with no other hold, showing that the settings do release their own pause.
  menu->OpenSettingsOverlay();
  EXPECT_EQ(platform::Time::TimeScale(), 0);
  settings->Close();
  EXPECT_EQ(platform::Time::TimeScale(), 1);
}

TEST_F(MainMenuTest, RateUsFlagsFollowTheAnswerAndAreSavedAtOnce) {
  auto rate = panels->LoadPanel<RateUsOverlayController>();
  auto settings = panels->LoadPanel<SettingsOverlayController>();
  rate->Open();
  rate->Panel()._closeButton->OnClick.Execute();
  EXPECT_EQ(rate->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
  // A separate controller that loads from storage sees only what was written, so the flags must
  // have been saved when the popup closed, without a later save.
  Data::AccountDataController saved;  // what a new process reads
  saved.Load();
  EXPECT_FALSE(saved.ShowRateUsPopup());
  EXPECT_TRUE(saved.RateUsCanceled());

  settings->Open();
  // Dismissing the popup does not take the button away; pressing the button does, as the next
  // opening shows.
  EXPECT_TRUE(settings->Panel()._rateUsButton->GetGameObject().ActiveSelf());
  settings->Panel()._rateUsButton->OnClick.Execute();
  EXPECT_EQ(settings->GetPanel().State(), Corvane::PanelManager::PanelState::CLOSED);
  settings->Open();
  EXPECT_FALSE(settings->Panel()._rateUsButton->GetGameObject().ActiveSelf());
  settings->Close();
}

// The shipped menu names the no-ads offer: its icon shows in the holder while the menu is open,
// once per opening, and goes when the menu closes.
TEST_F(MainMenuTest, TheOfferIconsLiveInTheHolderWhileTheMenuIsOpen) {
  auto* holder = menu->Panel()._offerIconHolder.Get();
  ASSERT_NE(holder, nullptr);
  // Counts live icons only. A destroyed object can remain among the children until the engine
  // processes it, so those pending destruction are skipped.
  auto icons = [&] {
    std::vector<::Offers::OfferIconView*> out;
    for (int i = 0; i < holder->ChildCount(); ++i)
      if (auto* icon = holder->GetChild(i).GetGameObject().GetComponent<::Offers::OfferIconView>())
        if (!icon->GetGameObject().IsPendingDestroy()) out.push_back(icon);
    return out;
  };
  // The second round would reveal icons left from the first opening or created twice.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    menu->Open();
    ASSERT_EQ(icons().size(), 1u);
    EXPECT_TRUE(icons()[0]->GetGameObject().ActiveSelf()) << "the no-ads offer is active from the start";
    menu->Close();
    engine->Tick(0.02);
    EXPECT_TRUE(icons().empty());
    EXPECT_TRUE(offers->GetOfferIconController()->IconData().empty());
  }
}

// The developer panel opens from the settings button's long press only while cheats are on, and
// only when the developer tools name it; otherwise the long press does nothing a player can see.
TEST_F(MainMenuTest, TheSettingsLongPressOpensTheDeveloperPanelOnlyWithCheatsOn) {
  using Slot = Corvane::PanelManager::ScreenSlot<IMetaCheatPanel>;
  // The slot is shared by the whole process, so its value is kept here and put back once the test
  // has finished replacing it.
  const auto named = Slot::PanelType();
  ASSERT_TRUE(named) << "the developer tools name their panel";
  auto& settings = *menu->Panel()._settingsButton;
  auto developerPanelOpened = [&] {
    // Asks IsLoaded first because LoadPanel would load the panel just by checking on it.
    return panels->IsLoaded(*named) && panels->LoadPanel(*named)->GetPanel().State() ==
                                           Corvane::PanelManager::PanelState::OPENED;
  };
  menu->Open();
  settings.OnLongClick.Execute();
  // Calls the handler directly as well, so the cheat check is shown to hold inside it and not only
  // on the button.
  menu->OpenDebug();
  EXPECT_FALSE(developerPanelOpened()) << "cheats are off by default";
  menu->Close();

  cheats->on = true;
  Slot::SetPanelType(std::nullopt);
  menu->Open();
  settings.OnLongClick.Execute();
  EXPECT_TRUE(log.Contains("[MainMenu] No developer panel to open"));
  // Any panel named in the slot stands in for the developer panel here.
  Slot::SetPanelType(typeid(RateUsOverlayController));
  settings.OnLongClick.Execute();
  Slot::SetPanelType(named);
  EXPECT_TRUE(panels->LoadPanel<RateUsOverlayController>()->IsOpened());
  EXPECT_TRUE(menu->IsOpened()) << "over the menu";
}

TEST_F(MainMenuTest, TheTestShopGrantsFiveHundredCoinsPerRewardAndGoesBackToTheMenu) {
  auto shop = panels->LoadPanel<ShopWindowController>();
  shop->Open();
  // The starting balance is whatever the account holds, so the checks below compare against it and
  // not a fixed total.
  const int coins = account->Currency();
  auto& view = shop->Panel();
  EXPECT_EQ(view._currencyView->Type(), Currencies::CurrencyType::Coin);
  // Pressed twice, the button still listens once.
  view._testRewardButton->OnClick.Execute();
  // If each press added a listener, the single reward below would pay 1000 instead of 500.
  view._testRewardButton->OnClick.Execute();
  EXPECT_TRUE(ads.rewarded.shows.empty()) << "it shows no ad itself";
  // The ad is shown under another placement, yet the coins arrive: the shop listens to the shared
  // rewarded format, not to an ad of its own.
  ads.rewarded.ShowAds("Elsewhere", false);
  ads.rewarded.Reward();
  EXPECT_EQ(account->Currency(), coins + 500);
  view._backButton->OnClick.Execute();
  EXPECT_FALSE(shop->IsOpened());
  // The menu was not opened earlier in this test, so it is the back button that opens it.
  EXPECT_TRUE(menu->IsOpened());
  ads.rewarded.ShowAds("Elsewhere", false);
  ads.rewarded.Reward();
  EXPECT_EQ(account->Currency(), coins + 500) << "closed, it listens no more";
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
