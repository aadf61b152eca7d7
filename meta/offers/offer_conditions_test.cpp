/*
 * Tests how offers come to be shown: the gate that lets signals through to the bus, the conditions
 * that listen for those signals, and the triggers a player walks into. Each test calls the
 * fixture's StartSystem before it builds its own gate, condition or trigger, and moves time
 * through clock_ instead of waiting. Conditions are initialised with a bus, subscribed, and
 * watched through their own observable while signals are invoked by hand. Trigger tests add their
 * offers before StartSystem, then place a player and triggers, run a frame and read whether the
 * trigger's object is still active.
 */
#include <gtest/gtest.h>

#include "meta/offers/offer_activation_controller.h"
#include "meta/offers/offer_triggers.h"
#include "meta/offers/testing/offers_fixture.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/reactive/subject.h"

// Window controllers as the offers know them: by their short type name.
namespace Screens {
struct MainMenuWindowController {};
struct SkinsShopWindowController {};
struct QuestWindowController {};
}  // namespace Screens

namespace Offers::testing {
namespace {

using platform::LogLevel;
using Project::Scripts::EventBus::Signals::LeftMouseClickedSignal;
using Project::Scripts::EventBus::Signals::StartInterAdvSignal;
using simple_offers::Scipts::EventBus::Signal::OpenWindowSignal;

// ---- The window gate ----------------------------------------------------------------------------

TEST_F(OffersTest, WindowGatePassesOneSignalPerMinuteAndEachWindowOnce) {
  StartSystem();
  auto& gate = platform::GameObject::Create("Gate").AddComponent<OfferActivationController>();
  gate.Init(controller, bus);
  int received = 0;
  bus->Subscribe<OpenWindowSignal>([&](const OpenWindowSignal&) { ++received; });
  const OpenWindowSignal menu{typeid(Screens::MainMenuWindowController), "Open Main Menu Window"};
  const OpenWindowSignal shop{typeid(Screens::SkinsShopWindowController), "Open skins shop window"};
  // advance is added to the clock before the signal is sent, so the steps below run at 0, 30, 61,
  // 61 and 181 seconds.
  struct Step {
    double advance;
    const OpenWindowSignal* signal;
    bool passes;
  };
  const Step steps[] = {
      {0, &menu, true},    // the first passes at once
      {30, &shop, false},  // within a minute: dropped, and the shop is not recorded
      {31, &menu, false},  // the menu passed once already
      {0, &shop, true},    // a minute after the last pass
      {120, &shop, false},
  };
  for (const Step& step : steps) {
    clock_->AdvanceSeconds(step.advance);
    EXPECT_EQ(gate.SendSignal(*step.signal, step.signal->WindowType), step.passes) << step.signal->OpenWindowDescription;
  }
  // Two of the five steps pass, the menu at 0 s and the shop at 61 s. The count is taken on the
  // bus, so it also shows that a dropped signal reaches no subscriber.
  EXPECT_EQ(received, 2);
  EXPECT_TRUE(log.Contains("OfferActivationController: OpenWindowSignal Open skins shop window 30"));
  // A clock set back does not close the gate for the run.
  clock_->SetUtcNow(clock_->UtcNow().AddDays(-3));
  // Even with these 61 seconds the clock stands almost three days before the last pass, so a plain
  // elapsed-time check would come out negative and hold the gate shut. The signal is sent without
  // a window type, which keeps the once-per-window rule out of this check.
  clock_->AdvanceSeconds(61);
  EXPECT_TRUE(gate.SendSignal(LeftMouseClickedSignal{}));
}

// ---- Conditions ---------------------------------------------------------------------------------

TEST_F(OffersTest, InterstitialConditionFiresOnItsCountOnly) {
  StartSystem();
  auto asset = Condition<OpenAfterAdsOfferShowCondition>("AfterAds");
  asset->_targetAdvCount = 2;
  auto condition = asset->CreateInstance();
  condition->Init(bus);
  int fired = 0;
  auto subscription = condition->ShowConditionCheckedSubject().Subscribe([&](platform::reactive::Unit) { ++fired; });
  condition->Subscribe();
  StartInterAdvSignal ads;
  // With a target of 2, the 1 is too low and the first 2 fires; neither the repeated 2 nor the 3
  // may fire again.
  for (int count : {1, 2, 2, 3}) {
    ads.InterAdvCount = count;
    bus->Invoke(ads);
  }
  EXPECT_EQ(fired, 1);
  // Subscribed after the run's count has passed its target: it never fires.
  auto late = asset->CreateInstance();
  late->Init(bus);
  late->Subscribe();
  int lateFired = 0;
  auto lateSubscription = late->ShowConditionCheckedSubject().Subscribe([&](platform::reactive::Unit) { ++lateFired; });
  // Both counts lie above the target of 2, so a condition that fired on reaching or passing its
  // target would already fire at 4.
  for (int count : {4, 5}) {
    ads.InterAdvCount = count;
    bus->Invoke(ads);
  }
  EXPECT_EQ(lateFired, 0);
  // late has not fired and still listens on the bus, so it is detached by hand.
  late->Unsubscribe();
}

TEST_F(OffersTest, WindowConditionFiresOncePerWindowWithItsDescription) {
  StartSystem();
  auto condition = Condition<OpenAnyWindowOfferShowCondition>("AnyWindow")->CreateInstance();
  condition->Init(bus);
  std::vector<std::string> fired;
  // The description is read inside the callback, so the condition has to store it before it
  // notifies; storing it afterwards would yield the text of the window before.
  auto subscription = condition->ShowConditionCheckedSubject().Subscribe(
      [&](platform::reactive::Unit) { fired.push_back(condition->OfferShowDescription()); });
  condition->Subscribe();
  // The quest window does not fire, the menu fires on its first opening but not on its second, and
  // the shop then fires in its own right.
  for (const auto& signal : {OpenWindowSignal{typeid(Screens::QuestWindowController), "quests"},
                             OpenWindowSignal{typeid(Screens::MainMenuWindowController), "Open Main Menu Window"},
                             OpenWindowSignal{typeid(Screens::MainMenuWindowController), "again"},
                             OpenWindowSignal{typeid(Screens::SkinsShopWindowController), "Open skins shop window"}})
    bus->Invoke(signal);
  EXPECT_EQ(fired, (std::vector<std::string>{"Open Main Menu Window", "Open skins shop window"}));
  // Once a window has fired, a new description does not make it count as a new window.
  bus->Invoke(OpenWindowSignal{typeid(Screens::SkinsShopWindowController), "late"});
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(OffersTest, LeftClickChecksTheConditionOnceAndMouseConditionsLeaveAnEmptyBusAlone) {
  StartSystem();
  auto condition = Condition<LeftMouseClickedCondition>("Left")->CreateInstance();
  condition->Init(bus);
  std::vector<bool> met;
  auto subscription = condition->ConditionMet().Subscribe([&](bool value) { met.push_back(value); });
  condition->Subscribe();
  // Two clicks yield a single true: met holds the false from before the condition was met, then
  // the true, and no third entry.
  bus->Invoke(LeftMouseClickedSignal{});
  bus->Invoke(LeftMouseClickedSignal{});
  EXPECT_EQ(met, (std::vector<bool>{false, true}));
  EXPECT_TRUE(condition->IsChecked());

  // None of the three conditions has subscribed to this bus, so Unsubscribe has nothing to remove
  // and must take that quietly.
  auto& other = platform::GameObject::Create("OtherBus").AddComponent<EventBus>();
  for (const auto& asset : std::vector<std::shared_ptr<OfferConditionBase>>{
           Condition<LeftMouseClickedCondition>("L"), Condition<RightMouseClickedShow>("R"),
           Condition<MouseWheelClickedShow>("W")}) {
    asset->Init(&other);
    // Cleared after Init, so that just the lines written by Unsubscribe count; a single one fails
    // the case.
    log.Clear();
    asset->Unsubscribe();
    EXPECT_TRUE(log.Lines().empty()) << asset->AssetName();
  }
}

TEST_F(OffersTest, MouseButtonsPressedInAFramePublishTheirSignalsInButtonOrder) {
  StartSystem();
  auto& handler = platform::GameObject::Create("Mouse").AddComponent<MouseInputHandler>();
  handler._eventBus = bus;
  std::vector<std::string> seen;
  bus->Subscribe<LeftMouseClickedSignal>([&](const LeftMouseClickedSignal&) { seen.push_back("left"); });
  bus->Subscribe<Project::Scripts::EventBus::Signals::RightMouseClickedSignal>(
      [&](const Project::Scripts::EventBus::Signals::RightMouseClickedSignal&) { seen.push_back("right"); });
  bus->Subscribe<Project::Scripts::EventBus::Signals::MouseWheelClickedSignal>(
      [&](const Project::Scripts::EventBus::Signals::MouseWheelClickedSignal&) { seen.push_back("wheel"); });
  auto& device = platform::input::Input::Device();
  // Pressed in the order 2, 0 but expected as left, then wheel: within one frame the button number
  // decides, not the order of the presses.
  device.MouseDown(2);
  device.MouseDown(0);
  Frames(1);
  Frames(1);  // held, not pressed again
  // Button 1 goes down in a later frame, which is why "right" ends the list although its number
  // lies between the other two.
  device.MouseDown(1);
  Frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"left", "wheel", "right"}));
  EXPECT_TRUE(log.Contains("Средний клик"));
}

// ---- Map triggers -------------------------------------------------------------------------------

class FakeSceneLoadNotifier final : public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
 public:
  // The one stream a test can drive: began.OnNext() plays the start of a scene change. The other
  // three streams have no source here.
  platform::reactive::Subject<platform::reactive::Unit> began;
  platform::reactive::Observable<platform::reactive::Unit> TransitionBegan() const override { return began.AsObservable(); }
  platform::reactive::Observable<platform::reactive::Unit> ContentLoadBegan() const override { return {}; }
  platform::reactive::Observable<platform::reactive::Unit> ContentLoadCompleted() const override { return {}; }
  platform::reactive::Observable<platform::reactive::Unit> TransitionCompleted() const override { return {}; }
};

// Adds a player and a scene notifier to the offers fixture. player is null until SetUpPlayer runs
// and Enter dereferences it, so a test that walks into a trigger needs SetUpPlayer first.
class OfferTriggerTest : public OffersTest {
 protected:
  template <typename T>
  T& MakeTrigger(SKU sku) {
    // The trigger's own object serves as _mainObject, so hiding it can be read from the trigger
    // through ActiveSelf(). The fields are filled before ConstructBase, which may then rely on
    // them.
    auto& main = platform::GameObject::Create("Trigger");
    auto& trigger = main.AddComponent<T>();
    trigger._mainObject = &main;
    trigger._offerSku = sku;
    trigger.ConstructBase(*controller, scenes);
    return trigger;
  }
  void Enter(PlayerTriggerBase& trigger) { trigger.OnTriggerEnter(*player); }

  void SetUpPlayer() {
    auto& object = platform::GameObject::Create("Player");
    object.SetTag("Player");
    player = &object.AddComponent<platform::physics::BoxCollider>();
  }

  FakeSceneLoadNotifier scenes;
  platform::physics::Collider* player = nullptr;
};

TEST_F(OfferTriggerTest, OpenTriggerReopensAfterItsDelayAndHidesOnceTaken) {
  // NoAds starts active and NovaSkin does not; that difference alone decides which of the two
  // triggers stays visible.
  AddOffer(SKU::NoAds)._instantActive = true;
  AddOffer(SKU::NovaSkin);
  StartSystem();
  SetUpPlayer();
  auto& hidden = MakeTrigger<OpenOfferTrigger>(SKU::NovaSkin);
  auto& open = MakeTrigger<OpenOfferTrigger>(SKU::NoAds);
  Frames(1);
  EXPECT_FALSE(hidden.GetGameObject().ActiveSelf()) << "an inactive offer hides its trigger";
  ASSERT_TRUE(open.GetGameObject().ActiveSelf());

  // The player enters at 0, 1 and 3.5 seconds. The entry at 1 s falls within the trigger's delay,
  // so two showings are counted.
  for (double wait : {0.0, 1.0, 2.5}) {
    clock_->AdvanceSeconds(wait);
    Enter(open);
  }
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 2);
  EXPECT_EQ(controller->OpenOfferDescription(), "Core com.test.game_noads");
  // No frame runs between taking the offer and the check, so the trigger has to hide within the
  // call.
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::NoAds));
  EXPECT_FALSE(open.GetGameObject().ActiveSelf());
}

TEST_F(OfferTriggerTest, TriggerListensNoLongerOnceTheSceneChanges) {
  AddOffer(SKU::NoAds)._instantActive = true;
  StartSystem();
  SetUpPlayer();
  auto& open = MakeTrigger<OpenOfferTrigger>(SKU::NoAds);
  Frames(1);
  // The start of a transition has to end the trigger's subscription: the same TakeOffer that hides
  // the trigger in the test above now leaves it active.
  scenes.began.OnNext();
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::NoAds));
  EXPECT_TRUE(open.GetGameObject().ActiveSelf());
}

TEST_F(OfferTriggerTest, SkinTriggerHidesForAnOwnedSkinAndGivesItsOfferOnWalkIn) {
  AddOffer(SKU::PlushSkin)._instantActive = true;
  AddOffer(SKU::NovaSkin)._instantActive = true;
  StartSystem();
  SetUpPlayer();
  auto& skinManager = MakeSkinManager();
  // _skin and Construct come on top of what MakeTrigger sets up, and both have to be done before
  // the frame after which visibility is checked.
  auto makeSkinTrigger = [&](SKU sku, std::size_t skin) -> SkinBuyTrigger& {
    auto& trigger = MakeTrigger<SkinBuyTrigger>(sku);
    trigger._skin = skinsConfig->_skins[skin];
    trigger.Construct(*account, skinManager);
    return trigger;
  };
  // The NovaSkin offer is active, so it is the owned skin and not the state of the offer that
  // hides this trigger.
  auto& owned = makeSkinTrigger(SKU::NovaSkin, 0);  // the default skin is owned from the start
  auto& plush = makeSkinTrigger(SKU::PlushSkin, 1);
  Frames(1);
  EXPECT_FALSE(owned.GetGameObject().ActiveSelf());
  ASSERT_TRUE(plush.GetGameObject().ActiveSelf());
  // Walking in takes the offer outright: it is Purchased by the time Enter returns, with no store
  // step in between.
  Enter(plush);
  EXPECT_EQ(Offer(SKU::PlushSkin).State(), OfferState::Purchased);
  EXPECT_FALSE(plush.GetGameObject().ActiveSelf());

  // Unlocked elsewhere (the shop): the trigger hides at once.
  auto& other = makeSkinTrigger(SKU::NovaSkin, 2);
  Frames(1);
  ASSERT_TRUE(other.GetGameObject().ActiveSelf());
  // Announces the unlock without touching the NovaSkin offer, so the trigger has to react to the
  // account's event itself.
  account->OnCharacterSkinUnlocked.Execute(std::string(RobotId));
  EXPECT_FALSE(other.GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Offers::testing
