// The in-game overlays from their shipped templates: what opens and closes them, and what they show.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/kit/q_health_controller.h"
#include "climb/variants/tsunami.h"
#include "climb/testing/climb_session_fixture.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "meta/quests/quest.h"
#include "meta/testing/fake_screens.h"
#include "meta/rewards/reward_configs.h"
#include "platform/content/content.h"
#include "platform/core/log.h"
#include "platform/reactive/subject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/testing/ui_fixture.h"
#include "ui/items/reward_item.h"
#include "ui/overlays/ad_overlays.h"
#include "ui/overlays/gameplay_overlays.h"
#include "ui/results/complete_session_window.h"
#include "ui/results/stage_and_quest_overlays.h"
#include "ui/ui_types.h"
#include "ui/views/map_progress.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI {
namespace {

using namespace Controller;
using platform::reactive::Unit;

// Fixture for overlays loaded through a real panel manager. Input goes through the UI driver, and
// time passes where a test advances the engine, so countdowns and reveals can be checked at exact
// moments.
class OverlaysTest : public platform::ui::testing::UITest {
 protected:
  // Runs after the panels member is constructed but before a test body can load anything, so the
  // UI types are registered and the content root is reset by the first Load.
  OverlaysTest() {
    RegisterUiTypes();
    platform::Content::ResetRoot();
  }
  template <typename C>
  std::shared_ptr<C> Load() {
    return panels.LoadPanel<C>();
  }
  // The visible text of a view's node, by its path under the view.
  template <typename C>
  std::string TextOf(const C& controller, const std::string& path) {
    // The const_cast lets tests pass a dereferenced controller as a const reference and still
    // reach its panel. The root's name is put in front, so "Panel/CloseButton" is looked up under
    // that overlay.
    auto& root = const_cast<C&>(controller).GetPanel().GetSceneObject();
    return driver.TextOf(root.Name() + "/" + path);
  }
  template <typename C>
  bool Click(const C& controller, const std::string& path) {
    // The result tells whether the driver hit the node and is taken before the clock moves. By the
    // return the press has had its 0.3 s, so callers can check the effects directly, but a
    // countdown that is running loses those 0.3 s too.
    auto& root = const_cast<C&>(controller).GetPanel().GetSceneObject();
    const bool hit = driver.Click(root.Name() + "/" + path);
    engine.AdvanceSeconds(0.3);  // the press-feel shrink before the click
    return hit;
  }

  Corvane::PanelManager::PanelManager panels;
};

// Runs each overlay as a table case that writes events into its own log. The whole log is
// compared, so a missing, repeated or misordered event fails the case as surely as a wrong one.
TEST_F(OverlaysTest, EachOverlayClosesOnItsOwnButtonsAndReportsWhatWasChosen) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> run;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"skip offer, closed", [this](auto& log) {
         auto skip = Load<SkipLocationOverlayController>();
         // The callback captures a raw pointer, because a shared one stored in the controller's
         // own observable would keep the controller alive through itself. It reads IsOpened() at
         // the moment of the report, which pins the order: the overlay closes first, then tells
         // the choice.
         skip->OnSkipClick().Subscribe([&log, skip = skip.get()](bool value) {
           log.push_back(std::string(value ? "skip" : "stay") + (skip->IsOpened() ? " while open" : " after close"));
         });
         skip->Open();
         EXPECT_TRUE(Click(*skip, "Panel/CloseButton"));
         // The same controller is opened again without a new subscription, so the one made above
         // has to survive a close.
         skip->Open();
         EXPECT_TRUE(Click(*skip, "Panel/SkipButton"));
       }, {"stay after close", "skip after close"}},
      {"booster offer", [this](auto& log) {
         auto offer = Load<AdvBoosterOverlayController>();
         offer->OnStartAds().Subscribe([&log](Unit) { log.push_back("ads"); });
         offer->OnCancel().Subscribe([&log](Unit) { log.push_back("cancel"); });
         offer->SetFreeAdsButton(true);
         offer->EnableAdsButton(true);
         offer->Open();
         EXPECT_EQ(offer->Panel().AdsButton()->_buttonText->GetText(), "Free");
         // The ads button both reports and closes. The expected log has no "cancel" after "ads",
         // so closing this way must not count as a refusal; "cancel" comes from the close button
         // below.
         EXPECT_TRUE(Click(*offer, "Panel/AdsButton"));
         log.push_back(offer->IsOpened() ? "open" : "closed");
         offer->SetFreeAdsButton(false);
         offer->Open();
         EXPECT_EQ(offer->Panel().AdsButton()->_buttonText->GetText(), "Get It!");
         EXPECT_TRUE(Click(*offer, "Panel/CloseButton"));
         log.push_back(offer->IsOpened() ? "open" : "closed");
       }, {"ads", "closed", "cancel", "closed"}},
      {"map fly-over", [this](auto& log) {
         auto overview = Load<MapOverviewOverlayController>();
         overview->SetSkipCallback([&log] { log.push_back("skip"); });
         overview->Open();
         EXPECT_TRUE(Click(*overview, "SkipButton"));
         // Unlike the other overlays in the table, this one is expected to stay open after its
         // button: it runs the callback and leaves the closing to whoever set it.
         log.push_back(overview->IsOpened() ? "open" : "closed");
       }, {"skip", "open"}},
      {"picture tutorial", [this](auto& log) {
         Tutorial::TutorialTextConfig config;
         config._header = "Jump";
         config._tutorialText = "Tap to jump";
         auto tutorial = Load<TutorialOverlayController>();
         tutorial->SetTutorialTextConfig(&config);
         tutorial->Open();
         engine.AdvanceSeconds(0.3);  // the body grows in
         log.push_back(tutorial->Panel()._header->GetText());
         EXPECT_TRUE(Click(*tutorial, "Panel/CloseButton"));
         log.push_back(tutorial->IsOpened() ? "open" : "closed");
       }, {"Jump", "closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    c.run(log);
    EXPECT_EQ(log, c.expected);
  }
}

// Covers both ends of the ad break with one controller: a show that is refused when the countdown
// runs out, then a show that is accepted and closes the break when the ad opens.
TEST_F(OverlaysTest, TheAdBreakCountsDownAndClosesOnARefusedInterstitial) {
  climb::testing::ScriptedAdsManager ads;
  ads.interstitial.SetAdsStatus(Data::AdsStatus::NoAds);
  auto adBreak = Load<AdsOverlayController>();
  adBreak->Construct(ads);
  std::vector<std::string> shown;
  adBreak->Open();
  // Samples the text every 0.1 s before advancing, so the first entry is what Open() itself
  // displays. Forty frames make 4 s, enough for the 3 s countdown, and the limit ends the loop
  // even if the break does not close.
  for (int frame = 0; frame < 40 && adBreak->IsOpened(); ++frame) {
    const std::string now = adBreak->Panel()._timer->GetText();
    // Records a text when it differs from the last one, which reduces some thirty samples to the
    // three expected values.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    engine.AdvanceSeconds(0.1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01"}));
  EXPECT_FALSE(adBreak->IsOpened()) << "the refused show fails at once, which closes the break";

  ads.interstitial.SetAdsStatus(Data::AdsStatus::ShowAds);
  adBreak->Open();
  // Just past the 3 s countdown, so the show has been requested. The list then holds a single
  // entry, which also means that the refused attempt above left none.
  engine.AdvanceSeconds(3.1);
  EXPECT_EQ(ads.interstitialShows, std::vector<std::string>{"CoffeeBreak"});
  EXPECT_TRUE(adBreak->IsOpened()) << "until the ad opens";
  // The scripted ad does not open by itself; the test raises the event by hand to separate
  // "requested" from "opened".
  ads.interstitialAds->OnAdsOpen.Execute("CoffeeBreak");
  EXPECT_FALSE(adBreak->IsOpened());
}

TEST_F(OverlaysTest, TheBoosterTimerCountsDownRoundedUpAndOffersTheBoosterAgainAtTheEnd) {
  // Rounding up keeps a number on screen until the time is really over: 2.1 s left reads "3", and
  // 0 gives an empty text instead of "0".
  EXPECT_EQ(BoosterEffectWindowController::TimerText(2.1f), "3");
  EXPECT_EQ(BoosterEffectWindowController::TimerText(0), "");
  auto timer = Load<BoosterEffectWindowController>();
  timer->Open();
  int clicks = 0;
  auto bound = timer->BindAdsButtonClick([&] { ++clicks; });
  timer->SetTimerDuration(5);
  timer->StartTimer();
  std::vector<std::string> shown;
  std::vector<bool> adsShown;
  const std::string ads = timer->GetPanel().GetSceneObject().Name() + "/Widget/AdsButton";
  // Samples fall at 0, 1, 2, 3, 4 and 4.9 s. The last one has 0.1 s left and still reads "1",
  // which explains the repeated value in the expected list. The final 0.9 s step then carries the
  // clock to 5.8 s, past the end of the countdown.
  for (int second = 0; second <= 5; ++second) {
    shown.push_back(timer->Panel()._timer->GetText());
    adsShown.push_back(driver.IsActive(ads));
    engine.AdvanceSeconds(second < 4 ? 1.0 : 0.9);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "1"}));
  EXPECT_EQ(adsShown, std::vector<bool>(6, false)) << "hidden while the booster runs";
  engine.AdvanceSeconds(0.2);
  EXPECT_EQ(timer->Panel()._timer->GetText(), "");
  EXPECT_TRUE(Click(*timer, "Widget/AdsButton")) << "shown again once the countdown completes";
  EXPECT_EQ(clicks, 1);
}

TEST_F(OverlaysTest, CheckpointProgressShowsItsStatusAndHoldsAFinishedBarShorter) {
  struct Case {
    int max, current;
    std::string status;
  };
  // With a maximum of 10, a value of 9 is one short, while 10 and anything above count as
  // finished. Other values are padded to two digits, and -2 is displayed as 0.
  for (const Case& c : std::vector<Case>{{10, 9, "One more!"}, {10, 10, "Finished!"}, {10, 12, "Finished!"},
                                         {10, 3, "03/10"}, {10, -2, "00/10"}}) {
    SCOPED_TRACE(c.current);
    auto overlay = Load<CheckpointProgressOverlayController>();
    overlay->Initialize(c.max, c.current, "", false);
    EXPECT_EQ(overlay->Panel()._statusText->GetText(), c.status);
  }
  // The capture must exist before the call whose error it is to find.
  platform::LogCapture capture(/*muteConsole=*/true);
  auto overlay = Load<CheckpointProgressOverlayController>();
  overlay->Initialize(-1, 0, "icon_star", true);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "Max checkpoint is less than 0"));
  EXPECT_EQ(overlay->Panel()._statusText->GetText(), "00/10") << "nothing changed";

  // The reveal: 0.6 s in, 0.5 s fill, then a hold of 3 s, or 0.5 s once the bar is full.
  overlay->Initialize(10, 0, "", false);
  int completed = 0;
  auto done = overlay->Completed().Subscribe([&](Unit) { ++completed; });
  // The sums are 4.7 s for 9 and 2.2 s for 10; the last 0.6 s is what passes between the hold and
  // the completion. Each is checked 0.2 s before and 0.2 s after, so 9 must be incomplete at 4.5 s
  // and complete at 4.9 s.
  for (const auto& [value, seconds] : std::vector<std::pair<int, double>>{{9, 0.6 + 0.5 + 3 + 0.6},
                                                                        {10, 0.6 + 0.5 + 0.5 + 0.6}}) {
    SCOPED_TRACE(value);
    // One subscription serves both rounds, so the count starts again for each.
    completed = 0;
    overlay->Open();
    overlay->SetValue(value);
    engine.AdvanceSeconds(seconds - 0.2);
    EXPECT_EQ(completed, 0);
    engine.AdvanceSeconds(0.4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(overlay->Panel()._statusText->GetText(), value == 10 ? "Finished!" : "One more!");
    overlay->Close();
  }
  done.Dispose();
}

TEST_F(OverlaysTest, TheBossBarKeepsOneHealthListenerHoweverOftenItIsSet) {
  auto& boss = platform::GameObject::Create("Boss").AddComponent<Pelorn::qCharacterController::qHealthController>();
  auto bar = Load<BossHealthOverlayController>();
  bar->Open();
  // Taken as a baseline, so that listeners the health controller may already have do not matter
  // and the checks count just what the bar adds.
  const std::size_t before = boss.onChangeHealth.ListenerCount();
  bar->SetHealth(boss, true);
  bar->SetHealth(boss, true);
  EXPECT_EQ(boss.onChangeHealth.ListenerCount(), before + 1);
  // Closing and setting the boss again must still leave one listener, here with the other value of
  // the flag. After the last Close() the count is back at the baseline, so the boss keeps no
  // callback into a closed bar.
  bar->Close();
  bar->Open();
  bar->SetHealth(boss, false);
  EXPECT_EQ(boss.onChangeHealth.ListenerCount(), before + 1);
  bar->Close();
  EXPECT_EQ(boss.onChangeHealth.ListenerCount(), before);
}

// The chest window as the info panels follow it.
class ChestWindowStandIn final : public Meta::testing::FakeScreen, public IChestWindowEvents {
 public:
  // The test pushes into these subjects, and the overlays see them through the two overrides, so a
  // chest can open and close without a real window.
  platform::reactive::Subject<Unit> opened, closed;
  platform::reactive::Observable<Unit> OnOpenChest() override { return opened.AsObservable(); }
  platform::reactive::Observable<Unit> OnCloseChest() override { return closed.AsObservable(); }
};

class ChestPanels final : public Corvane::PanelManager::IPanelManager {
 public:
  explicit ChestPanels(Corvane::PanelManager::PanelManager& real) : real(real) {
    Corvane::PanelManager::ScreenSlot<IChestWindowEvents>::SetPanelType(typeid(ChestWindowStandIn));
  }
  ~ChestPanels() override { Corvane::PanelManager::ScreenSlot<IChestWindowEvents>::SetPanelType(std::nullopt); }
  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { return real.GetPanelDispatcher(); }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo& t) override {
    return real.LoadPanel(t);
  }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(std::type_index type) override {
    return type == typeid(ChestWindowStandIn) ? chest : real.LoadPanel(type);
  }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index type) const override { return real.IsLoaded(type); }
  // Held by reference, so the real manager has to outlive this object; in the test it is a member
  // of the fixture.
  Corvane::PanelManager::PanelManager& real;
  // The same object is handed to the overlays and used by the test to raise events, which is what
  // connects the two.
  std::shared_ptr<ChestWindowStandIn> chest = std::make_shared<ChestWindowStandIn>();
};

TEST_F(OverlaysTest, TheInfoPanelsFadeOutWhileAChestWindowIsOpenAndTheWavesPassThePlayer) {
  ChestPanels chestPanels(panels);
  auto colours = Load<ColorRunOverlayController>();
  auto tsunami = Load<TsunamiOverlayController>();
  colours->SetPanelManager(&chestPanels);
  tsunami->SetPanelManager(&chestPanels);
  auto& waves = platform::GameObject::Create("Waves");
  auto& generator = waves.AddComponent<Core::Tsunami::TsunamiGenerator>();
  auto& wave = waves.AddComponent<Core::Tsunami::TsunamiWave>();
  auto& obstacle = waves.AddComponent<Core::Tsunami::TsunamiWaveObstacle>();
  // The overlay is given only the generator, so the chain from generator to wave to obstacle is
  // joined by hand for the flag to reach the obstacle.
  generator._tsunami = platform::Ref<Core::Tsunami::TsunamiWave>(&wave);
  wave._obstacle = platform::Ref<Core::Tsunami::TsunamiWaveObstacle>(&obstacle);
  tsunami->SetGenerator(&generator);
  colours->Open();
  tsunami->Open();
  // Read straight after an event with no engine step between, so the alpha must change within the
  // event call itself and not over later frames.
  auto alpha = [](auto& controller) { return controller->Panel()._canvasGroup->Alpha(); };
  chestPanels.chest->opened.OnNext(Unit{});
  EXPECT_EQ(alpha(colours), 0);
  EXPECT_EQ(alpha(tsunami), 0);
  EXPECT_TRUE(obstacle._ignorePlayer) << "the waves pass the player while the chest is open";
  chestPanels.chest->closed.OnNext(Unit{});
  EXPECT_EQ(alpha(colours), 1);
  EXPECT_FALSE(obstacle._ignorePlayer);
  colours->Close();
  chestPanels.chest->opened.OnNext(Unit{});
  EXPECT_EQ(alpha(colours), 1) << "a closed panel follows nothing";
}

// Checks the share (best id + stars) / (sum of counts). The first case gives (2 + 3) / (4 + 5 + 1)
// = 0.5, the second has nothing to collect and must give 0 instead of dividing by zero, and the
// third has collected more than exists and stops at 1.
TEST(MapProgressTest, IsAClampedShareAndZeroWithoutCollectables) {
  using Data::ProgressCollectableItemType;
  struct Case {
    std::vector<int> counts;  // Coin, Star, Chest
    int best, stars;
    float progress;
  };
  for (const Case& c : std::vector<Case>{{{4, 5, 1}, 2, 3, 0.5f}, {{0, 0, 0}, 2, 3, 0.0f}, {{1, 1, 0}, 5, 4, 1.0f}}) {
    auto config = std::make_shared<Core::Ascendo::ProgressItems::ProgressCollectableItemConfig>();
    for (int type = 0; type < 3; ++type) {
      Core::Ascendo::ProgressItems::ProgressCollectableItemAssetData entry;
      // The index follows the order of counts, not the enum values: index 0 becomes value 1, index
      // 1 becomes value 0, and index 2 stays 2.
      entry._type = static_cast<ProgressCollectableItemType>(type == 0 ? 1 : type == 1 ? 0 : 2);
      entry._count = c.counts[type];
      config->_progressCollectableItemAssetData.push_back(entry);
    }
    Core::Ascendo::MapViewDataConfig map;
    map._progressCollectableItemConfig = platform::AssetRef<Core::Ascendo::ProgressItems::ProgressCollectableItemConfig>(config);
    Data::AscendoMapData record;
    record.SetMaxAscendoChallengeId(c.best);
    record.ProgressItems.push_back({});
    record.ProgressItems.back().Type = ProgressCollectableItemType::Star;
    // All entries are the same string, yet each counts as one star, so the share depends on the
    // number of entries and not on distinct ids. No chests are recorded, so they add nothing to
    // the collected side.
    record.ProgressItems.back().Items.assign(c.stars, "s");
    EXPECT_FLOAT_EQ(View::Component::Map::GetLocationProgress(record, &map), c.progress);
  }
  EXPECT_EQ(View::Component::Map::GetLocationProgress(Data::AscendoMapData{}, nullptr), 0);
}

TEST_F(OverlaysTest, TheQuestOverlayOffersTheClaimOnlyForACompletedUncollectedQuest) {
  auto coins = std::make_shared<Meta::League::Config::CurrencyConfig>();
  auto quest = std::make_shared<QuestSystem::QuestAssetData>();
  quest->targetValue = 3;
  for (int i = 0; i < 4; ++i)
    quest->rewards.push_back(platform::AssetRef<Meta::League::Config::RewardConfigBase>(coins));
  Data::QuestData data;
  // The quest works on this data object, so the changes to Value and IsCollected below show
  // through it without building a new quest.
  QuestSystem::Quest run(platform::AssetRef<QuestSystem::QuestAssetData>(quest), data);
  auto overlay = Load<QuestOverlayController>();
  auto shown = [&] {
    const auto& view = overlay->Panel();
    return std::make_pair(view.claimButton->GetGameObject().ActiveSelf(), view.closeButton->GetGameObject().ActiveSelf());
  };
  struct Case {
    int value;
    bool collected;
    std::pair<bool, bool> claimAndClose;
  };
  // The target is 3. At 1 the quest can just be closed, at 3 it can be claimed, and once collected
  // it can again just be closed; exactly one of the two buttons is active each time.
  for (const Case& c : std::vector<Case>{{1, false, {false, true}}, {3, false, {true, false}}, {3, true, {false, true}}}) {
    SCOPED_TRACE(c.value);
    data.Value = c.value;
    data.IsCollected = c.collected;
    overlay->SetQuestData(run);
    overlay->Open();
    EXPECT_EQ(shown(), c.claimAndClose);
    int filled = 0;
    for (const auto& slot : overlay->Panel()._rewardItems) filled += slot->GetGameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(filled, 3) << "four rewards, three slots: the last is not shown";
    overlay->Close();
  }
  data.Value = 3;
  data.IsCollected = false;
  // Reopened without another SetQuestData after the last case had hidden the claim button, so
  // opening must read the quest's state afresh. The claim then marks the data collected and closes
  // the overlay.
  overlay->Open();
  EXPECT_TRUE(Click(*overlay, "Panel/ClaimButton"));
  EXPECT_TRUE(data.IsCollected);
  EXPECT_FALSE(overlay->IsOpened());
}

}  // namespace
}  // namespace Kordel::Script::UI
