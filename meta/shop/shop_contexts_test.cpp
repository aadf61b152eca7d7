/*
 * Drives SkinShopContext against the real offer fixture and checks where a purchase ends up. Money
 * items go through the store and are granted some frames later, coin and star items are charged to
 * the account at once, and skins from other sources are not sold for currency. Cases configure the
 * shared Pirate asset, call Buy and then read the balance, the owned skins and the offer panel.
 */
#include "meta/shop/shop_contexts.h"

#include <gtest/gtest.h>

#include "meta/offers/testing/offers_fixture.h"

namespace Kordel::Script::Meta::Shop {
namespace {

using Currencies::CurrencyType;
using Offers::SKU;
using RewardSystem::RewardSourceType;

// The skin context over the offers of the offer tests: the Pirate skin (locked) is sold in the
// PlushSkin offer.
class SkinShopOfferTest : public Offers::testing::OffersTest {
 protected:
  // The offer and its reward are set up before StartSystem, and the context comes last because it
  // takes raw pointers to the account and currencies as they are then.
  SkinShopOfferTest() {
    MakeSkinManager();
    auto& offer = AddOffer(SKU::PlushSkin);
    offer._instantActive = true;
    AddReward(offer, "PirateBundle");
    StartSystem();
    context = std::make_unique<SkinShopContext>(*skins, ShopServices{account.get(), currencies.get(), nullptr, controller});
  }
  CharacterSkinAssetData& Pirate() { return *skinsConfig->_skins[1]; }
  CharacterSkin& PirateSkin() { return *skins->FindSkin(PirateId); }

  std::unique_ptr<SkinShopContext> context;
};

TEST_F(SkinShopOfferTest, AMoneyItemIsGrantedOnlyWhenTheStorePurchaseCompletes) {
  using A = platform::sdk::StandInAnswer;
  Pirate()._currencyType = CurrencyType::Cash;
  Pirate()._sku = static_cast<int>(SKU::PlushSkin);
  EXPECT_TRUE(context->CanBuy(PirateSkin()));
  // The order matters: Cancel and Fail must leave the offer buyable for the next round, and Answer
  // has to be last because its grant stays in the list that the following round would expect
  // empty.
  for (A answer : {A::Cancel, A::Fail, A::Answer}) {
    SCOPED_TRACE(platform::sdk::StandInAnswerName(answer));
    store.Answer = answer;
    context->Buy(PirateSkin());
    EXPECT_TRUE(rewards.granted.empty()) << "nothing before the store answers";
    Frames(5);
    EXPECT_EQ(rewards.granted, answer == A::Answer ? std::vector<std::string>{"PirateBundle"}
                                                   : std::vector<std::string>{});
  }
  EXPECT_EQ(Offer(SKU::PlushSkin).State(), Offers::OfferState::Purchased);
}

TEST_F(SkinShopOfferTest, BuyRoutesBySourceAndCurrency) {
  struct Case {
    const char* name;
    RewardSourceType source;
    CurrencyType currency;
    int price, coins, stars;
    // Left afterwards; and whether the skin became owned.
    int coinsLeft, starsLeft;
    bool owned;
    const char* offerShown;
  };
  const std::vector<Case> cases = {
      {"coins", RewardSourceType::None, CurrencyType::Coin, 300, 1000, 0, 700, 0, true, ""},
      {"stars", RewardSourceType::None, CurrencyType::Star, 20, 0, 50, 0, 30, true, ""},
      {"too few coins", RewardSourceType::None, CurrencyType::Coin, 300, 299, 0, 299, 0, false, ""},
      {"another source", RewardSourceType::Chest, CurrencyType::Coin, 300, 1000, 0, 1000, 0, false, ""},
      {"offer source", RewardSourceType::Offer, CurrencyType::Coin, 300, 1000, 0, 1000, 0, false, "Buy skin Pirate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The context keeps the pointers it was given, so a new account needs a new manager and
    // context before Buy.
    NewAccount();
    MakeSkinManager();
    context = std::make_unique<SkinShopContext>(*skins, ShopServices{account.get(), currencies.get(), nullptr, controller});
    // The asset outlives the round, so the fields that vary are all written again; otherwise the
    // Chest source of one case would leak into the next.
    Pirate()._skinSource = c.source;
    Pirate()._currencyType = c.currency;
    Pirate()._price = c.price;
    Pirate()._sku = static_cast<int>(SKU::PlushSkin);
    account->Data.Currency = c.coins;
    account->Data.StarCurrency = c.stars;
    context->Buy(PirateSkin());
    EXPECT_EQ(account->Currency(), c.coinsLeft);
    EXPECT_EQ(account->StarCurrency(), c.starsLeft);
    EXPECT_EQ(account->GetSkin(PirateId) != nullptr, c.owned);
    const auto* shower = dynamic_cast<Offers::OfferPanelShower*>(controller->PanelShower());
    // The shower is dereferenced next, so a failed cast has to end the test here.
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->LastDescription().value_or(""), c.offerShown);
  }
  // An owned item is not for sale, whatever it costs.
  EXPECT_FALSE(context->CanBuy(*skins->FindSkin(NinjaId)));
}

}  // namespace
}  // namespace Kordel::Script::Meta::Shop
