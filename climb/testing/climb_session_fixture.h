#pragma once

// A climb course on the analytics test hub, with ads whose answers the test gives.

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "characters/player/player_game_member_base.h"
#include "characters/player/player_manager.h"
#include "foundation/contracts/character_skins.h"
#include "climb/testing/climb_fixture.h"
#include "platform/physics/physics_world.h"
#include "services/advertisement/advertisement_presenters.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace climb::testing {

namespace Adv = Kordel::Script::Advertisement;

// A network that shows what it is asked; the test loads, rewards, closes and fails it.
class ScriptedAdsController final : public Adv::Base::BaseAdsController {
 public:
  // Clear it to make the network report that it has no ad to show.
  bool ready = true;
  // Neither pointer is owned, and ShowAds uses both without a check, so they must be set before
  // the first show.
  const Adv::IAdsPresenter* owner = nullptr;
  std::vector<std::string>* shows = nullptr;
  bool IsAdsReady() const override { return ready; }
  // Logs the placement, or an empty string when there is none, and fires no callback. The ad
  // therefore counts as on show until the test ends it.
  void ShowAds(bool) override { shows->push_back(owner->Placement().value_or("")); }
};

class ScriptedAdsManager final : public Adv::IAdvertisementManager {
 public:
  // Each controller gets its owner and log before InitializeAds runs on the presenters, so a show
  // requested from then on has somewhere to be recorded.
  ScriptedAdsManager() {
    rewardedAds = &rewarded.CreateAdsController<ScriptedAdsController>();
    rewardedAds->owner = &rewarded;
    rewardedAds->shows = &rewardedShows;
    interstitialAds = &interstitial.CreateAdsController<ScriptedAdsController>();
    interstitialAds->owner = &interstitial;
    interstitialAds->shows = &interstitialShows;
    rewarded.InitializeAds();
    interstitial.InitializeAds();
  }
  void Initialize() override {}
  bool Initialized() const override { return true; }
  platform::reactive::Event<>& OnSdkInitialized() override { return sdkInitialized; }
  void RestartInterstitialInterval() override { ++intervalRestarts; }
  void ShowDebugger() override {}
  // Clearing a flag leaves that presenter out of the list, which lets a test run without that kind
  // of ad. The casts are needed because the method is const while callers receive mutable
  // presenters.
  std::vector<Adv::IAdsPresenter*> Presenters() const override {
    std::vector<Adv::IAdsPresenter*> out;
    if (withRewarded) out.push_back(const_cast<Adv::RewardAdsPresenter*>(&rewarded));
    if (withInterstitial) out.push_back(const_cast<Adv::InterstitialAdsPresenter*>(&interstitial));
    return out;
  }
  void DisposeBannerPresenter() override {}

  // The rewarded ad on show is watched to the end: reward, then close.
  void Reward() {
    // The reward has to come before the close: a close without one is how CloseRewardedEarly plays
    // a viewer who leaves early.
    rewardedAds->OnRewardedAdReceivedRewardCommand.Execute();
    rewardedAds->OnAdsClosed.Execute(rewarded.Placement().value_or(""));
  }
  void CloseRewardedEarly() { rewardedAds->OnAdsClosed.Execute(rewarded.Placement().value_or("")); }
  void FailRewarded() { rewardedAds->OnAdsLoadFail.Execute(); }
  void CloseInterstitial() { interstitialAds->OnAdsClosed.Execute(interstitial.Placement().value_or("")); }

  bool withRewarded = true;
  bool withInterstitial = true;
  int intervalRestarts = 0;
  std::vector<std::string> rewardedShows, interstitialShows;
  platform::reactive::Event<> sdkInitialized;
  Adv::RewardAdsPresenter rewarded;
  Adv::InterstitialAdsPresenter interstitial{nullptr};
  // Set in the constructor to the controllers that the presenters created, and used by the methods
  // above to fire the ad callbacks.
  ScriptedAdsController* rewardedAds = nullptr;
  ScriptedAdsController* interstitialAds = nullptr;
};

// A player member without its character kit: it records what the course and the boosters do.
class RecordingPlayer final : public Kordel::Script::Core::GameMember::PlayerGameMemberBase {
 public:
  // This field and journal are here because MakeMember assigns both. Nothing in this class writes
  // to the journal; booster calls go to calls and teleports to their own list.
  bool player = true;
  std::vector<std::string>* journal = nullptr;
  std::vector<std::string> calls;
  std::vector<Vector3> teleports;

  bool IsPlayer() const override { return player; }
  Pelorn::qCharacterController::qThirdPersonInput* BaseInput() const override { return nullptr; }
  platform::Transform* Transform() override { return &GetGameObject().GetTransform(); }
  // Moves the object as well as logging the point, so a respawn can be checked by position.
  void Teleport(platform::Transform& point, bool) override {
    GetGameObject().GetTransform().SetPosition(point.Position());
    teleports.push_back(point.Position());
  }
  void Initialization() override {}
  void SetCharacteristics(Kordel::Script::Core::Characteristics::CharacterGameCharacteristics) override {}
  void LockInput(bool) override {}
  void StopCharacter() override {}
  void EnableHUD(bool) override {}
  void StartDance(float) override {}
  void StopDance() override {}
  void ActivateRagdoll(float) override {}
  void SetSpeed(float speed) override { calls.push_back("SetSpeed " + Num(speed)); }
  void ResetSpeed() override { calls.push_back("ResetSpeed"); }
  void SetJumpSpeed(float mult) override { calls.push_back("SetJumpSpeed " + Num(mult)); }
  void ResetJumpSpeed(float mult) override { calls.push_back("ResetJumpSpeed " + Num(mult)); }
  void SetDoubleJump(bool isEnable) override { calls.push_back(std::string("SetDoubleJump ") + (isEnable ? "on" : "off")); }

 private:
  // The cast drops the fraction, so 1.5 is logged as 1 and cannot be told from 1.0. Tests that
  // compare these strings need whole values.
  static std::string Num(float value) { return std::to_string(static_cast<int>(value)); }
};

// Skins that record what the climb asks of them; `owned` holds the account's skins.
class FakeSkins final : public Kordel::Script::Meta::ICharacterSkinManager {
 public:
  // One shared log, so the order of different skin calls can be checked. Unlock queries are not
  // logged.
  std::vector<std::string> calls;
  std::vector<std::string> owned;
  void Initialize() override {}
  const Kordel::Script::Meta::ICharacterSkin* CurrentSkin() const override { return nullptr; }
  void SetCurrentSkin(const std::string& id, bool) override { calls.push_back("SetCurrentSkin " + id); }
  void ApplyTemporarySkin(const std::string& id) override { calls.push_back("ApplyTemporarySkin " + id); }
  void ResetTemporarySkin() override { calls.push_back("ResetTemporarySkin"); }
  // Answers from owned alone, so with an empty list no skin counts as unlocked. OpenSkin does not
  // add to that list; a test that wants the skin owned afterwards adds it itself.
  bool CheckUnlockSkin(const std::string& guid) override {
    return std::find(owned.begin(), owned.end(), guid) != owned.end();
  }
  void OpenSkin(const std::string& where, const std::string& guid) override { calls.push_back("OpenSkin " + where + " " + guid); }
  void InvokeCharacterDestroyed() override {}
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return selected; }
  platform::reactive::ReactiveCommand<>& OnCharacterDestroyed() override { return destroyed; }
  platform::reactive::ReactiveCommand<> selected, destroyed;
};

// The scene's player manager over a member the test made; a creation puts it at the spawn.
class FakePlayerManager final : public Kordel::Script::Core::Player::PlayerManager {
 public:
  // Not owned; Player sets it. While it is null, Player() returns null too.
  GMI::IGameMember* member = nullptr;
  int created = 0;
  IGameMember* Player() const override { return member; }
  void Init() override {}
  // Makes no new object: it teleports the existing member to the parent's position and returns it.
  // The count goes up even when there is no member and null is returned.
  IGameMember* CreatePlayer(platform::Transform& parent) override {
    ++created;
    if (member) member->Teleport(parent, true);
    return member;
  }
};

// Repeats the stepping helpers of ClimbFixture because its base is the analytics hub, which
// supplies the engine and account used here through pointers.
class ClimbSessionFixture : public Kordel::Script::Analytics::testing::HubTest {
 protected:
  static constexpr double kStep = 0.02;
  static constexpr const char* kMap = CourseBuilder::kMap;

  ClimbSessionFixture() {
    platform::Random::Service().Seed(3);
    // The result is dropped; the call is made for its effect on the engine, ahead of Start.
    engine->Subsystem<platform::physics::PhysicsWorld>();
    Start();
  }
  // The body of a derived destructor runs before its members are destroyed, so the run is taken
  // down while the course, currencies and ads manager still exist.
  ~ClimbSessionFixture() override { DestroyRun(); }

  // The player manager's object with the player member; the member stands at the position.
  template <typename Member = FakeMember>
  Member& Player(Vector3 position) {
    // Call it once per test: a second call adds another member and manager, and players then
    // points at the newer one.
    auto& member = course.MakeMember<Member>("Player", true, position);
    auto& go = platform::GameObject::Create("PlayerManager");
    players = &go.AddComponent<FakePlayerManager>();
    players->member = &member;
    return member;
  }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(kStep);
  }
  void StepSeconds(double s) { Steps(static_cast<int>(s / kStep + 0.5)); }
  // Takes a plain component, so it serves both FakeMember and RecordingPlayer.
  void MoveTo(platform::Component& member, Vector3 position) {
    member.GetGameObject().GetTransform().SetPosition(position);
    Steps(2);
  }
  // Into the fall volume and through the one-second delay: the player is back on its save point.
  void Fall(platform::Component& member) {
    // The target is the centre of the fall volume. The wait of 1.1 s is 55 ticks, which passes the
    // one-second delay with a few ticks to spare.
    MoveTo(member, {0, -20, 0});
    StepSeconds(1.1);
  }
  // Returns a reference into the account, so a test can also change the record through it.
  Kordel::Script::Data::AscendoMapData& Record() { return account->GetAscendoLocationData(kMap); }
  // Returns the JSON of the events with that name, one string for each event, and an empty list
  // when none was sent.
  std::vector<std::string> Names(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& event : flat->Named(name)) out.push_back(event.json);
    return out;
  }

  // Dereferences the account while members are being initialised, so the base class must have
  // created it in its own constructor.
  Kordel::Script::Currencies::CurrencyProvider currencies{*account};
  CourseBuilder course;
  ScriptedAdsManager adsManager;
  FakePlayerManager* players = nullptr;
};

}  // namespace climb::testing
