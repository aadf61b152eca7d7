/*
 * Checks the skin popup together with the fixture's account, currencies, skins and HUD, selling
 * one skin for 300 coins. Each test sets the balance in the account data before it opens the
 * popup, since the balance is read on opening. A change while the popup is open goes through the
 * currency instead, so that its listeners hear of it. The results are read from the widgets, the
 * account and the analytics lines.
 */
#include "ui/offers/offer_skin_soft_value_overlay.h"

#include <gtest/gtest.h>

#include "ui/hud/game_window_ascendo.h"
#include "ui/views/currency_view.h"
#include "ui/testing/screens_fixture.h"
#include "ui/widgets/small_widgets.h"

namespace Kordel::Script::UI::Controller {
namespace {

using Currencies::CurrencyType;

// The shipped popup selling the test account's Pirate skin (Ninja worn and owned) for coins.
class SoftValuePopupTest : public UI::testing::ScreensTest {
 protected:
  // The price, the currency and the worn skin are set before the scope is built, so whatever the
  // scope creates starts from them.
  SoftValuePopupTest() {
    pirate()._price = 300;
    pirate()._currencyType = CurrencyType::Coin;
    pirate()._skinType = Meta::SkinType::Epic;
    account->SetCurrentCharacterSkinId(std::string(NinjaId));
    BuildScope();
  }
  // A reference into the shared skin config, so a change made through it is seen by the popup as
  // well.
  Meta::CharacterSkinAssetData& pirate() { return *skinsConfig->_skins[1].Get(); }
  std::shared_ptr<OfferSkinSoftValueOverlayController> Load() {
    return panels->LoadPanel<OfferSkinSoftValueOverlayController>();
  }
  bool Opened(OfferSkinSoftValueOverlayController& popup) {
    return popup.GetPanel().State() == Corvane::PanelManager::PanelState::OPENED;
  }
  // Writes the stored number directly and does not go through the currency object.
  void SetCoins(int coins) { account->Data.Currency = coins; }
};

TEST_F(SoftValuePopupTest, TheBuyButtonAndThePriceFollowTheBalance) {
  struct Case {
    int coins;
    bool enabled;
    platform::Color price;
  };
  // The price itself, one coin less, and far more. The last case also shows that a price turned
  // red becomes white again.
  const Case cases[] = {{300, true, {1, 1, 1, 1}}, {299, false, {1, 0, 0, 1}}, {1000, true, {1, 1, 1, 1}}};
  auto popup = Load();
  auto& view = popup->Panel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    SetCoins(c.coins);
    popup->OpenWithSkin(pirate());
    ASSERT_TRUE(Opened(*popup));
    EXPECT_EQ(view.BuyButton->_button->interactable, c.enabled);
    EXPECT_EQ(view.Price->color, c.price);
    EXPECT_EQ(view.Price->GetText(), "300");
    EXPECT_EQ(view.SkinName->GetText(), "Pirate");
    EXPECT_EQ(view.SkinType->GetText(), "Epic");
    popup->Close();
  }
  // A change of balance while open is followed.
  SetCoins(299);
  popup->OpenWithSkin(pirate());
  // 299 + 1 reaches the price of 300, so the button has to come on without a new opening.
  currencies->GetCurrency(CurrencyType::Coin).ChangeCurrency(1, "test", "test", "test", false);
  EXPECT_TRUE(view.BuyButton->_button->interactable);
  EXPECT_EQ(view.Price->color, (platform::Color{1, 1, 1, 1}));
}

TEST_F(SoftValuePopupTest, BuyingSpendsThePriceWearsTheSkinAndCloses) {
  auto popup = Load();
  SetCoins(299);
  popup->OpenWithSkin(pirate());
  // Called past the disabled button, so the refusal has to come from the payment: 299 does not
  // cover 300 and no coin is taken.
  popup->Buy();
  EXPECT_TRUE(Opened(*popup)) << "too little: nothing happens";
  EXPECT_EQ(account->Currency(), 299);
  EXPECT_EQ(account->GetSkin(PirateId), nullptr);
  popup->Close();

  // 500 - 300 leaves the 200 checked below.
  SetCoins(500);
  // Drops the lines written so far, so the three expected ones belong to this purchase alone.
  analytics.lines.clear();
  popup->OpenWithSkin(pirate());
  popup->Buy();
  EXPECT_FALSE(Opened(*popup));
  EXPECT_EQ(account->Currency(), 200);
  EXPECT_NE(account->GetSkin(PirateId), nullptr);
  EXPECT_EQ(skins->CurrentSkin()->Id(), PirateId);
  // Stops the test on another count, since the lines are read by index below. Their order follows
  // Buy: pay, open the skin, wear it.
  ASSERT_EQ(analytics.lines.size(), 3u);
  EXPECT_EQ(analytics.lines[0].rfind("currency Coins remove", 0), 0u) << analytics.lines[0];
  EXPECT_NE(analytics.lines[0].find("Buy skin OfferSkinSoftValue Pirate"), std::string::npos);
  EXPECT_EQ(analytics.lines[1], "open_skin Pirate Buy in OfferSkinSoftValue");
  // The new skin comes first, then the one worn before it.
  EXPECT_EQ(analytics.lines[2], "set_skin Pirate Ninja");
}

TEST_F(SoftValuePopupTest, ASkinPricedInACurrencyThatCannotBeSpentDoesNotOpenIt) {
  auto popup = Load();
  // Neither type may reach Open, and the refusal has to leave an error that names the skin.
  for (auto type : {CurrencyType::Cash, CurrencyType::None}) {
    pirate()._currencyType = type;
    popup->OpenWithSkin(pirate());
    EXPECT_FALSE(Opened(*popup));
  }
  EXPECT_TRUE(log.Contains("[OfferSkinSoftValueOverlay] Not opened for Pirate"));
}

TEST_F(SoftValuePopupTest, HighlightsSitOverTheHudCountersAndGoBackOnClose) {
  // A rectangle with its pivot at the top left: the centre is half its size away.
  auto& rect = static_cast<platform::ui::RectTransform&>(
      platform::GameObject::CreateWith<platform::ui::RectTransform>("Counter").GetTransform());
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({200, 100});
  rect.SetPosition({500, 300, 0});
  // From the pivot at (500, 300) the centre lies at (600, 250), and the shift of 10 makes it 610.
  // The size grows by the padding: 200 + 45 and 100 + 30.
  const auto [position, size] = OfferSkinSoftValueOverlayController::HighlightPlace(rect);
  EXPECT_EQ(position, (platform::Vector3{610, 250, 0}));
  EXPECT_EQ(size, (platform::Vector2{245, 130}));

  struct Case {
    bool hudHasStars;
    std::size_t highlights;
  };
  // The case with stars runs first, because the star counter erased for the second case is not put
  // back.
  for (const Case c : {Case{true, 2}, Case{false, 1}}) {
    SCOPED_TRACE(c.hudHasStars);
    auto hud = panels->LoadPanel<GameWindowAscendoController>();
    auto& counters = hud->Panel()._currencyViews;
    if (!c.hudHasStars)
      std::erase_if(counters, [](const auto& view) { return view->Type() == CurrencyType::Star; });
    // Loaded after the counters are edited, since the popup looks them up while loading.
    auto popup = Load();
    ASSERT_NE(popup->CoinsRect(), nullptr);
    EXPECT_EQ(popup->StarsRect() != nullptr, c.hudHasStars);
    // Highlights do not depend on the balance, so zero coins will do.
    SetCoins(0);
    popup->OpenWithSkin(pirate());
    ASSERT_EQ(popup->Selectors().size(), c.highlights);
    const auto expected = OfferSkinSoftValueOverlayController::HighlightPlace(*popup->CoinsRect());
    EXPECT_EQ(popup->Selectors()[0]->Position(), expected.first);
    EXPECT_EQ(popup->Selectors()[0]->SizeDelta(), expected.second);
    // Copied before the close empties the list. The object must still exist afterwards, only
    // hidden, ready for reuse.
    auto first = popup->Selectors()[0];
    popup->Close();
    EXPECT_TRUE(popup->Selectors().empty());
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    // The next case's popup reads the HUD again.
    popup->Release();
    engine->Tick(0.02);
  }
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
