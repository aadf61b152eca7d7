/*
 * Drives the shop window as a player would: the tests press the cards and buttons, then read the
 * texts, the button states, the account balance and the recorded scene loads. The fixture sets
 * prices, builds a skin and an emotion context over a fake scene manager and gives both to the
 * loaded panel. Tests change the configs before OpenFor, because opening builds the cards from
 * them. Two tests take another path: one calls Buy on the skin context directly, and the last one
 * gets its contexts from a container.
 */
#include "ui/shop/skins_shop_window.h"

#include <gtest/gtest.h>

#include "foundation/panels/panel_manager_installer.h"
#include "platform/reactive/subject.h"
#include "ui/menu_popups/menu_popups.h"
#include "ui/testing/screens_fixture.h"

namespace Kordel::Script::UI::Controller {
namespace {

namespace rx = platform::reactive;
using Currencies::CurrencyType;
using Meta::RewardSystem::RewardSourceType;

// Records scene requests instead of loading anything. The suffix keeps the transition flag
// visible: LoadScene("Forest", true) is stored as "Forest with transition".
class FakeScenes final : public KV::SomeProject::Infrastructure::SceneManager::ISceneManager {
 public:
  std::vector<std::string> loads;
  void LoadScene(const std::string& sceneName, bool withTransition) override {
    loads.push_back(sceneName + (withTransition ? " with transition" : ""));
  }
  rx::Observable<rx::Unit> ObserveSceneLoad(const std::string&, bool) override { return {}; }
};

// The shipped shop window over the test account: Ninja (worn, owned), Pirate 300 coins,
// Robot 500 coins; the emotions Wave (200 coins) and Spin (only in a map).
class ShopTest : public UI::testing::ScreensTest {
 protected:
  ShopTest() {
    // Index 1 is Pirate and index 2 is Robot; the tests expect these numbers back as cost texts.
    skinsConfig->_skins[1]->_price = 300;
    skinsConfig->_skins[2]->_price = 500;
    wave->Cost = 200;
    spin->IsPurchasable = false;
    spin->Source = RewardSourceType::Scene;
    spin->MapSceneName = "Forest";
    // The account and the skin manager are both set to Ninja, so that they agree on the worn skin
    // when the shop opens.
    account->SetCurrentCharacterSkinId(std::string(NinjaId));
    skins->SetCurrentSkin(NinjaId, false);
    BuildScope();
    // The last service stays null. The cash row of the routing test counts on that when it expects
    // nothing to be granted.
    Meta::Shop::ShopServices services{account.get(), currencies.get(), &scenes, nullptr};
    skinContext = std::make_unique<Meta::Shop::SkinShopContext>(*skins, services);
    emotionContext = std::make_unique<Meta::Shop::EmotionShopContext>(services);
    dances = std::make_shared<Core::Emotions::DanceAnimationConfig>();
    dances->EmotionsData = {platform::AssetRef<Core::Emotions::EmotionDataConfig>(wave),
                            platform::AssetRef<Core::Emotions::EmotionDataConfig>(spin)};
    emotionContext->SetCharacterSkinViewer(nullptr);
    shop = panels->LoadPanel<SkinsShopWindowController>();
    // Passes raw pointers, so a test that rebuilds a context has to call SetContexts again.
    shop->SetContexts({skinContext.get(), emotionContext.get()});
  }

  View::SkinsShopWindow& View() { return shop->Panel(); }
  // Card ids in list order.
  std::vector<std::string> Order() {
    std::vector<std::string> ids;
    for (const auto& card : View()._shopViewer->GetViewItems()) ids.push_back(card->Id());
    return ids;
  }
  // The card has to be listed: the result of CardOf is used without a check.
  void Select(const std::string& id) { shop->CardOf(id)->_selectSkin->onClick.Invoke(); }
  void Buy() { View()._buyButton->_button->onClick.Invoke(); }
  // Tells whether the button is shown, not whether it can be pressed; EquipEnabled asks the second
  // question.
  bool BuyShown() { return View()._buyButton->GetGameObject().ActiveSelf(); }
  bool EquipEnabled() { return View()._equipButton->_button->interactable; }
  std::string CostText() { return View()._costText->GetText(); }
  // The green channel is enough to tell: white text has it at full, pure red has none.
  bool CostRed() { return View()._costText->color.g == 0; }

  // Members are destroyed in reverse order, so the fixture drops its shop first, then the
  // contexts, and last the scene manager whose address they were given.
  FakeScenes scenes;
  std::unique_ptr<Meta::Shop::SkinShopContext> skinContext;
  std::unique_ptr<Meta::Shop::EmotionShopContext> emotionContext;
  std::shared_ptr<Core::Emotions::DanceAnimationConfig> dances;
  std::shared_ptr<SkinsShopWindowController> shop;
};

TEST_F(ShopTest, ListsWhatIsForSaleOrShownAndSelectsTheWornSkin) {
  // Robot: purchasable, locked, no price: not for sale yet. Pirate: the same but not purchasable.
  skinsConfig->_skins[2]->_price = 0;
  skinsConfig->_skins[1]->_price = 0;
  skinsConfig->_skins[1]->_isPurchasable = false;
  skinsConfig->_skins[1]->_skinSource = RewardSourceType::Scene;
  shop->OpenFor<Meta::Shop::SkinShopContext>();
  EXPECT_EQ(View()._title->GetText(), "Skins");
  // Robot drops out, while Pirate, which cannot be bought either, keeps its card because that card
  // leads to its map.
  EXPECT_EQ(Order(), (std::vector<std::string>{NinjaId, PirateId}));
  ASSERT_NE(shop->SelectedItem(), nullptr);
  EXPECT_EQ(shop->SelectedItem()->Id(), NinjaId);
  // Ninja is owned and worn already, so there is nothing to buy and nothing to equip.
  EXPECT_FALSE(BuyShown());
  EXPECT_FALSE(EquipEnabled());

  Select(PirateId);
  // For a map skin the buy button is the way to the map, so it stays visible while the price gives
  // way to a text and the currency icon goes.
  EXPECT_TRUE(BuyShown());
  EXPECT_EQ(CostText(), "GET IT HERE");
  EXPECT_FALSE(View()._currencyIcon->GetGameObject().ActiveSelf());
}

TEST_F(ShopTest, BuyingForCoinsUnlocksTheCardAtOnceAndTooFewCoinsBuyNothing) {
  // Lies between the two prices: 400 is too little for Robot at 500, and leaves 100 after Pirate
  // at 300.
  account->Data.Currency = 400;
  shop->OpenFor<Meta::Shop::SkinShopContext>();
  Select(RobotId);
  EXPECT_EQ(CostText(), "500");
  EXPECT_TRUE(CostRed());
  Buy();
  // A refused purchase must neither charge nor unlock, hence both checks.
  EXPECT_EQ(account->Currency(), 400);
  EXPECT_FALSE(skins->FindSkin(RobotId)->IsUnlocked());

  Select(PirateId);
  EXPECT_EQ(CostText(), "300");
  EXPECT_FALSE(CostRed());
  EXPECT_FALSE(EquipEnabled());
  Buy();
  EXPECT_EQ(account->Currency(), 100);
  EXPECT_TRUE(account->GetSkin(PirateId) != nullptr);
  // The window was not reopened in between, so the card and both buttons have to follow the
  // purchase by themselves.
  EXPECT_TRUE(shop->CardOf(PirateId)->IsOpen());
  EXPECT_FALSE(BuyShown());
  EXPECT_TRUE(EquipEnabled());
  // Owned cards first: Pirate moved up beside Ninja.
  EXPECT_EQ(Order()[1], PirateId);
  // The whole line is compared, so this pins the event, the skin name and the place of purchase
  // together.
  EXPECT_TRUE(analytics.lines.end() !=
              std::find(analytics.lines.begin(), analytics.lines.end(), "open_skin Pirate Buy in shop"));

  // Buying does not equip: the new skin is worn after this separate press, and then the equip
  // button goes dead again.
  View()._equipButton->_button->onClick.Invoke();
  EXPECT_EQ(skins->CurrentSkin()->Id(), PirateId);
  EXPECT_FALSE(EquipEnabled());
}

// Rewrites Pirate's config for each row and calls Buy on the context without the window, so that
// just the choice of route is tested.
TEST_F(ShopTest, BuyRoutesBySourceCurrencyAndOffer) {
  struct Case {
    const char* name;
    RewardSourceType source;
    CurrencyType currency;
    int sku;
    bool purchasable;
    int coinsLeft;
    std::vector<std::string> loads;
    bool unlocked;
  };
  // The coins row has to stay last. It unlocks Pirate, and the loop resets the balance and the
  // loads but not the owned skins, so a row after it would start with the skin already owned. Its
  // 700 is 1000 less the price of 300.
  const std::vector<Case> cases = {
      {"scene", RewardSourceType::Scene, CurrencyType::Coin, -1, false, 1000, {"Forest with transition"}, false},
      // Real money without a store: nothing granted.
      {"cash offer", RewardSourceType::None, CurrencyType::Cash, 2, true, 1000, {}, false},
      {"chest", RewardSourceType::Chest, CurrencyType::Coin, -1, false, 1000, {}, false},
      {"coins", RewardSourceType::None, CurrencyType::Coin, -1, true, 700, {}, true},
  };
  for (const auto& c : cases) {
    auto& pirate = *skinsConfig->_skins[1];
    pirate._skinSource = c.source;
    pirate._currencyType = c.currency;
    pirate._sku = c.sku;
    pirate._isPurchasable = c.purchasable;
    // Every row gets a map, also those that should not use it, so a wrong turn to the scene route
    // would show up in loads.
    auto map = std::make_shared<Meta::MapViewDataConfig>();
    map->_sceneName = "Forest";
    pirate._mapViewDataConfig = platform::AssetRef<Meta::MapViewDataConfig>(map);
    account->Data.Currency = 1000;
    // Without this the load of the scene row would still be there when the later rows expect none.
    scenes.loads.clear();
    skinContext->Buy(*skins->FindSkin(PirateId));
    EXPECT_EQ(account->Currency(), c.coinsLeft) << c.name;
    EXPECT_EQ(scenes.loads, c.loads) << c.name;
    EXPECT_EQ(account->GetSkin(PirateId) != nullptr, c.unlocked) << c.name;
  }
}

TEST_F(ShopTest, SelectingTheSelectedCardAgainDoesNotPreviewAgain) {
  shop->OpenFor<Meta::Shop::SkinShopContext>();
  int previews = 0;
  // Subscribed after opening, so that a preview made by the opening itself is not counted.
  auto sub = skins->OnSkinChanged().Subscribe([&](const Meta::CharacterSkin*) { ++previews; });
  Select(PirateId);
  Select(PirateId);
  EXPECT_EQ(previews, 1);
}

TEST_F(ShopTest, CloseShowsTheWornSkinAgainAndTheBackButtonReopensTheBackWindow) {
  shop->OpenFor<Meta::Shop::SkinShopContext>();
  Select(RobotId);
  // Recording starts after Robot was selected, so the single "Ninja" expected below can come from
  // the close alone.
  std::vector<std::string> shown;
  auto sub = skins->OnSkinChanged().Subscribe([&](const Meta::CharacterSkin* skin) { shown.push_back(skin->Name()); });
  std::vector<std::type_index> backs;
  auto back = shop->OnBack().Subscribe([&](std::type_index type) { backs.push_back(type); });
  shop->SetBackWindowType(typeid(ComingSoonMapOverlayController));
  View()._closeButton->OnClick.Execute();
  EXPECT_FALSE(shop->IsOpened());
  EXPECT_EQ(shown, (std::vector<std::string>{"Ninja"}));
  EXPECT_EQ(backs, (std::vector<std::type_index>{typeid(ComingSoonMapOverlayController)}));
  EXPECT_TRUE(View()._shopViewer->GetViewItems().empty());
  EXPECT_EQ(shop->SelectedItem(), nullptr);
  // The OnBack event does not prove that the window opened, so the panel's own state is checked as
  // well.
  EXPECT_TRUE(panels->LoadPanel<ComingSoonMapOverlayController>()
                  ->GetPanel()
                  .State() == Corvane::PanelManager::PanelState::OPENED);
}

TEST_F(ShopTest, EmotionsBuyForCoinsAndAMapEmotionSendsThePlayerThere) {
  // Enough for Wave at 200, with 50 left over.
  account->Data.Currency = 250;
  // This destroys the context that the shop was given in the fixture, which is why SetContexts
  // follows before anything is opened.
  emotionContext = std::make_unique<Meta::Shop::EmotionShopContext>(
      Meta::Shop::ShopServices{account.get(), currencies.get(), &scenes, nullptr});
  shop->SetContexts({skinContext.get(), emotionContext.get()});
  // Items come from the viewer's dances; a viewer-less shop is built from the same list here.
  auto& viewerObject = platform::GameObject::Create("Viewer");
  auto& viewer = viewerObject.AddComponent<Meta::MenuCharacterSkinViewer>();
  viewer._danceAnimationConfig = platform::AssetRef<Core::Emotions::DanceAnimationConfig>(dances);
  shop->SetMenuCharacterSkinViewer(&viewer);
  shop->OpenFor<Meta::Shop::EmotionShopContext>();
  EXPECT_EQ(View()._title->GetText(), "Emotions");
  ASSERT_NE(shop->CardOf(WaveId), nullptr);
  Select(WaveId);
  Buy();
  EXPECT_EQ(account->Currency(), 50);
  EXPECT_TRUE(account->CheckEmotionCollected(WaveId));
  EXPECT_TRUE(shop->CardOf(WaveId)->IsOpen());
  EXPECT_TRUE(EquipEnabled());

  Select(SpinId);
  EXPECT_EQ(CostText(), "GET IT HERE");
  // Spin cannot be purchased, so the same button loads its MapSceneName instead of charging coins.
  Buy();
  EXPECT_EQ(scenes.loads, (std::vector<std::string>{"Forest with transition"}));
}

TEST_F(ShopTest, AnEmotionSoldOnlyInAnOfferHasNoLiveBuyButton) {
  // Replaces the map source set by the fixture. The dances list refers to this same config, so it
  // need not be rebuilt.
  spin->Source = RewardSourceType::Offer;
  auto& viewerObject = platform::GameObject::Create("Viewer");
  auto& viewer = viewerObject.AddComponent<Meta::MenuCharacterSkinViewer>();
  viewer._danceAnimationConfig = platform::AssetRef<Core::Emotions::DanceAnimationConfig>(dances);
  shop->SetMenuCharacterSkinViewer(&viewer);
  shop->OpenFor<Meta::Shop::EmotionShopContext>();
  Select(SpinId);
  EXPECT_EQ(CostText(), "Open bundle");
  // The text tells the player where the emotion is sold, but unlike a map item it offers no route
  // from here.
  EXPECT_FALSE(View()._buyButton->_button->interactable);
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller

namespace Kordel::Script::UI::Controller {
namespace {

// Resolves the shop from a container, without SetContexts, to show that the installer's bindings
// are enough for both OpenFor types.
TEST_F(ShopTest, TheInstallerGivesTheShopBothContexts) {
  auto& installerObject = platform::GameObject::Create("ShopContexts");
  auto& contexts = installerObject.AddComponent<Meta::Shop::ShopContextInstaller>();
  contexts._danceAnimationConfig = platform::AssetRef<Core::Emotions::DanceAnimationConfig>(dances);
  auto& panelsObject = platform::GameObject::Create("Panels");
  auto& panelsInstaller = panelsObject.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
  auto game = platform::di::LifetimeScope::CreateRoot("Game", [&](platform::di::ContainerBuilder& builder) {
    builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
    builder.RegisterInstance(account).AsSelf();
    builder.RegisterInstance(*currencies).As<Currencies::ICurrencyProvider>();
    builder.RegisterComponent(*skins);
    contexts.InstallBindings(builder);
    panelsInstaller.InstallBindings(builder);
  });
  auto gameShop = game->Resolve<Corvane::PanelManager::IPanelManager>().LoadPanel<SkinsShopWindowController>();
  gameShop->OpenFor<Meta::Shop::EmotionShopContext>();
  ASSERT_NE(gameShop->Context(), nullptr);
  EXPECT_EQ(gameShop->Context()->Title(), "Emotions");
  // No viewer in the scene: the emotions come from the installer's list.
  EXPECT_NE(gameShop->CardOf(WaveId), nullptr);
  // One controller serves both shops, so it is closed before it is opened on the other context.
  gameShop->Close();
  gameShop->OpenFor<Meta::Shop::SkinShopContext>();
  EXPECT_EQ(gameShop->Context()->Title(), "Skins");
  EXPECT_NE(gameShop->CardOf(PirateId), nullptr);
  gameShop->Close();
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
