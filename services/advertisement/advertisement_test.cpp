// The ads manager over the mediation stand-in: where each format may show, the interstitial
// pacing, the load back-off, what the sound does around an ad and where a paid impression goes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/sound/i_sound_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/sdk/ad_mediation.h"
#include "platform/ui/rect_transform.h"
#include "services/advertisement/ads_sound_controller.h"
#include "services/advertisement/advertisement_manager.h"
#include "services/advertisement/banner_size_controller.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Kordel::Script::Advertisement {
namespace {

using Data::AdsStatus;
using platform::sdk::AdMediationStandIn;
using platform::sdk::MediationAdFormat;
using Show = AdMediationStandIn::Show;
using Load = AdMediationStandIn::Load;

// What one presenter reported since it was watched.
struct Heard {
  int open = 0, closed = 0, loadFail = 0, load = 0, reward = 0;
  // Reports in the order they came, with the placement on open and close, so a test can check the
  // sequence as well as the counts.
  std::vector<std::string> order;
};

// Runs each test against a scripted SDK, with a 30 s interval and first-session ads allowed unless
// the test changes them.
class AdsTest : public Analytics::testing::HubTest {
 protected:
  AdsTest() {
    platform::sdk::SetAdMediation(&sdk);
    remoteConfig.root.InterstitialInterval = 30;
    remoteConfig.root.UseAdsInFirstSession = true;
    Start();
  }
  ~AdsTest() override {
    watched.Clear();
    DestroyRun();
    platform::sdk::SetAdMediation(nullptr);
  }

  // A later run of the installation: its start was counted before.
  void LaterRun() {
    hub->TrackStartGame();
    Restart();
  }

  // Built by hand without ConstructBus, so the event bus stays null. Pass false to listen or make
  // other components before the SDK starts; otherwise four ticks give the SDK time to answer.
  MediationAdvertisementManager& Manager(bool initialize = true) {
    auto& manager = platform::GameObject::Create("Ads").AddComponent<MediationAdvertisementManager>();
    manager.Construct(*account, remoteConfig);
    if (initialize) {
      manager.Initialize();
      Frames(4);
    }
    return manager;
  }
  void Frames(int count) {
    // A tick is 0.1 s, so Frames(10) is one second of game time.
    for (int i = 0; i < count; ++i) engine->Tick(0.1);
  }

  Heard& Watch(IAdsPresenter& presenter) {
    // A deque keeps references to its elements valid when it grows at the end, so the callbacks
    // may hold heard across later Watch calls.
    auto& heard = heards.emplace_back();
    watched.Add(presenter.OnAdsOpen().Subscribe([&heard](const std::string& p) { ++heard.open, heard.order.push_back("open " + p); }));
    watched.Add(presenter.OnAdsClosed().Subscribe([&heard](const std::string& p) { ++heard.closed, heard.order.push_back("closed " + p); }));
    watched.Add(presenter.OnAdsLoadFail().Subscribe([&heard] { ++heard.loadFail, heard.order.push_back("fail"); }));
    watched.Add(presenter.OnAdsLoad().Subscribe([&heard] { ++heard.load; }));
    return heard;
  }
  // A caller's reward subscription for one attempt.
  void WatchReward(IAdsPresenter& presenter, Heard& heard) {
    // Kept apart from Watch because the presenter swaps its reward command when an attempt ends,
    // so a new attempt needs a new subscription.
    watched.Add(presenter.OnRewardedAdReceivedRewardCommand().Subscribe([&heard] { ++heard.reward, heard.order.push_back("reward"); }));
  }

  AdMediationStandIn sdk;
  std::deque<Heard> heards;
  platform::reactive::CompositeDisposable watched;
};

TEST_F(AdsTest, EachFormatShowsUnderTheAccountsAdSettingAsItsRulesSay) {
  struct Case {
    AdsEnum format;
    AdsStatus status;
    bool ready;
    // Shows that reached the SDK, as opposed to reports that reached the caller: a NoAdsPlus
    // reward has 0 here, yet one reward and one close.
    int sdkShows;
    int reward, open, closed, loadFail;
  };
  // A refused interstitial ends as one loadFail with no SDK show. The banner opens under every
  // setting and reports no close while it stays up.
  const std::vector<Case> cases = {
      {AdsEnum::Interstitial, AdsStatus::ShowAds, true, 1, 0, 1, 1, 0},
      {AdsEnum::Interstitial, AdsStatus::NoAds, false, 0, 0, 0, 0, 1},
      {AdsEnum::Interstitial, AdsStatus::NoAdsPlus, false, 0, 0, 0, 0, 1},
      {AdsEnum::Rewarded, AdsStatus::ShowAds, true, 1, 1, 1, 1, 0},
      {AdsEnum::Rewarded, AdsStatus::NoAds, true, 1, 1, 1, 1, 0},
      // No ad: the reward at once, and the end the caller waits for.
      {AdsEnum::Rewarded, AdsStatus::NoAdsPlus, true, 0, 1, 0, 1, 0},
      {AdsEnum::Banner, AdsStatus::ShowAds, true, 1, 0, 1, 0, 0},
      {AdsEnum::Banner, AdsStatus::NoAds, true, 1, 0, 1, 0, 0},
      {AdsEnum::Banner, AdsStatus::NoAdsPlus, true, 1, 0, 1, 0, 0},
  };
  // With no interval and no first session, the account's setting alone decides whether the
  // interstitial is ready.
  remoteConfig.root.InterstitialInterval = 0;
  LaterRun();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(AdsEnumName(c.format)) + " " + std::to_string(static_cast<int>(c.status)));
    account->SetAdsStatus(c.status);
    auto& manager = Manager();
    IAdsPresenter* presenter = manager.GetPresenter(c.format);
    ASSERT_NE(presenter, nullptr);
    const MediationAdFormat sdkFormat = c.format == AdsEnum::Interstitial ? MediationAdFormat::Interstitial
                                        : c.format == AdsEnum::Rewarded   ? MediationAdFormat::Rewarded
                                                                          : MediationAdFormat::Banner;
    const int before = sdk.Shows(sdkFormat);
    EXPECT_EQ(presenter->IsAdsReady(), c.ready);
    Heard& heard = Watch(*presenter);
    WatchReward(*presenter, heard);
    presenter->ShowAds("CoffeeBreak", false);
    Frames(10);
    EXPECT_EQ(sdk.Shows(sdkFormat) - before, c.sdkShows);
    EXPECT_EQ(heard.reward, c.reward);
    EXPECT_EQ(heard.open, c.open);
    EXPECT_EQ(heard.closed, c.closed);
    EXPECT_EQ(heard.loadFail, c.loadFail);
    // Ends the subscriptions before the presenters they hang on go with the manager.
    watched.Clear();
    platform::Object::DestroyNow(manager.GetGameObject());
  }

  // A change while running reaches every presenter at once.
  account->SetAdsStatus(AdsStatus::ShowAds);
  auto& manager = Manager();
  EXPECT_TRUE(manager.GetPresenter(AdsEnum::Interstitial)->IsAdsReady());
  account->SetAdsStatus(AdsStatus::NoAds);
  EXPECT_FALSE(manager.GetPresenter(AdsEnum::Interstitial)->IsAdsReady());
  EXPECT_TRUE(manager.GetPresenter(AdsEnum::Rewarded)->IsAdsReady());
}

TEST_F(AdsTest, ThePresentersComeInOrderOnceTheSdkIsReadyAndAMissingOneIsNone) {
  auto& manager = Manager(false);
  // Records what Initialized() answers inside the event. The single false expected below pins down
  // both that the event is raised once and that the flag is set after it.
  std::vector<bool> initializedWhenRaised;
  manager.OnSdkInitialized().Add([&] { initializedWhenRaised.push_back(manager.Initialized()); });
  manager.Initialize();
  // Initialize has returned but the SDK has not answered, so no presenter exists yet.
  EXPECT_EQ(manager.GetPresenter<RewardAdsPresenter>(), nullptr);
  EXPECT_TRUE(log.Contains("Manager of type RewardAdsPresenter not Initialize!"));
  Frames(4);
  EXPECT_EQ(initializedWhenRaised, std::vector<bool>{false});
  ASSERT_TRUE(manager.Initialized());
  std::vector<AdsEnum> order;
  for (IAdsPresenter* presenter : manager.Presenters()) order.push_back(presenter->AdType());
  EXPECT_EQ(order, (std::vector<AdsEnum>{AdsEnum::Rewarded, AdsEnum::Interstitial, AdsEnum::Banner}));
  EXPECT_NE(manager.GetPresenter<InterstitialAdsPresenter>(), nullptr);
  EXPECT_EQ(manager.GetPresenter(AdsEnum::None), nullptr);
  EXPECT_TRUE(log.Contains("Manager of type None not Initialize!"));
}

TEST_F(AdsTest, TheFirstRunIsTheFirstSessionWhetherOrNotItsStartWasCountedYet) {
  struct Case {
    const char* what;
    bool laterRun;
    bool startCountedBeforeTheSdk;
    bool useAdsInFirstSession;
    // Seconds after the SDK start: not ready just before, ready just after (-1: never).
    double firstReady;
  };
  // The first two rows differ only in whether the start was counted, and must agree. In the third,
  // the 30 s interval is long over when the 60 s lock ends. In the fourth there is no lock, so the
  // 30 s decide.
  const std::vector<Case> cases = {
      {"first run, no ads in it", false, false, false, -1},
      {"first run counted early, no ads in it", false, true, false, -1},
      {"first run, locked 60 s, interval 30", false, false, true, 60},
      {"a later run: the interval alone", true, false, false, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    remoteConfig.root.UseAdsInFirstSession = c.useAdsInFirstSession;
    remoteConfig.root.AdsTimingInFirstSession = 60;
    remoteConfig.root.InterstitialInterval = 30;
    hub->Initialize(platform::Clock::Current().LocalNow());
    if (c.laterRun) LaterRun();
    if (c.startCountedBeforeTheSdk) hub->TrackStartGame();
    auto& manager = Manager(false);
    manager.Initialize();
    Frames(3);  // the SDK's answer
    auto* interstitial = manager.GetPresenter<InterstitialAdsPresenter>();
    ASSERT_NE(interstitial, nullptr);
    if (c.firstReady < 0) {
      // Far past both the 60 s lock and the 30 s interval, to show that no timer lifts the
      // first-session ban.
      Seconds(1000);
      EXPECT_FALSE(interstitial->IsAdsReady());
      Heard& heard = Watch(*interstitial);
      interstitial->ShowAds("CoffeeBreak", false);
      EXPECT_EQ(heard.loadFail, 1);
      // The refusal returns before the counter is raised.
      EXPECT_EQ(interstitial->InterstitialAdCount(), 0);
      EXPECT_TRUE(log.Contains(
          "[InterstitialAdsPresenter] Interstitial ads explicitly disabled due to first session remote config."));
    } else {
      // Checks half a second either side of the expected moment: for 60 s they fall at about 59.5
      // s and 60.5 s.
      Seconds(c.firstReady - 0.5);
      EXPECT_FALSE(interstitial->IsAdsReady());
      Seconds(1);
      EXPECT_TRUE(interstitial->IsAdsReady());
    }
    watched.Clear();
    platform::Object::DestroyNow(manager.GetGameObject());
  }
}

TEST_F(AdsTest, TheIntervalRestartsAfterARewardAndAfterEachClosedInterstitial) {
  LaterRun();
  auto& manager = Manager();
  auto* interstitial = manager.GetPresenter<InterstitialAdsPresenter>();
  // 20 s of the first interval pass before the restart. 29 s after it, 49 s in all, the ad is
  // still not ready, so the wait began anew; at 30.5 s after the restart it is.
  Seconds(20);
  manager.RestartInterstitialInterval();
  EXPECT_TRUE(log.Contains("[Interstitial] Stop Timer"));
  EXPECT_TRUE(log.Contains("[Interstitial] Start Timer 30"));
  Seconds(29);
  EXPECT_FALSE(interstitial->IsAdsReady());
  Seconds(1.5);
  EXPECT_TRUE(interstitial->IsAdsReady());
  EXPECT_TRUE(log.Contains("[Interstitial] Ended Timer"));

  interstitial->ShowAds("SkipLocation", false);
  EXPECT_EQ(interstitial->InterstitialAdCount(), 1);
  Seconds(1);  // shown and closed
  // 30 s have now passed since the show, yet the interval runs from the close, which came a little
  // later. The next 1.5 s cover the rest.
  Seconds(29);
  EXPECT_FALSE(interstitial->IsAdsReady());
  Seconds(1.5);
  EXPECT_TRUE(interstitial->IsAdsReady());

  // Manual: past the interval, still only with a loaded ad.
  manager.RestartInterstitialInterval();
  Heard& heard = Watch(*interstitial);
  interstitial->ShowAds("Cheat", true);
  Seconds(1);
  EXPECT_EQ(heard.open, 1);
  // The manual show counts as well: with the one ordinary show before it, that makes 2.
  EXPECT_EQ(interstitial->InterstitialAdCount(), 2);
}

TEST_F(AdsTest, FailedLoadsWaitLongerEachTimeUntilOneLoads) {
  // The wait is 2 to the power of the failure count and stops growing at 2^6 = 64 s, so the ninth
  // failure waits as long as the sixth.
  EXPECT_EQ(Base::MediationVideoAdsController::RetryDelaySeconds(1), 2);
  EXPECT_EQ(Base::MediationVideoAdsController::RetryDelaySeconds(6), 64);
  EXPECT_EQ(Base::MediationVideoAdsController::RetryDelaySeconds(9), 64);

  auto& script = sdk.Scripted(MediationAdFormat::Rewarded);
  // Seven failures, one success for the show further down, and one more failure for the load that
  // follows that show.
  script.Loads.assign(7, Load::Fail);
  script.Loads.push_back(Load::Succeed);
  script.Loads.push_back(Load::Fail);
  auto& manager = Manager(false);
  manager.Initialize();
  Frames(3);
  auto* rewarded = manager.GetPresenter(AdsEnum::Rewarded);
  ASSERT_NE(rewarded, nullptr);
  Heard& heard = Watch(*rewarded);

  // The game time of each load request.
  std::vector<double> loads;
  // Steps one tick at a time and notes the time whenever the request count has risen, so each time
  // is exact to one 0.1 s tick.
  auto track = [&](double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      const int before = sdk.Loads(MediationAdFormat::Rewarded);
      engine->Tick(0.1);
      if (sdk.Loads(MediationAdFormat::Rewarded) > before) loads.push_back(platform::Time::GameTime());
    }
  };
  // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s and the answers to about 1.4 s
  // more, so 200 s reach the load that succeeds.
  track(200);
  ASSERT_EQ(loads.size(), 7u);  // the first load went out before tracking
  // Each load follows the failure of the one before by the SDK's answer time (two frames).
  const std::vector<double> delays = {4, 8, 16, 32, 64, 64};
  // loads[0] is the second request, so gap i follows failure i + 2: i = 0 expects 4 + 0.2 s, and i
  // = 5 follows the seventh failure, at the 64 s cap.
  for (std::size_t i = 0; i + 1 < loads.size(); ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i], delays[i] + 0.2, 0.25) << "after failure " << i + 2;
  EXPECT_EQ(heard.loadFail, 7);
  EXPECT_TRUE(rewarded->IsAdsReady());

  // Shown and closed: the next load fails and waits 2 s again.
  rewarded->ShowAds("Booster", false);
  loads.clear();
  track(5);
  ASSERT_EQ(loads.size(), 2u);
  // The success in between has reset the failure count; without that the wait would still be 64 s.
  EXPECT_NEAR(loads[1] - loads[0], 2 + 0.2, 0.25);
}

TEST_F(AdsTest, ARewardNeverReachesTheCallerOfAnEarlierAttempt) {
  auto& manager = Manager();
  auto* rewarded = manager.GetPresenter(AdsEnum::Rewarded);
  // The first show closes without a reward, the second grants one.
  sdk.Scripted(MediationAdFormat::Rewarded).Shows = {Show::Close, Show::CloseWithReward};

  Heard& skip = Watch(*rewarded);
  WatchReward(*rewarded, skip);
  rewarded->ShowAds("SkipLocation", false);
  Seconds(1);
  EXPECT_EQ(skip.order, (std::vector<std::string>{"open SkipLocation", "closed SkipLocation"}));

  Frames(3);  // the next ad loads
  Heard booster;
  // The first caller's reward subscription is not ended by the test. It stays behind with the
  // replaced command, which is why its count must remain 0.
  watched.Add(rewarded->OnRewardedAdReceivedRewardCommand().Subscribe([&] { ++booster.reward; }));
  rewarded->ShowAds("Booster", false);
  Seconds(1);
  EXPECT_EQ(booster.reward, 1);
  EXPECT_EQ(skip.reward, 0);
}

TEST_F(AdsTest, AnSdkThatNeverAnswersLeavesAdsUnavailableAndTheGameGoingOn) {
  sdk.Scripted().Initializes = false;
  auto& silent = Manager();
  Seconds(60);
  EXPECT_FALSE(silent.Initialized());
  EXPECT_EQ(silent.GetPresenter(AdsEnum::Rewarded), nullptr);
  platform::Object::DestroyNow(silent.GetGameObject());

  // A show the SDK never answers ends as a failure; a load it never answers is tried again.
  sdk.Scripted().Initializes = true;
  sdk.Scripted(MediationAdFormat::Rewarded).Shows = {Show::NeverAnswer};
  sdk.Scripted(MediationAdFormat::Interstitial).Loads = {Load::NeverAnswer};
  auto& manager = Manager();
  auto* rewarded = manager.GetPresenter(AdsEnum::Rewarded);
  Heard& heard = Watch(*rewarded);
  rewarded->ShowAds("WheelOfFortune", false);
  // These two waits bracket the show's time limit: no failure after 9 s, exactly one after 11 s.
  Seconds(9);
  EXPECT_EQ(heard.loadFail, 0);
  Seconds(2);
  EXPECT_EQ(heard.loadFail, 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Rewarded show got no answer"));
  Frames(5);
  EXPECT_TRUE(rewarded->IsAdsReady());  // loaded again

  const int interstitialLoads = sdk.Loads(MediationAdFormat::Interstitial);
  Seconds(35);
  EXPECT_GT(sdk.Loads(MediationAdFormat::Interstitial), interstitialLoads);
}

// Records play and pause calls in order and ignores the rest, since those two are what
// AdsSoundController calls.
class CountingSound final : public Core::Sounds::ISoundManager {
 public:
  platform::reactive::Event<Core::Sounds::SoundType>& OnSoundComplete() override { return complete_; }
  Core::Sounds::SoundType CurrentSoundType() const override { return Core::Sounds::SoundType::None; }
  bool IsSoundEnabled() const override { return true; }
  void EnableSound(bool) override {}
  void SetLoopSound(bool) override {}
  void SetSound(Core::Sounds::SoundType) override {}
  void PlaySound() override { calls.push_back("play"); }
  void PauseSound() override { calls.push_back("pause"); }
  void StopSound() override {}
  std::vector<std::string> calls;

 private:
  platform::reactive::Event<Core::Sounds::SoundType> complete_;
};

TEST_F(AdsTest, TheSoundPausesWhileAFullScreenAdIsOpen) {
  CountingSound sound;
  auto& manager = Manager(false);
  auto& controller = platform::GameObject::Create("AdsSound").AddComponent<AdsSoundController>();
  controller.Construct(sound, manager);
  // One tick runs Start before the SDK has been started, so this controller takes the waiting
  // path.
  Frames(1);
  manager.Initialize();
  Frames(4);
  // One made after the SDK was ready subscribes too.
  CountingSound late;
  platform::GameObject::Create("LateSound").AddComponent<AdsSoundController>().Construct(late, manager);
  Frames(1);

  manager.GetPresenter(AdsEnum::Rewarded)->ShowAds("Booster", false);
  // Two ticks are enough for the ad to open but not to close; the second that follows closes it.
  Frames(2);
  EXPECT_EQ(sound.calls, std::vector<std::string>{"pause"});
  Seconds(1);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"pause", "play"}));
  EXPECT_EQ(late.calls, sound.calls);
  manager.GetPresenter(AdsEnum::Banner)->ShowAds("", false);
  // The controller subscribes to the interstitial and rewarded presenters only, so showing the
  // banner adds no call.
  EXPECT_EQ(sound.calls.size(), 2u);
}

TEST_F(AdsTest, APaidImpressionReachesTheAnalyticsBackends) {
  auto& manager = Manager();
  ClearEvents();
  // Zeroed together with the events, so the counts below belong to this one show.
  flat->adRevenues = nested->adRevenues = 0;
  manager.GetPresenter(AdsEnum::Rewarded)->ShowAds("Booster", false);
  Seconds(1);
  EXPECT_EQ(flat->adRevenues, 1);
  EXPECT_EQ(nested->adRevenues, 1);
  ASSERT_EQ(flat->Named("AdImpression").size(), 1u);
  const std::string impression = flat->Named("AdImpression")[0].json;
  EXPECT_NE(impression.find(R"("AdType":2)"), std::string::npos) << impression;
  EXPECT_NE(impression.find(R"("Revenue":0.0012,"Network":"StandInNetwork")"), std::string::npos) << impression;
  EXPECT_TRUE(log.Contains("Rewarded networkName: StandInNetwork, revenue: 0.0012, Location: US"));

  // A revenue the network does not report is not reported on.
  sdk.Scripted(MediationAdFormat::Rewarded).Revenue = -1;
  // The second show goes through with the negative value, and the count stays at the 1 left by the
  // first.
  manager.GetPresenter(AdsEnum::Rewarded)->ShowAds("Booster", false);
  Seconds(1);
  EXPECT_EQ(flat->adRevenues, 1);
}

TEST_F(AdsTest, TheBannerReportsItsHeightAndTheLayoutEndsWhereItBegins) {
  struct Case {
    bool tablet;
    float density;
    float height;
  };
  // Heights are in pixels and grow with density: 100 / 2 is 50 for the phone, 270 / 3 is 90 for
  // the tablet.
  for (const Case& c : {Case{false, 2, 100}, Case{true, 3, 270}}) {
    sdk.Scripted().Tablet = c.tablet;
    sdk.Scripted().Density = c.density;
    auto& manager = Manager();
    auto* banner = manager.GetPresenter<BannerAdsPresenter>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->BannerHeight.Value(), c.height);
    platform::Object::DestroyNow(manager.GetGameObject());
  }

  sdk.Scripted().Tablet = false;
  sdk.Scripted().Density = 2;
  sdk.Scripted(MediationAdFormat::Banner).Placement = "CoreBanner";
  auto& manager = Manager(false);
  auto& canvas = platform::GameObject::CreateWith<platform::ui::RectTransform>("Canvas");
  auto& windows = platform::GameObject::CreateWith<platform::ui::RectTransform>("Windows", &canvas.GetTransform());
  auto& overlays = platform::GameObject::CreateWith<platform::ui::RectTransform>("Overlays", &canvas.GetTransform());
  // On a canvas 1920 high, a 100-pixel banner leaves the top anchor at 1820 / 1920, about 0.948.
  static_cast<platform::ui::RectTransform&>(canvas.GetTransform()).SetSizeDelta(platform::Vector2(1080, 1920));
  auto* windowRect = static_cast<platform::ui::RectTransform*>(&windows.GetTransform());
  auto* overlayRect = static_cast<platform::ui::RectTransform*>(&overlays.GetTransform());
  for (auto* rect : {windowRect, overlayRect}) {  // both fill the canvas
    rect->SetAnchorMin(platform::Vector2(0, 0));
    rect->SetAnchorMax(platform::Vector2(1, 1));
    rect->SetSizeDelta(platform::Vector2(0, 0));
  }
  auto& layout = platform::GameObject::Create("Banner").AddComponent<BannerSizeController>();
  // The manager and both rects are set before the next tick, when the component starts.
  layout.Construct(manager);
  layout._windowContainerRect = windowRect;
  layout._overlayContainerRect = overlayRect;
  Frames(2);  // started before the SDK is ready: it waits
  manager.Initialize();
  Frames(4);
  EXPECT_TRUE(sdk.BannerVisible());
  EXPECT_NEAR(windowRect->AnchorMax().y, (1920 - 100) / 1920.0f, 1e-5);
  EXPECT_NEAR(overlayRect->AnchorMax().y, (1920 - 100) / 1920.0f, 1e-5);

  auto* banner = manager.GetPresenter<BannerAdsPresenter>();
  // The test listens on the controller because there the string is the SDK's placement,
  // CoreBanner. The presenter's relay would send its own instead, which is empty for a banner.
  auto* controller = static_cast<Mediation::MediationBannerAdsController*>(banner->AdsController());
  std::vector<std::string> heard;
  watched.Add(controller->OnAdsClosed.Subscribe([&](const std::string& p) { heard.push_back("closed " + p); }));
  watched.Add(controller->OnAdsOpen.Subscribe([&](const std::string& p) { heard.push_back("open " + p); }));
  banner->HideAds();
  EXPECT_EQ(windowRect->AnchorMax(), platform::Vector2(1, 1));
  EXPECT_FALSE(sdk.BannerVisible());
  banner->ShowAds("", false);
  EXPECT_EQ(heard, (std::vector<std::string>{"closed CoreBanner", "open CoreBanner"}));
  EXPECT_NEAR(windowRect->AnchorMax().y, (1920 - 100) / 1920.0f, 1e-5);

  // A slow device's banner goes for the rest of the run.
  manager.DisposeBannerPresenter();
  // Disposal hides the banner, and the layout gives the space back just as it did after HideAds.
  EXPECT_FALSE(sdk.BannerVisible());
  EXPECT_EQ(windowRect->AnchorMax(), platform::Vector2(1, 1));
}

}  // namespace
}  // namespace Kordel::Script::Advertisement
