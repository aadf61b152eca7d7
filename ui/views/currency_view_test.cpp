/*
 * Tests the currency counter in both modes, and the timer format, on a simulated canvas. Gains go
 * through a real Currency backed by a plain integer, so they reach the view by its own
 * subscription. Time moves only when a test advances the engine, and coins are landed by hand,
 * which lets a test look at the state between a gain and its first arrival.
 */
#include <gtest/gtest.h>

#include "platform/ui/testing/ui_fixture.h"
#include "ui/ui_types.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;
using Currencies::Currency;
using Currencies::CurrencyType;

class CurrencyViewTest : public ui::testing::UITest {
 protected:
  CurrencyViewTest() {
    RegisterUiTypes();
    ui::RectTransform& bar = MakeNode("CoinBar", canvas, {300, 80});
    // Kept inactive while the components are wired, and switched on once the references are set.
    bar.GetGameObject().SetActive(false);
    view = &bar.GetGameObject().AddComponent<CurrencyView>();
    auto& amount = MakeNode("Amount", bar, {200, 80}).GetGameObject();
    text = &amount.AddComponent<ui::Text>();
    view->_currencyText = amount.AddComponent<Texts::TextWrapper>();
    ui::Image& icon = MakeImage("Icon", bar, {60, 60});
    view->_currencyIcon = icon;
    view->_currencyIconTransform = icon.Rect();
    icons._currencyIconProviders = {{CurrencyType::Coin, "icon_coin"}};
    view->_currencyIconConfig = &icons;
    auto& plus = MakeNode("Plus", bar, {100, 40}).GetGameObject();
    label = &plus.AddComponent<ui::Text>();
    auto& add = plus.AddComponent<CurrencyViewAddAnimation>();
    view->_addAnimation = add;
    add._currencyText = *label;
    // Placed under the canvas and not the bar, so a test can hide the emitter without hiding the
    // counter.
    auto& emitterObject = MakeNode("FlyIn", canvas, {10, 10}, {-500, -300}).GetGameObject();
    emitter = &emitterObject.AddComponent<ui::UIParticleEffect>();
    emitter->attractor = icon.GetTransform();
    emitter->count = 5;
    view->_particle = *emitter;
    bar.GetGameObject().SetActive(true);
    // Subscribed once, outside Init, so the tally keeps working when a test binds the view again.
    view->LastParticleFinished().Subscribe([this](auto) { ++lastParticles; });
  }

  // A negative amount is a loss.
  void Gain(int amount) { coins.ChangeCurrency(amount, "test", "Test", "Test", false); }

  ui::RectTransform& canvas = MakeCanvas("Canvas");
  int balance = 100;
  // Stands in for the stored balance: it applies each change to the integer the getter above
  // reads, and accepts them all.
  Currency coins{CurrencyType::Coin, [this] { return balance; },
                 [this](int amount, const std::string&, const std::string&, const std::string&, bool) {
                   balance += amount;
                   return true;
                 }};
  Currencies::CurrencyIconConfig icons;
  CurrencyView* view = nullptr;
  ui::Text* text = nullptr;
  ui::Text* label = nullptr;
  ui::UIParticleEffect* emitter = nullptr;
  int lastParticles = 0;
};

TEST_F(CurrencyViewTest, MenuModeCountsUpAtOnceAndShowsTheGain) {
  view->Init(coins, false);
  EXPECT_EQ(text->GetText(), "100");
  auto* icon = view->_currencyIcon.Get();
  EXPECT_EQ(icon->sprite, "icon_coin");
  Gain(50);
  // Longer than the default 0.1 s count, so the text has reached its final number.
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "150");
  EXPECT_EQ(label->GetText(), "+50");
  EXPECT_FALSE(emitter->IsPlaying());
  EXPECT_EQ(lastParticles, 0);
}

TEST_F(CurrencyViewTest, CoreModeHoldsTheOldNumberUntilTheFirstCoinLands) {
  view->Init(coins, true);
  Gain(50);
  EXPECT_TRUE(emitter->IsPlaying());
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "100") << "no coin has landed yet";
  // Lands one coin of the five, which starts the count but does not yet report the last one.
  emitter->ForceArrivals(1);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "150");
  EXPECT_EQ(label->GetText(), "+50");
  EXPECT_EQ(lastParticles, 0);
  emitter->ForceArrivals();
  EXPECT_EQ(lastParticles, 1);

  // A second gain during a fly-in cuts it off and counts from the first gain's target.
  Gain(10);
  emitter->ForceArrivals(1);
  Gain(5);
  emitter->ForceArrivals();
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "165");
  EXPECT_EQ(lastParticles, 2) << "the cut-off fly-in never reports its last coin";
}

// The loss holds 100 until coins land, then counts to 70. The label stays empty because its
// animation is never started.
TEST_F(CurrencyViewTest, CoreModeLossWaitsForTheFlyInAndShowsNoLabel) {
  view->Init(coins, true);
  Gain(-30);
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "100");
  emitter->ForceArrivals();
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "70");
  EXPECT_EQ(label->GetText(), "");
}

TEST_F(CurrencyViewTest, AnEmitterThatCannotPlayUpdatesAtOnceAndStillReportsTheLastCoin) {
  struct Case {
    const char* name;
    bool hidden;
    int count;
  };
  // Each row breaks one condition and restores the other, so either one alone must be enough to
  // skip the fly-in.
  const Case cases[] = {{"hidden", true, 5}, {"no particles", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emitter->GetGameObject().SetActive(!c.hidden);
    emitter->count = c.count;
    lastParticles = 0;
    // Binding again per row also replaces the earlier subscription; if it stayed, a single gain
    // would report twice.
    view->Init(coins, true);
    Gain(20);
    // Checked before any time passes, since the report is raised during the gain itself.
    EXPECT_EQ(lastParticles, 1);
    engine.AdvanceSeconds(0.3);
    EXPECT_EQ(text->GetText(), std::to_string(balance));
  }
}

TEST_F(CurrencyViewTest, DisposeStopsListeningAndStopsTheFlyIn) {
  view->Init(coins, true);
  Gain(10);
  view->Dispose();
  EXPECT_FALSE(emitter->IsPlaying());
  // The balance is now 120, but the text keeps 100: the first gain was stopped before a coin
  // landed and this one is no longer heard.
  Gain(10);
  EXPECT_FALSE(emitter->IsPlaying());
  engine.AdvanceSeconds(0.3);
  EXPECT_EQ(text->GetText(), "100");
}

TEST(ChallengeTicketsTimerViewTest, WritesHoursOnlyWhenThereAreAny) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The last row shows that zero seconds are still written, while zero hours are left out.
  const Case cases[] = {{3723, "1h 2m 3s "}, {59, "0m 59s "}, {600, "10m 0s "}};
  for (const Case& c : cases)
    EXPECT_EQ(ChallengeTicketsTimerView::Format(TimeSpan::FromSeconds(c.seconds)), c.text) << c.seconds;
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
