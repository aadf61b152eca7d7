/*
 * Pins the behaviour of the account and the currencies that the meta layer builds on: starting
 * state, ticket limits, when a grant is stored and how amounts are signed. Each test changes the
 * state through the fixture's account or currencies, then compares the values, the change events
 * and the analytics lines. Calling LoadAccount halfway shows which changes had been saved, since
 * later checks read the loaded state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/runtime/runtime_constants.h"
#include "meta/testing/meta_test_fixture.h"
#include "platform/core/clock.h"

// What the meta layer relies on of the account and the currencies, checked where it uses them.
namespace Kordel::Script::Meta {
namespace {

class FoundationContractTest : public testing::MetaTest {
 protected:
  // Time stands at this fixed moment, so the refill wait can be compared with a constant.
  platform::ScopedFakeClock clock{platform::DateTime(2026, 3, 1, 9, 0, 0, platform::DateTimeKind::Utc)};
};

TEST_F(FoundationContractTest, ANewAccountHoldsOneTicketAndTheDefaultEmotion) {
  EXPECT_EQ(account->Tickets(), 1);
  EXPECT_TRUE(account->CheckEmotionCollected("ab81136d-a3ad-424d-8c2f-ca0c844777d7"));
  EXPECT_EQ(account->CurrentEmotion(), "ab81136d-a3ad-424d-8c2f-ca0c844777d7");
  // A missing skin id and an empty one both pass, as value_or turns the first into the second.
  EXPECT_FALSE(account->CurrentCharacterSkinId().value_or("").size());
}

// Removing 3 from a stock of 1 stops at 0 and still counts as one change. The refill by time stops
// at the natural maximum, whatever amount is asked for.
TEST_F(FoundationContractTest, TicketsNeverGoBelowZeroAndSaveAtOnce) {
  int changed = 0;
  auto subscription = account->OnChallengeTicketsChanged.Subscribe([&](auto) { ++changed; });
  account->AddChallengeTickets(-3, "FortuneWheel");
  EXPECT_EQ(account->Tickets(), 0);
  EXPECT_EQ(changed, 1);
  // Spending the last ticket starts the refill wait.
  const double wait = (account->TimeWhenTicketsShouldBeAdded().ToUniversalTime() -
                       platform::Clock::Current().UtcNow()).TotalSeconds();
  // The refill moment is converted to UTC before the subtraction, because the clock's UtcNow is
  // its other operand. One second of tolerance absorbs rounding.
  EXPECT_NEAR(wait, RuntimeConstants::TicketChallenges::TicketRestorationTimeInSeconds, 1.0);
  account->AddChallengeTicketsByTime(5, platform::Clock::Current().LocalNow());
  EXPECT_EQ(account->Tickets(), RuntimeConstants::TicketChallenges::MaxNaturalNumberOfTickets);
  // The stock is already full, so this call raises no event and adds no analytics line; the count
  // of changes stays at 2.
  account->AddChallengeTicketsByTime(5, platform::Clock::Current().LocalNow());
  EXPECT_EQ(changed, 2);
  LoadAccount();
  EXPECT_EQ(account->Tickets(), 1);
  // Analytics carry the requested amounts, not the applied ones: -3 is reported although only one
  // ticket was there to take.
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"add_ticket FortuneWheel -3", "add_ticket time 5"}));
}

// Each repeated grant below must be silent: the second OpenSkin and OpenEmotion add neither an
// event nor an analytics line. The events share one vector, so their order across the four kinds
// is checked too.
TEST_F(FoundationContractTest, GrantsOfTheAccountWaitForTheNextSave) {
  std::vector<std::string> events;
  auto a = account->OnCharacterSkinUnlocked.Subscribe([&](const std::string& id) { events.push_back("skin " + id); });
  auto b = account->OnEmotionUnlocked.Subscribe([&](const std::string& id) { events.push_back("emotion " + id); });
  auto c = account->OnMapUnlocked.Subscribe([&](const std::string& map) { events.push_back("map " + map); });
  auto d = account->OnAdsStatusChanged.Subscribe([&](Data::AdsStatus) { events.push_back("ads"); });
  account->OpenSkin(PirateId);
  account->OpenSkin(PirateId);
  account->OpenEmotion(WaveId, "League", "Wave");
  account->OpenEmotion(WaveId, "League", "Wave");
  account->UnlockMap("Beach");
  account->SetAdsStatus(Data::AdsStatus::NoAds);
  EXPECT_EQ(events, (std::vector<std::string>{"skin " + std::string(PirateId), "emotion " + std::string(WaveId),
                                              "map Beach", "ads"}));
  EXPECT_EQ(analytics.lines, (std::vector<std::string>{"open_emotion Wave League"}));
  // No save happened after the grants, so loading brings back an account without the skin, the
  // emotion and the map.
  LoadAccount();
  EXPECT_EQ(account->GetSkin(PirateId), nullptr);
  EXPECT_FALSE(account->CheckEmotionCollected(WaveId));
  EXPECT_FALSE(account->GetAscendoLocationData("Beach").IsUnlocked);
}

TEST_F(FoundationContractTest, CurrenciesHoldCoinsAndStarsOnly) {
  auto& coins = currencies->GetCurrency(Currencies::CurrencyType::Coin);
  // A change of zero is dropped before analytics, which is why the lines are still empty here.
  coins.ChangeCurrency(0, "none", "Meta", "CurrencyReward", true);
  EXPECT_TRUE(analytics.lines.empty());
  coins.ChangeCurrency(40, "shop", "Meta", "CurrencyReward", true);
  // The amount to remove is passed as a negative number. The balance goes 0 + 40 - 25 = 15, and
  // the refused call after it leaves that unchanged.
  EXPECT_TRUE(coins.TryRemoveCurrency(-25, "shop", "Meta", "Skin", true));
  EXPECT_FALSE(coins.TryRemoveCurrency(100, "shop", "Meta", "Skin", true));
  EXPECT_EQ(coins.Amount(), 15);
  try {
    currencies->GetCurrency(Currencies::CurrencyType::Cash);
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    // The try block is used because the message text is checked as well as the type.
    ADD_FAILURE() << "cash is no spendable currency";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Currency of type Cash not found.");
  }
  // A collected reward is identified by its milestone's points, so 25 is known and 30 is not.
  account->AddCollectedReward(25);
  EXPECT_TRUE(account->CheckCollectedRewardCollected(25));
  EXPECT_FALSE(account->CheckCollectedRewardCollected(30));
}

}  // namespace
}  // namespace Kordel::Script::Meta
