/*
 * Checks the offer icons from visibility rules down to single widgets. The fixture supplies
 * offers, a controllable clock and a captured log, while icons and timers are assembled in code.
 * Visibility is read from the controller's data rather than from views, and the timer tests move
 * the clock by hand and then run a frame to see the text change.
 */
#include <gtest/gtest.h>

#include "meta/offers/testing/offers_fixture.h"
#include "platform/engine/time.h"

namespace Offers::testing {
namespace {

// Icon views built in code (no templates): one view per icon data, under the shower.
class OfferIconsTest : public OffersTest {
 protected:
  // The counter starts at 10 so that the suffix has two digits and the last group of the id keeps
  // its twelve characters while each icon gets a different one. Icons ask to be shown by default,
  // which also makes their offers start Active.
  std::shared_ptr<OfferIconDataBaseSO> Icon(const std::string& name, bool composite = false) {
    std::shared_ptr<OfferIconDataBaseSO> icon;
    if (composite) icon = MakeAsset<OfferIconDataCompositeSO>("00000000-0000-4000-8000-0000000002" + std::to_string(10 + icons_++), name);
    else icon = MakeAsset<OfferIconDataDefaultSO>("00000000-0000-4000-8000-0000000002" + std::to_string(10 + icons_++), name);
    icon->_needIconShow = true;
    return icon;
  }

  // The text sits on the timer's own object and is kept in `text`, so a test can read what the
  // default writer produced.
  OfferTimer& MakeTimer() {
    auto& object = platform::GameObject::Create("Timer");
    auto& timer = object.AddComponent<OfferTimer>();
    text = &object.AddComponent<platform::ui::Text>();
    timer._timerText = text;
    timer._description = "Ends in";
    return timer;
  }

  platform::ui::Text* text = nullptr;

 private:
  int icons_ = 0;
};

TEST_F(OfferIconsTest, CompositeIconHidesItsSubIconsWhileItsOfferIsActive) {
  auto plain = Icon("Plain");
  auto pack = Icon("Pack", true);
  std::static_pointer_cast<OfferIconDataCompositeSO>(pack)->_subIcons.emplace_back(plain);
  auto idle = Icon("Idle");
  // With no icon to show, this offer is not activated at start and stays Inactive, giving the test
  // an invisible entry.
  idle->_needIconShow = false;
  AddOffer(SKU::NoAds)._iconData = platform::AssetRef<OfferIconDataBaseSO>(plain);
  AddOffer(SKU::MemePack)._iconData = platform::AssetRef<OfferIconDataBaseSO>(pack);
  AddOffer(SKU::NovaSkin)._iconData = platform::AssetRef<OfferIconDataBaseSO>(idle);
  StartSystem();
  OfferIconController& icons = *controller->GetOfferIconController();
  // The list repeats NoAds and ends with an SKU that has no offer. Five requests minus the unknown
  // one leave four entries.
  icons.CreateIcons({SKU::NoAds, SKU::MemePack, SKU::NovaSkin, SKU::NoAds, SKU::GraySkin}, nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[OfferIconController] Offer with SKU GraySkin not found."));
  auto visible = [&] {
    std::vector<bool> out;
    for (const auto& icon : icons.IconData()) out.push_back(icon->IsVisible);
    return out;
  };
  ASSERT_EQ(icons.IconData().size(), 4u);
  // Plain is suspended by the pack, the idle offer is inactive; the second Plain keeps its start.
  EXPECT_EQ(visible(), (std::vector<bool>{false, true, false, true}));
  // Taking the pack ends its Active state, so it hides and the first Plain is released. No
  // explicit refresh is made here: the purchase itself must lead to the recalculation.
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::MemePack));
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false, true}));
  icons.RemoveIcons();
  EXPECT_TRUE(icons.IconData().empty());
}

TEST(OfferInitTest, IconControllerRefusesMissingArguments) {
  platform::Engine engine;
  auto& object = platform::GameObject::Create("Icons");
  auto& icons = object.AddComponent<OfferIconController>();
  auto& bus = object.AddComponent<EventBus>();
  OfferList offers;
  struct Shower final : IOfferPanelShower {
    void ShowOffer(OfferReactiveImpl&, const std::string&) override {}
  } shower;
  struct Case {
    EventBus* bus;
    const OfferList* offers;
    IOfferPanelShower* shower;
    const char* named;
  };
  // Each case leaves out exactly one argument, so the name in the exception can come only from
  // that check.
  for (const Case& c : {Case{nullptr, &offers, &shower, "eventBus"}, Case{&bus, nullptr, &shower, "offers"},
                        Case{&bus, &offers, nullptr, "panelShower"}}) {
    try {
      icons.Init(c.bus, c.offers, c.shower);
      // Reached only when Init accepted the missing argument; the name tells which case failed.
      ADD_FAILURE() << c.named;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.named);
    }
  }
}

TEST_F(OfferIconsTest, CountdownReadsTheClockEveryFrame) {
  auto& timer = MakeTimer();
  Frames(1);
  // One hundred hours proves that the hour field runs past 24 and may take three digits.
  timer.StartTimer(clock_->LocalNow().AddHours(100));
  Frames(1);
  EXPECT_EQ(text->GetText(), "Ends in 100:00:00");
  // Paused game, or a long time in the background: the time left still follows the clock.
  platform::Time::SetTimeScale(0);
  // 3723 seconds are 1:02:03, and 100:00:00 less that is 98:57:57. The time scale is zero during
  // this frame, so a countdown fed by scaled game time would not move.
  clock_->AdvanceSeconds(3723);
  Frames(1);
  platform::Time::SetTimeScale(1);
  EXPECT_EQ(text->GetText(), "Ends in 98:57:57");
  // A restart replaces the running countdown instead of adding a second writer.
  std::vector<std::string> writes;
  // The first start already installed the default writer, so this replaces it for the starts that
  // follow.
  timer.UpdateText = [&](const std::string& t) { writes.push_back(t); };
  timer.StartTimer(clock_->LocalNow().AddSeconds(5));
  timer.StartTimer(clock_->LocalNow().AddSeconds(5));
  // Starting writes text as well, so those entries are dropped. One frame must then add exactly
  // one line; a surviving first countdown would add a second.
  writes.clear();
  Frames(1);
  EXPECT_EQ(writes, (std::vector<std::string>{"Ends in 00:00:05"}));
  // An end time in the past switches the timer off at once.
  timer.StartTimer(clock_->LocalNow().AddSeconds(-1));
  // No frame runs in between, so the end check has to happen within StartTimer itself.
  EXPECT_FALSE(timer.GetGameObject().ActiveSelf());
}

TEST_F(OfferIconsTest, BadgeAndDiscountLabel) {
  auto& root = platform::GameObject::Create("Badge");
  auto& badge = root.AddComponent<InfoIndicator>();
  auto& container = platform::GameObject::Create("Container", &root.GetTransform());
  auto& foreground = platform::GameObject::Create("Foreground", &root.GetTransform());
  auto& iconObject = platform::GameObject::Create("Icon", &root.GetTransform());
  auto& count = platform::GameObject::Create("Count", &root.GetTransform()).AddComponent<platform::ui::Text>();
  badge._container = &container;
  badge._foreground = &foreground;
  badge._iconObject = &iconObject;
  badge._countText = &count;
  // One row per badge type, with the expected on or off state of the four parts. All rows use the
  // same badge, so each also proves that the parts of the previous type are switched off.
  struct Case {
    InfoIndicatorType type;
    bool container, foreground, icon, count;
  };
  for (const Case& c : {Case{InfoIndicatorType::Count, true, false, false, true},
                        Case{InfoIndicatorType::Icon, true, false, true, false},
                        Case{InfoIndicatorType::Foreground, false, true, false, false}}) {
    badge.Show(c.type, InfoIndicatorScale::Small35px);
    EXPECT_EQ(container.ActiveSelf(), c.container);
    EXPECT_EQ(foreground.ActiveSelf(), c.foreground);
    EXPECT_EQ(iconObject.ActiveSelf(), c.icon);
    EXPECT_EQ(count.GetGameObject().ActiveSelf(), c.count);
  }
  // The last valid scale is 2, so 3 is the first value outside the enumeration.
  EXPECT_THROW(badge.Show(InfoIndicatorType::Icon, static_cast<InfoIndicatorScale>(3)), std::out_of_range);
  // The badge is still in Foreground mode with its count object off, which shows that the text can
  // be set before it is displayed.
  badge.SetCount(7);
  EXPECT_EQ(count.GetText(), "7");

  auto& labelObject = platform::GameObject::Create("Discount");
  auto& label = labelObject.AddComponent<DiscountLabelView>();
  label._discountLabel = &labelObject.AddComponent<platform::ui::Text>();
  // Switched off beforehand so the next check can tell whether SetDiscount activates the object.
  labelObject.SetActive(false);
  label.SetDiscount(OfferDiscount{30, false, true});
  EXPECT_EQ(label._discountLabel->GetText(), "-30%");
  EXPECT_FALSE(labelObject.ActiveSelf()) << "the label is not switched on by this";
  labelObject.SetActive(true);
  // Only the last value differs from the earlier call, so hiding depends on that flag and not on
  // the percentage.
  label.SetDiscount(OfferDiscount{30, false, false});
  EXPECT_FALSE(labelObject.ActiveSelf());
}

}  // namespace
}  // namespace Offers::testing
