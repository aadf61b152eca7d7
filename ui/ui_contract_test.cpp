// What the lower layers rely on of the screens' widgets, through the interfaces they hold.
#include <gtest/gtest.h>

#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "services/analytics/analytics_sources.h"
#include "ui/ui_types.h"
#include "ui/views/currency_view.h"
#include "ui/views/map_views.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Component {
namespace {

using namespace platform;

// Builds each widget in code with just the fields its test needs, so a field left unset here is
// one the tested behaviour can do without.
class UiContractTest : public ui::testing::UITest {
 protected:
  UiContractTest() { RegisterUiTypes(); }
  // Member initialisers run before the constructor body, so the canvas exists before the types are
  // registered. The widgets are added later, inside the tests.
  ui::RectTransform& canvas = MakeCanvas("Canvas");
};

// The click count goes 1, 1, 2, 2: counted, ignored while disabled, counted again, and ignored
// once the subscription is disposed. The sprite is checked along with the button state because
// SetEnable has to change both.
TEST_F(UiContractTest, AdsButtonStreamsClicksOnlyWhileEnabledAndLooksThePart) {
  ui::Image& image = MakeImage("Watch", canvas, {200, 80});
  auto& ads = image.GetGameObject().AddComponent<Shop::AdsButton>();
  ads._button = image.GetGameObject().AddComponent<ui::Button>();
  ads._background = image;
  ads._defaultBackground = "UI/Sprites/Button";
  ads._disableBackground = "UI/Sprites/ButtonDisabled";
  int clicks = 0;
  auto subscription = ads.OnClick().Subscribe([&](auto) { ++clicks; });

  driver.Click("Watch");
  EXPECT_EQ(clicks, 1);
  ads.SetEnable(false);
  EXPECT_FALSE(ads._button->interactable);
  EXPECT_EQ(image.sprite, "UI/Sprites/ButtonDisabled");
  driver.Click("Watch");
  EXPECT_EQ(clicks, 1) << "a disabled button takes no tap";
  ads.SetEnable(true);
  EXPECT_EQ(image.sprite, "UI/Sprites/Button");
  driver.Click("Watch");
  EXPECT_EQ(clicks, 2);
  subscription.Dispose();
  driver.Click("Watch");
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiContractTest, JumpButtonShrinksWhileHeldAndRaisesItsDownEventOnEveryPress) {
  ui::Image& image = MakeImage("Jump", canvas, {120, 120});
  auto& jump = image.GetGameObject().AddComponent<ButtonExtension::ButtonDownUpAnimation>();
  Frame();
  // Watched through the interface that the analytics side holds, so the event has to be reachable
  // without the widget's own type.
  Analytics::IButtonDownUpAnimation& watched = jump;
  int downs = 0;
  auto token = watched.OnButtonDown().Add([&] { ++downs; });
  driver.Press("Jump");
  // 0.2 s is enough for the scale to settle at 0.9 while held, and again for the way back to 1.0
  // after the release.
  engine.AdvanceSeconds(0.2);
  EXPECT_NEAR(image.GetTransform().LocalScale().x, 0.9f, 1e-3f);
  driver.Release();
  engine.AdvanceSeconds(0.2);
  EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.0f, 1e-3f);
  driver.Click("Jump");
  // One down came from the held press and one from the click, which is itself a press and a
  // release.
  EXPECT_EQ(downs, 2);
  // The analytics sender stops watching after the first press.
  watched.OnButtonDown().Remove(token);
  driver.Click("Jump");
  EXPECT_EQ(downs, 2);
}

TEST_F(UiContractTest, AbilityButtonShowsHidesTakesItsIconAndStreamsClicks) {
  auto& root = MakeNode("AbilityRoot", canvas, {200, 200}).GetGameObject();
  // The icon carries the button and is a child of the root, so hiding the root takes the button
  // away with it.
  ui::Image& icon = MakeImage("Ability", root.GetTransform(), {120, 120});
  auto& view = root.AddComponent<CharacterSkills::CharacterAbilityView>();
  view._root = root;
  view._button = icon.GetGameObject().AddComponent<ui::Button>();
  view._icon = icon;
  ICharacterAbilityView& held = view;
  int activations = 0;
  // The returned subscription is dropped on purpose of brevity, and the click further down still
  // has to arrive: letting go of the result does not unsubscribe.
  held.OnActivateClick().Subscribe([&](auto) { ++activations; });

  held.SetSkillIcon("Skills/Throw");
  EXPECT_EQ(icon.sprite, "Skills/Throw");
  held.Hide();
  EXPECT_FALSE(root.ActiveSelf());
  driver.Click("Ability");
  EXPECT_EQ(activations, 0) << "a hidden button is not there to tap";
  held.Show();
  EXPECT_TRUE(root.ActiveSelf());
  driver.Click("Ability");
  EXPECT_EQ(activations, 1);
}

// The interstitial reward moves the HUD counter's emitter to the overlay's icon and puts it back
// on the first last-coin event.
TEST_F(UiContractTest, CoinCounterLendsItsEmitterAndReportsTheLastCoinOnce) {
  int balance = 10;
  // Both lambdas hold the local balance by reference, so the getter sees a change as soon as the
  // second one has added the amount.
  Currencies::Currency coins{Currencies::CurrencyType::Coin, [&] { return balance; },
                             [&](int amount, const std::string&, const std::string&, const std::string&, bool) {
                               balance += amount;
                               return true;
                             }};
  ui::RectTransform& bar = MakeNode("CoinBar", canvas, {300, 80});
  auto& view = bar.GetGameObject().AddComponent<CurrencyView>();
  auto& amount = MakeNode("Amount", bar, {200, 80}).GetGameObject();
  amount.AddComponent<ui::Text>();
  view._currencyText = amount.AddComponent<Texts::TextWrapper>();
  auto& emitter = MakeNode("FlyIn", canvas, {10, 10}, {300, 0}).GetGameObject().AddComponent<ui::UIParticleEffect>();
  emitter.attractor = bar;
  // Four coins fly, yet the last-coin event is expected once, not once per coin.
  emitter.count = 4;
  view._particle = emitter;
  view.Init(coins, true);
  EXPECT_EQ(view.Type(), Currencies::CurrencyType::Coin);

  Services::GamePlayMonitoring::ICoinCounter& counter = view;
  Transform& lent = counter.ParticleEmitter();
  EXPECT_EQ(&lent, &emitter.GetTransform());
  // A copy of the position, taken before the emitter is moved, since the transform itself no
  // longer knows where it was.
  const Vector3 home = lent.Position();
  lent.SetPosition({100, 100, 0});
  int lastCoins = 0;
  // Take(1) ends this subscription after the first event, so the later change of 5 does not move
  // the emitter or raise lastCoins again.
  counter.LastParticleFinished().Take(1).Subscribe([&](auto) {
    ++lastCoins;
    lent.SetPosition(home);
  });
  coins.ChangeCurrency(25, "Interstitial", "Interstitial", "", true);
  // 10 + 25 = 35 is the view's value at once, while the text still reads 10 until coins arrive.
  EXPECT_EQ(view.ShownCurrency(), 35);
  EXPECT_EQ(view._currencyText->GetText(), "10") << "the number waits for the first coin";
  // Brings the coins in without waiting for their flight; the 0.2 s after it lets the text reach
  // 35.
  emitter.ForceArrivals();
  engine.AdvanceSeconds(0.2);
  EXPECT_EQ(view._currencyText->GetText(), "35");
  EXPECT_EQ(lastCoins, 1);
  EXPECT_EQ(lent.Position(), home);

  // Without an emitter the counter lends itself, and the last coin comes within the change.
  view._particle = {};
  Services::GamePlayMonitoring::ICoinCounter& bare = view;
  EXPECT_EQ(&bare.ParticleEmitter(), &view.GetTransform());
  int immediate = 0;
  bare.LastParticleFinished().Take(1).Subscribe([&](auto) { ++immediate; });
  // No time passes between this call and the check, so the event has to be raised inside
  // ChangeCurrency itself.
  coins.ChangeCurrency(5, "Interstitial", "Interstitial", "", true);
  EXPECT_EQ(immediate, 1);
}

}  // namespace
}  // namespace Kordel::Script::UI::View::Component
