/*
 * Drives the chest window from pack draw to closing against a test account, fake ads and a fake
 * scene-load stream. One test checks the weighted draw as a pure function and another calls the
 * reward conversion directly; the others configure the controller, open it, then step the engine
 * and tap through the cards. Rewards reach the account at Open, before any frame runs, while the
 * published coin counter moves only at close, so the tests read the two separately. The fixture
 * removes the chest model, so timings count card animation alone unless a test puts the model
 * back.
 */
#include "ui/chest/chest_window.h"

#include <gtest/gtest.h>

#include "foundation/bootstrap/foundation_types.h"
#include "platform/reactive/subject.h"
#include "meta/rewards/rewards.h"
#include "platform/content/instantiate.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/content/asset_database.h"
#include "ui/testing/screens_fixture.h"

namespace Kordel::Script::UI::Controller {
namespace {

using Meta::Chest::ChestRewardData;
using Meta::Chest::ChestRewardPackData;
using Meta::Chest::ChestRewardRarity;
using Meta::Chest::ChestRewardType;
using Meta::Chest::ChestRewardViewData;
namespace rx = platform::reactive;

// Only the scene-load stream the window listens to.
class FakeSceneLoads final : public KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier {
 public:
  // Each stream is a view of a public subject below, so a test emits a scene event by calling
  // OnNext on that subject.
  rx::Observable<rx::Unit> TransitionBegan() const override { return began.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadBegan() const override { return loadBegan.AsObservable(); }
  rx::Observable<rx::Unit> ContentLoadCompleted() const override { return loaded.AsObservable(); }
  rx::Observable<rx::Unit> TransitionCompleted() const override { return completed.AsObservable(); }
  rx::Subject<rx::Unit> began, loadBegan, loaded, completed;
};

// The draw is compared with the running sum, and an equal value still belongs to the earlier pack.
// Weights 1 and 3 give sums 1 and 4: a draw of 1.0 picks pack 0, 1.0001 picks pack 1 and 4.0 still
// picks pack 1.
TEST(ChestPackDraw, TakesTheFirstPackWhoseRunningWeightReachesTheDraw) {
  auto packs = [](std::vector<float> weights) {
    std::vector<ChestRewardPackData> list;
    for (float w : weights) list.push_back({{}, ChestRewardRarity::Common, w});
    return list;
  };
  struct Case {
    std::vector<float> weights;
    float draw;
    std::optional<std::size_t> pack;
  };
  // The edge rows: 4.5 lies past the total of 4 and falls back to pack 0, two zero weights still
  // yield pack 0 because 0 reaches 0, and an empty list yields no index instead of an invalid 0.
  const std::vector<Case> cases = {
      {{1, 3}, 0.0f, 0},  {{1, 3}, 1.0f, 0},    {{1, 3}, 1.0001f, 1}, {{1, 3}, 4.0f, 1},
      {{1, 3}, 4.5f, 0},  {{0, 0}, 0.0f, 0},    {{}, 0.0f, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChestWindowController::PickPack(packs(c.weights), c.draw), c.pack) << c.draw;
}

// The shipped window over a test account with three skins (Ninja owned) and two emotions.
class ChestWindowTest : public UI::testing::ScreensTest {
 protected:
  // Order matters here: the skin data and the scene-load notifier must be in place before the
  // panel is loaded, because the controller takes its dependencies from the scope when it is
  // built.
  ChestWindowTest() : ScreensTest(LaterSkinManager{}) {
    RegisterFoundationTypes();  // the chest model's camera, animator and renderers
    // One rarity and one price for the whole set make the outcomes predictable: a Rare pack can
    // draw from these skins, an Epic pack finds none, and a duplicate pays 300 / 2 = 150.
    for (auto& skin : skinsConfig->_skins) {
      skin->_skinType = Meta::SkinType::Rare;
      skin->_price = 300;
    }
    dances = std::make_shared<Core::Emotions::DanceAnimationConfig>();
    dances->EmotionsData = {platform::AssetRef<Core::Emotions::EmotionDataConfig>(wave),
                            platform::AssetRef<Core::Emotions::EmotionDataConfig>(spin)};
    wave->AnimationName = "WaveDance";
    spin->AnimationName = "SpinDance";
    // One paid and one free emotion cover both duplicate payouts: half of 200 is 100, while a cost
    // of 0 has no half to pay and falls back to 1000.
    wave->Cost = 200;
    spin->Cost = 0;
    // Registered under the interface the controller looks up in Construct; without it the window
    // opens normally but no scene event closes it.
    BuildScope([this](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(sceneLoads).As<KV::SomeProject::Infrastructure::SceneManager::ISceneLoadNotifier>();
    });
    chest = panels->LoadPanel<ChestWindowController>();
    view = platform::Ref<View::ChestWindow>(&chest->Panel());
    // Replaces the emotion list before anything is converted, so emotion rewards resolve against
    // wave and spin only.
    view->danceAnimationConfig = platform::AssetRef<Core::Emotions::DanceAnimationConfig>(dances);
    // The card sequence alone; the shipped chest model has a test of its own.
    shippedChest = view->_chestTemplate;
    // With no template CreateChest returns null, so the first card does not wait for the drop and
    // opening clips.
    view->_chestTemplate = {};
  }

  // The cards of one reward and what it granted: coins, tickets and the owned skins and emotions.
  struct Outcome {
    bool converted;
    std::vector<std::string> cards;  // "text type doublable"
    int coins, tickets;
  };
  Outcome Convert(ChestRewardData data) {
    // Balances are read before the conversion, so the outcome holds what this reward added and
    // does not depend on the account's starting coins or tickets.
    const int coins0 = account->Currency(), tickets0 = account->Tickets();
    std::vector<ChestRewardViewData> cards;
    // The conversion runs inside this initializer with applyReward true, so it both grants and
    // fills `cards`; the zeros are placeholders until the differences are taken below.
    Outcome out{chest->TryConvertChestRewardDataToViewData(data, cards, true), {}, 0, 0};
    for (const auto& card : cards)
      out.cards.push_back(card.Text() + " " + std::string(*platform::codec::EnumName(card.GetChestRewardType())) +
                          (card.CanBeDoubled() ? " x2" : ""));
    out.coins = account->Currency() - coins0;
    out.tickets = account->Tickets() - tickets0;
    return out;
  }
  // Skips skins already unlocked, so Ninja is not unlocked a second time.
  void OwnEverySkin() {
    for (auto* skin : skins->Skins())
      if (!skin->IsUnlocked()) skin->Unlock("Test", false);
  }
  // Advances in fixed steps of 1/60 s and rounds up to a whole step, so 1.2 s is at least 72
  // ticks. Tests should leave a margin over an animation's length and not aim for its exact end.
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) engine->Tick(1.0 / 60);
  }
  // Invokes the button's handler directly, so the tap counts even if the button is hidden or
  // covered at that moment.
  void TapContinue() { view->continueButton->onClick.Invoke(); }

  FakeSceneLoads sceneLoads;
  std::shared_ptr<Core::Emotions::DanceAnimationConfig> dances;
  platform::Ref<View::ChestWindow> view;
  std::shared_ptr<ChestWindowController> chest;
  // The window's own chest template, kept so that one test can put it back before opening.
  platform::AssetRef<platform::Template> shippedChest;
};

// Calls the conversion without opening the window, so each row checks one reward type alone: the
// card, the coins and tickets granted, and the log text where the row names one.
TEST_F(ChestWindowTest, EachRewardTypeGrantsOnceAndShowsItsCard) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ChestRewardData data;
    Outcome expected;
    const char* log;
  };
  // Where a skin is drawn, the row leaves a single candidate: Ninja is owned and Pirate gets
  // unlocked, so only Robot remains whatever the draw. Duplicate payouts for random skins and
  // emotes are not doublable, but an owned concrete skin turns into its own amount, 70, as a
  // doublable money card.
  const std::vector<Case> cases = {
      {"money", {}, {ChestRewardRarity::Common, ChestRewardType::Money, "", 50}, {true, {"x50 Money x2"}, 50, 0}, ""},
      {"ticket", {}, {ChestRewardRarity::Common, ChestRewardType::Ticket, "", 2}, {true, {"x2 Ticket"}, 0, 2}, ""},
      {"locked skin of the pack's rarity", [this] { skins->GetSkin("Pirate")->Unlock("Test", false); },
       {ChestRewardRarity::Rare, ChestRewardType::Skin, "", 1}, {true, {"ROBOT Skin"}, 0, 0}, ""},
      {"every skin owned: half a price", [this] { OwnEverySkin(); },
       {ChestRewardRarity::Rare, ChestRewardType::Skin, "", 1}, {true, {"x150 Money"}, 150, 0}, ""},
      {"no skin of that rarity", {}, {ChestRewardRarity::Epic, ChestRewardType::Skin, "", 1},
       {true, {"x1000 Money"}, 1000, 0}, "No open skins or their value is zero"},
      {"skin pack without a rarity", {}, {ChestRewardRarity::None, ChestRewardType::Skin, "", 1},
       {false, {}, 0, 0}, "A skin pack needs a rarity"},
      {"owned concrete skin", {}, {ChestRewardRarity::Common, ChestRewardType::ConcreteSkin, "Ninja", 70},
       {true, {"x70 Money x2"}, 70, 0}, ""},
      {"locked concrete skin", {}, {ChestRewardRarity::Common, ChestRewardType::ConcreteSkin, "Pirate", 70},
       {true, {"PIRATE Skin"}, 0, 0}, ""},
      {"new concrete emotion", {}, {ChestRewardRarity::Common, ChestRewardType::ConcreteEmote, "WaveDance", 40},
       {true, {"WAVE Emote"}, 0, 0}, ""},
      {"emotions all owned: half a cost or 1000 when free", [this] {
         account->OpenEmotion(wave->Guid(), "Test", "Wave");
         account->OpenEmotion(spin->Guid(), "Test", "Spin");
       },
       {ChestRewardRarity::Common, ChestRewardType::Emote, "", 1}, {true, {"x100 Money"}, 100, 0}, ""},
      {"none", {}, {ChestRewardRarity::Common, ChestRewardType::None, "", 1}, {false, {}, 0, 0},
       "Unsupported ChestRewardType: None"},
  };
  for (const auto& c : cases) {
    // Every row starts from a fresh account and skin manager, so an unlock or payout from one row
    // cannot change the next.
    NewAccount();
    MakeSkinManager();
    // The controller holds raw pointers injected when it was built, so they must be pointed at the
    // current objects before anything is arranged or converted.
    chest->dataController = account.get();
    chest->currencyProvider = currencies.get();
    chest->skinManager = skins;
    if (c.arrange) c.arrange();
    // Cleared after the arrangement, so a matching message can come only from the conversion
    // itself.
    log.Clear();
    // Reseeded for every row, so a random pick does not depend on how many draws earlier rows
    // made. The all-owned emotion row expects 100, half of wave's 200.
    platform::Random::InitState(7);
    const Outcome got = Convert(c.data);
    EXPECT_EQ(got.converted, c.expected.converted) << c.name;
    EXPECT_EQ(got.cards, c.expected.cards) << c.name;
    EXPECT_EQ(got.coins, c.expected.coins) << c.name;
    EXPECT_EQ(got.tickets, c.expected.tickets) << c.name;
    if (*c.log) {
      EXPECT_TRUE(log.Contains(c.log)) << c.name;
    }
  }
}

// Follows 50 coins through a doubling: 50 granted at the roll, 50 more after the ad, 100 on the
// card and in the account, and a single counter update at close.
TEST_F(ChestWindowTest, DoubledCoinsShowTwiceTheAmountAndThePublishedCounterMovesAtClose) {
  // The controller keeps a plain pointer to the config, so this shared pointer has to stay alive
  // while the window may use it.
  auto config = std::make_shared<Meta::Chest::ChestRewardsConfig>();
  config->chestRewardPackData = {{{{ChestRewardRarity::Common, ChestRewardType::Money, "", 50}}, ChestRewardRarity::Common, 1}};
  std::vector<int> published;
  auto sub = currencies->GetCurrency(Currencies::CurrencyType::Coin).OnCurrencyChanged.Subscribe(
      [&](int amount) { published.push_back(amount); });
  std::vector<std::string> events;
  auto opened = chest->OnOpenChest().Subscribe([&](auto) { events.push_back("open"); });
  auto closed = chest->OnCloseChest().Subscribe([&](auto) { events.push_back("close"); });

  chest->SetChestConfig(config.get()).SetRewardSourceType(Meta::RewardSystem::RewardSourceType::Ads);
  chest->Open();
  EXPECT_EQ(chest->WhereGetting(), "Ads");
  // Longer than the default one-second card animation, so the card is up and its double button can
  // be pressed.
  Frames(1.2);
  auto* card = view->CurrentRewardView();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->doubleRewardButton->GetGameObject().ActiveSelf());
  card->doubleRewardButton->onClick.Invoke();
  EXPECT_EQ(ads.rewarded.shows, (std::vector<std::string>{"DoubleChestReward manual=0"}));
  // Pressing the button only requests the ad; this call plays the part of the viewer earning the
  // reward, which is what grants the second 50.
  ads.rewarded.Reward();
  EXPECT_EQ(card->_text->GetText(), "x100");
  EXPECT_FALSE(card->doubleRewardButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(account->Currency(), 100);
  EXPECT_EQ(ads.restartedIntervals, 1);
  // The account already holds 100 here, yet the counter has published nothing: coins are queued
  // while the window is open.
  EXPECT_TRUE(published.empty());

  TapContinue();
  Frames(1.0);
  EXPECT_FALSE(chest->IsOpened());
  EXPECT_EQ(events, (std::vector<std::string>{"open", "close"}));
  // Two grants of the same currency end in one publication, not two.
  EXPECT_EQ(published.size(), 1u);
  EXPECT_EQ(chest->CountChest(), 0);
}

// A second Open during the first extends the running sequence: both tickets are granted at once,
// but each card still needs its own tap.
TEST_F(ChestWindowTest, TwoChestsTogetherShowBothChestsCardsInOneSequence) {
  auto config = std::make_shared<Meta::Chest::ChestRewardsConfig>();
  config->chestRewardPackData = {{{{ChestRewardRarity::Common, ChestRewardType::Ticket, "", 1}}, ChestRewardRarity::Common, 1}};
  const int tickets = account->Tickets();
  chest->SetChestConfig(config.get());
  chest->Open();
  chest->SetChestConfig(config.get());
  chest->Open();
  EXPECT_EQ(account->Tickets(), tickets + 2);
  EXPECT_EQ(chest->CountChest(), 2);
  EXPECT_EQ(chest->RewardViewData().size(), 2u);
  Frames(1.2);
  TapContinue();
  // Covers the default 0.3 s hide of the first card and the 1 s show of the second; the window
  // must still be open because that card has not been tapped.
  Frames(1.5);
  EXPECT_TRUE(chest->IsOpened());
  TapContinue();
  Frames(1.0);
  EXPECT_FALSE(chest->IsOpened());
}

// Fixed rewards take two paths: the owned skin becomes a coin card that the window grants, while
// the ticket reward has no card here and is left to grant itself.
TEST_F(ChestWindowTest, FixedRewardsGrantWhatTheyShowAndPassTheRestToTheRewardItself) {
  auto ticketConfig = Meta::testing::MakeAsset<Meta::League::Config::TicketRewardConfig>(
      "00000000-0000-4000-8000-000000000401", "Ticket");
  ticketConfig->ticketCount = 1;
  auto consolation = Meta::testing::MakeAsset<Meta::League::Config::CurrencyConfig>(
      "00000000-0000-4000-8000-000000000402", "Consolation");
  consolation->currencyAmount = 250;
  auto ninja = Meta::testing::MakeAsset<Meta::League::Config::SkinRewardConfig>(
      "00000000-0000-4000-8000-000000000403", "NinjaReward");
  ninja->characterSkin = platform::AssetRef<Meta::CharacterSkinAssetData>(skinsConfig->_skins[0].Shared());
  // Paid in place of the skin when the account already owns it, which is why the card reads x250.
  ninja->onSkinCollected = platform::AssetRef<Meta::League::Config::CurrencyConfig>(consolation);
  using Meta::RewardSystem::RewardSourceType;
  std::vector<std::unique_ptr<Meta::RewardSystem::IReward>> rewards;
  rewards.push_back(ticketConfig->GetReward(RewardSourceType::QuestSequence, provider));
  rewards.push_back(ninja->GetReward(RewardSourceType::QuestSequence, provider));
  const int tickets = account->Tickets();

  // Ownership of the rewards moves to the controller, so the local vector must not be used
  // afterwards.
  chest->SetFixedRewards(std::move(rewards), "QuestSequence");
  chest->Open();
  ASSERT_EQ(chest->RewardViewData().size(), 1u);
  EXPECT_EQ(chest->RewardViewData()[0].Text(), "x250");
  EXPECT_EQ(account->Currency(), 250);
  EXPECT_EQ(account->Tickets(), tickets + 1);
  EXPECT_TRUE(log.Contains("TryConvertRewardToViewData: unsupported reward type TicketReward"));
}

TEST_F(ChestWindowTest, ASceneSwitchClosesTheWindowWithWhatWasRolledKept) {
  auto config = std::make_shared<Meta::Chest::ChestRewardsConfig>();
  config->chestRewardPackData = {{{{ChestRewardRarity::Common, ChestRewardType::Money, "", 30}}, ChestRewardRarity::Common, 1}};
  chest->SetChestConfig(config.get());
  chest->Open();
  // Emitted with no frame in between, so the window closes before its cards have played; the 30
  // coins survive because they were granted at the roll.
  sceneLoads.loadBegan.OnNext(rx::Unit{});
  EXPECT_FALSE(chest->IsOpened());
  EXPECT_EQ(account->Currency(), 30);
  EXPECT_EQ(chest->CountChest(), 0);
}

// The shipped chest: made far from the scene, in the view of its own camera, whose picture the
// window shows, it drops, opens with its bursts and goes with the window; the first card waits
// for both clips.
TEST_F(ChestWindowTest, TheShippedChestDropsIntoItsCamerasViewOpensAndGoesWithTheWindow) {
  ASSERT_TRUE(shippedChest) << "the window names a chest model";
  // Must be restored before Open, which is when the model is created.
  view->_chestTemplate = shippedChest;
  auto config = std::make_shared<Meta::Chest::ChestRewardsConfig>();
  config->chestRewardPackData = {{{{ChestRewardRarity::Common, ChestRewardType::Ticket, "", 1}}, ChestRewardRarity::Common, 1}};
  chest->SetChestConfig(config.get());
  chest->Open();
  auto* model = chest->ChestModel();
  ASSERT_NE(model, nullptr);
  // A Ref, not a raw pointer, because it can still be tested after the object is destroyed; the
  // last check depends on that.
  platform::Ref<platform::GameObject> root(&model->GetGameObject());
  EXPECT_EQ(root->GetTransform().Position(), (platform::Vector3{30, 30, 30}));
  auto* camera = root->GetComponentInChildren<platform::render::Camera>();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->TargetTexture(), nullptr);
  ASSERT_TRUE(view->_chestView);
  // The image and the camera are compared through the sprite registered for the image's texture,
  // proving that both use the same render target.
  auto sprite = platform::render::Sprite::Find(view->_chestView->texture);
  ASSERT_NE(sprite, nullptr) << "the window's image shows the chest camera's picture";
  EXPECT_EQ(sprite->GetTexture(), camera->TargetTexture());
  EXPECT_TRUE(view->_chestView->GetGameObject().ActiveSelf());
  auto* body = root->GetTransform().Find("Model/Body");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->GetGameObject().ActiveInHierarchy()) << "the drop shows the model";
  auto* bursts = model->chestParticleManager.Get();
  ASSERT_NE(bursts, nullptr);

  const float drop = model->GetAnimationDuration(Script::Chest::ChestAnimationsManager::DropChestAnimationName);
  const float open = model->GetAnimationDuration(Script::Chest::ChestAnimationsManager::OpenChestAnimationName);
  EXPECT_GT(drop, 0);
  EXPECT_GT(open, 0);
  // A little past the end of the drop, so the body is measured at rest. Positive z means it is in
  // front of the camera, and 0.2 to 0.8 keeps it near the middle of the picture.
  Frames(drop + 0.05);
  const platform::Vector3 seen = camera->WorldToViewportPoint(body->Position());
  EXPECT_GT(seen.z, 0);
  EXPECT_TRUE(seen.x > 0.2f && seen.x < 0.8f && seen.y > 0.2f && seen.y < 0.8f) << seen.x << " " << seen.y;
  EXPECT_EQ(view->CurrentRewardView(), nullptr) << "no card while the chest opens";
  // Brings the total to just past both clips, when the bursts have been started and the card may
  // begin to appear.
  Frames(open);
  EXPECT_TRUE(bursts->defaultExplodeParticleSystem->IsPlaying() || bursts->defaultRewardParticle->IsPlaying())
      << "the opening clip's keyframes play the common bursts";
  // The pack is Common, so the rare burst must stay silent.
  EXPECT_FALSE(bursts->rareChestExplodeParticleSystem->IsPlaying());
  Frames(1.1);
  ASSERT_NE(view->CurrentRewardView(), nullptr);
  TapContinue();
  Frames(1.0);
  EXPECT_FALSE(chest->IsOpened());
  // Extra frames after the close let the engine finish destroying the chest before the Ref is
  // tested.
  Frames(0.1);
  EXPECT_FALSE(root) << "the chest lives for one opening";
}

// Both flags are set before Open. Over one open and close the interstitial is requested once, and
// the banner's single show is matched by a single hide.
TEST_F(ChestWindowTest, CloseShowsTheInterstitialThroughThePresentersRules) {
  chest->SetNeedInterstitial(true).SetIsActiveBanner(true);
  chest->Open();
  chest->Close();
  EXPECT_EQ(ads.interstitial.shows, (std::vector<std::string>{"ClosedChest manual=0"}));
  EXPECT_EQ(ads.banner.shows, (std::vector<std::string>{"ClosedChest manual=0"}));
  EXPECT_EQ(ads.banner.hides, 1);
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller
