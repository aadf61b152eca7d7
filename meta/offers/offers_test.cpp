/*
 * Drives the offer system end to end and checks what the player would be left with: the offer
 * file, the state and counters of each record, granted rewards and log lines. A fixture test first
 * fills the catalogue, then starts the system, which reads the file and builds the offers from
 * both. After that, bus signals fire the conditions, while takes and store purchases go through
 * the purchase provider. Persistence is checked by restarting without an implicit save, so a
 * record survives only if the system or the test wrote it. Catalogue entries must therefore be
 * added before the start that should see them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "meta/offers/offer_system_installer.h"
#include "meta/offers/testing/offers_fixture.h"
#include "platform/codec/files.h"
#include "platform/di/lifetime_scope.h"

namespace Offers::testing {
namespace {

using platform::LogLevel;
using Project::Scripts::EventBus::Signals::LeftMouseClickedSignal;
using Project::Scripts::EventBus::Signals::MouseWheelClickedSignal;
using Project::Scripts::EventBus::Signals::RightMouseClickedSignal;
using Project::Scripts::EventBus::Signals::StartInterAdvSignal;

// A file that cannot be opened gives an empty text instead of an error, so a missing file shows up
// as a failed comparison in the calling test.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates the folder first, because a test may write its file before the system has ever run. The
// stream is a temporary, so the text is flushed and closed when the statement ends and the next
// start reads all of it.
void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

TEST(OfferSkuTest, ProductIdsFollowTheApplicationIdentifierAndUnknownTextsAreRefused) {
  // The identifier is process-wide and this test runs without the fixture, so it puts the old
  // value back itself. The checks in between are EXPECTs, which do not leave the test early and so
  // cannot skip that last step.
  const std::string previous = platform::Application::Identifier();
  platform::Application::SetIdentifier("com.test.game");
  struct Case {
    SKU sku;
    std::string productId;
  };
  // The first three members have a suffix and give the identifier plus that suffix. The last two
  // have none and fall back to the bare member name.
  for (const Case& c : {Case{SKU::NoAds, "com.test.game_noads"}, Case{SKU::HorseDanceEmotion, "com.test.game_horsedance_emo"},
                        Case{SKU::AmusementParkMap, "com.test.game_amusement_park"},
                        Case{SKU::AmusementParkTwoMap, "AmusementParkTwoMap"}, Case{SKU::None, "None"}}) {
    EXPECT_EQ(OfferSKUExtensions::GetSKUString(c.sku), c.productId);
    // A member without a suffix is no product: its name must not be read back as one.
    const bool product = c.sku != SKU::None && c.sku != SKU::AmusementParkTwoMap;
    EXPECT_EQ(OfferSKUExtensions::GetSKUByString(c.productId), product ? c.sku : SKU::None) << c.productId;
  }
  EXPECT_EQ(OfferSKUExtensions::GetSKUByString("x"), SKU::None);
  // The suffix is a known one, but the text before it is not the current identifier,
  // com.test.game. Matching the ending alone is not enough.
  EXPECT_EQ(OfferSKUExtensions::GetSKUByString("com.other_noads"), SKU::None);
  platform::Application::SetIdentifier(previous);
}

// ---- The offer file ----------------------------------------------------------------------------

TEST_F(OffersTest, FileIsWrittenInItsFixedFormAndEveryLoadCountsASessionOfAnActiveOffer) {
  // The fixture's clock stands at 09:20:30 UTC with an offset of one hour, so local time is
  // 10:20:30. Adding 3600 seconds gives the 11:20:30+01:00 expected below, while MemePack sets no
  // duration and ends at 10:20:30.
  AddOffer(SKU::NoAds)._endTimeSeconds = 3600;
  AddOffer(SKU::MemePack)._instantActive = true;
  StartSystem();
  // Starting without a file leaves an empty dictionary on disk, so an explicit save is needed to
  // bring the two records into it.
  file->Save();
  EXPECT_EQ(ReadFile(OffersDataController::FilePath()),
            "{\n"
            "  \"OffersSaveDataDictionary\": {\n"
            "    \"NoAds\": {\n"
            "      \"OfferState\": 0,\n"
            "      \"ShowCount\": 0,\n"
            "      \"SessionCount\": 0,\n"
            "      \"IsFirstSession\": true,\n"
            "      \"IsMoreOneSession\": false,\n"
            "      \"EndTime\": \"2025-03-01T11:20:30.0000000+01:00\"\n"
            "    },\n"
            "    \"MemePack\": {\n"
            "      \"OfferState\": 1,\n"
            "      \"ShowCount\": 0,\n"
            "      \"SessionCount\": 1,\n"
            "      \"IsFirstSession\": false,\n"
            "      \"IsMoreOneSession\": true,\n"
            "      \"EndTime\": \"2025-03-01T10:20:30.0000000+01:00\"\n"
            "    }\n"
            "  }\n"
            "}");
  // The derived members are not read; the end time keeps its offset.
  const OffersData read = ReadOffersText(
      R"({"OffersSaveDataDictionary":{"MemePack":{"OfferState":1,"ShowCount":4,"SessionCount":2,)"
      R"("IsFirstSession":true,"IsMoreOneSession":false,"EndTime":"2025-03-01T10:20:30.12+03:00"}}})");
  const OfferData& memePack = read.OffersSaveDataDictionary.at(SKU::MemePack);
  // The text holds 2 sessions, and rebuilding an Active record through its constructor adds one,
  // which gives 3. ShowCount is passed through unchanged.
  EXPECT_EQ(memePack.SessionCount, 3);
  EXPECT_EQ(memePack.ShowCount, 4);
  // The fraction .12 is padded to seven digits, and +03:00 stays although the test clock runs at
  // +01:00.
  EXPECT_EQ(memePack.EndTime.ToIsoString(), "2025-03-01T10:20:30.1200000+03:00");

  // MemePack stands at 1 session in memory. Saving 1 and restarting gives 2, then saving 2 and
  // restarting gives 3. Without the saves each restart would begin again from the older file.
  // NoAds is Inactive, so its count stays at 0 through the same loads.
  file->Save();
  Restart();
  file->Save();
  Restart();
  EXPECT_EQ(Record(SKU::MemePack).SessionCount, 3);
  EXPECT_EQ(Record(SKU::NoAds).SessionCount, 0);
}

TEST_F(OffersTest, MissingFileStartsEmptyAndIsWrittenAtOnce) {
  AddOffer(SKU::NoAds);
  StartSystem();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Load save error: "));
  // The dictionary is empty although NoAds already has a record in memory: the write happens
  // during the load, before the controller adds records for the catalogue.
  EXPECT_EQ(ReadFile(OffersDataController::FilePath()), "{\n  \"OffersSaveDataDictionary\": {}\n}");
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Inactive);
}

TEST_F(OffersTest, DamagedFileIsKeptAsideAndNeverReplacedWithoutACopy) {
  // The text breaks off inside a record, as a half-written file would, so it cannot be parsed at
  // all.
  const std::string damaged = R"({"OffersSaveDataDictionary":{"NoAds":{"OfferState":2,"ShowCount")";
  WriteText(OffersDataController::FilePath(), damaged);
  AddOffer(SKU::NoAds);
  StartSystem();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Load save error: "));
  // Only the prefix of the copy's name is fixed here, so the folder is searched by pattern. The
  // count is asserted because the first entry is read right after.
  const auto aside = platform::codec::ListFiles(platform::Application::PersistentDataPath(), "offer.txt.corrupt-*");
  ASSERT_EQ(aside.size(), 1u);
  // The copy must match byte for byte, since it is the only remaining trace of the player's
  // purchases once the system has started empty.
  EXPECT_EQ(ReadFile(platform::codec::JoinPath(platform::Application::PersistentDataPath(), aside[0])), damaged);
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Inactive);
}

TEST_F(OffersTest, TakenOfferSurvivesAKillRightAfterTheTake) {
  AddOffer(SKU::NoAds)._instantActive = true;
  StartSystem();
  // The state must be written by the take itself, because a purchase that lived only in memory
  // would be lost if the process died before the next save.
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::NoAds));
  Restart();  // no pause, no save: the take itself wrote the file
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Purchased);
  EXPECT_TRUE(controller->PurchasedOfferExists());
}

// ---- The state machine ---------------------------------------------------------------------------

TEST(OfferStateTest, TransitionTable) {
  using S = OfferState;
  const std::vector<S> all{S::Inactive, S::Active, S::Purchased, S::Suspend, S::Unavailable, S::Restored};
  // Each row lists the targets that may be reached from its key. What is not listed must be
  // refused, including a change from a state to itself: of the 36 pairs, 15 are allowed and 21 are
  // not.
  const std::map<S, std::vector<S>> allowed{{S::Inactive, {S::Active, S::Suspend, S::Restored, S::Purchased}},
                                            {S::Active, {S::Purchased, S::Suspend, S::Unavailable, S::Restored}},
                                            {S::Purchased, {S::Suspend, S::Unavailable}},
                                            {S::Suspend, {S::Active, S::Unavailable}},
                                            {S::Unavailable, {S::Active, S::Suspend}},
                                            {S::Restored, {S::Suspend}}};
  for (S from : all)
    for (S to : all) {
      // Looking up with at() throws for a state that has no row, so a state added to the list
      // above cannot pass without a row of its own.
      const auto& list = allowed.at(from);
      EXPECT_EQ(IsOfferStateChangeAllowed(from, to), std::find(list.begin(), list.end(), to) != list.end())
          << ToString(from) << " -> " << ToString(to);
    }
}

// Each saved state, then: the activation condition fires, the show conditions fire, the end
// time passes, and the offer is taken.
TEST_F(OffersTest, EachStateUnderActivateShowExpireAndTake) {
  // One row of the table: the state in the file, the state after the activation signal, the shows
  // added by both show signals together, and whether a take succeeds.
  struct Case {
    OfferState saved;
    OfferState afterActivate;
    int shows;
    bool taken;
  };
  using S = OfferState;
  // The single show of the first two rows comes from different signals. An offer activated during
  // this run gets its first show from the right click, while one already Active at the start can
  // only replay, on the wheel click.
  const Case cases[] = {
      {S::Inactive, S::Active, 1, true},        {S::Active, S::Active, 1, true},
      {S::Purchased, S::Purchased, 0, false},   {S::Suspend, S::Suspend, 0, false},
      {S::Unavailable, S::Unavailable, 0, false}, {S::Restored, S::Restored, 0, false},
  };
  // The catalogue entry is built once and shared by the rows, because tearing the system down
  // leaves the configuration alone.
  auto& offer = AddOffer(SKU::NoAds);
  offer._endTimeSeconds = 60;
  offer._offerActivationConditions.emplace_back(Condition<LeftMouseClickedCondition>("Left"));
  offer._offerFirstShowConditions.emplace_back(Condition<RightMouseClickedShow>("Right"));
  offer._offerReplayConditions.emplace_back(Condition<MouseWheelClickedShow>("Wheel"));
  AddReward(offer, "Stars");
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.saved));
    // The previous row's system goes before its file is replaced, so nothing of it is still
    // running when the new file is read. On the first row there is no system yet, which the
    // teardown accepts.
    TearDownSystem();
    rewards.granted.clear();
    OffersData saved;
    // The record is built as Inactive and gets its real state afterwards. Building it as Active
    // would already count a session here, before the load counts its own.
    saved.OffersSaveDataDictionary[SKU::NoAds] = OfferData(S::Inactive, 0, 0, 60);
    saved.OffersSaveDataDictionary[SKU::NoAds].OfferState = c.saved;
    WriteText(OffersDataController::FilePath(), WriteOffersText(saved));
    StartSystem();

    bus->Invoke(LeftMouseClickedSignal{});
    EXPECT_EQ(Offer(SKU::NoAds).State(), c.afterActivate);
    // Taken after the activation signal, so the difference covers the two show signals and nothing
    // earlier.
    const int before = Record(SKU::NoAds).ShowCount;
    bus->Invoke(RightMouseClickedSignal{});
    bus->Invoke(MouseWheelClickedSignal{});
    EXPECT_EQ(Record(SKU::NoAds).ShowCount - before, c.shows);

    // The offer ends 60 seconds after its row begins, so one hour is well past it. The clock is
    // not set back between rows, but each row derives its end time from the clock as it then
    // stands.
    clock_->AdvanceSeconds(3600);  // the end time is shown, never enforced
    EXPECT_EQ(Offer(SKU::NoAds).State(), c.afterActivate);

    EXPECT_EQ(controller->PurchaseProvider().TakeOffer(SKU::NoAds), c.taken);
    // Rows that refuse the take must leave the reward list empty, since a refusal that still
    // granted something would give the reward away.
    EXPECT_EQ(rewards.granted, c.taken ? std::vector<std::string>{"Stars"} : std::vector<std::string>{});
    EXPECT_EQ(Offer(SKU::NoAds).State(), c.taken ? S::Purchased : c.afterActivate);
    // A second take grants nothing more.
    EXPECT_FALSE(controller->PurchaseProvider().TakeOffer(SKU::NoAds));
    EXPECT_EQ(rewards.granted.size(), c.taken ? 1u : 0u);
  }
}

TEST_F(OffersTest, IconAndInstantOffersAreActiveFromTheStartAndLaterStartsOnlyReplay) {
  // The icon alone makes this offer active at the start, as _instantActive is not set on it.
  // MemePack uses that flag instead, and NovaSkin has neither, so it stays Inactive.
  auto icon = MakeAsset<OfferIconDataDefaultSO>("00000000-0000-4000-8000-0000000001c0", "Icon");
  icon->_needIconShow = true;
  auto& withIcon = AddOffer(SKU::NoAds);
  withIcon._iconData = platform::AssetRef<OfferIconDataBaseSO>(icon);
  withIcon._offerFirstShowConditions.emplace_back(Condition<RightMouseClickedShow>("Right"));
  withIcon._offerReplayConditions.emplace_back(Condition<MouseWheelClickedShow>("Wheel"));
  // The right click is in both lists, so it could cause either kind of show. The log line checked
  // at the end tells which one it was.
  withIcon._offerReplayConditions.emplace_back(Condition<RightMouseClickedShow>("Right"));
  AddOffer(SKU::MemePack)._instantActive = true;
  AddOffer(SKU::NovaSkin);
  StartSystem();
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Active);
  EXPECT_EQ(Offer(SKU::MemePack).State(), OfferState::Active);
  EXPECT_EQ(Offer(SKU::NovaSkin).State(), OfferState::Inactive);
  EXPECT_EQ(Record(SKU::NoAds).SessionCount, 1);
  // The message belongs to activation by conditions. Offers that are active from the start do not
  // go through it.
  EXPECT_FALSE(log.Contains("activated"));

  // The Active state and its session count reach the next run through this save, where the load
  // raises the count from 1 to 2.
  file->Save();
  Restart();
  EXPECT_EQ(Record(SKU::NoAds).SessionCount, 2);
  // The replay list's first condition names the occasion, whichever of them fired.
  bus->Invoke(RightMouseClickedSignal{});
  // The right click fires the replay list's second condition, and one signal gives one show.
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 1);
  EXPECT_EQ(controller->OpenOfferDescription(), "Offers.MouseWheelClickedShow");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[OfferReactiveImpl]: Offer com.test.game_noads replay shown"));
  EXPECT_FALSE(log.Contains("first shown")) << "an offer found active never gets a first show";
}

TEST_F(OffersTest, ActivationWaitsForEveryConditionAndFirstShowNeedsAFreshRecord) {
  auto& offer = AddOffer(SKU::NoAds);
  offer._offerActivationConditions.emplace_back(Condition<LeftMouseClickedCondition>("Left"));
  auto afterAds = Condition<OpenAfterAdsOfferShowCondition>("AfterAds");
  // The condition waits for an ad count of 2, which is the count carried by the signal sent
  // further down.
  afterAds->_targetAdvCount = 2;
  offer._offerFirstShowConditions.emplace_back(Condition<RightMouseClickedShow>("Right"));
  offer._offerFirstShowConditions.emplace_back(afterAds);
  AddOffer(SKU::MemePack);  // no activation conditions: never activated by the watch
  StartSystem();

  // The offer is still Inactive, so its show condition has no effect yet, and the click is not
  // made up for after activation.
  bus->Invoke(RightMouseClickedSignal{});
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 0);
  // The start may already have sent icon updates, so only the difference from here is compared.
  const int updates = iconUpdates;
  bus->Invoke(LeftMouseClickedSignal{});
  // The second click finds the offer already Active. It must not add a session, another icon
  // update or a second log line.
  bus->Invoke(LeftMouseClickedSignal{});
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Active);
  EXPECT_EQ(Record(SKU::NoAds).SessionCount, 1);
  EXPECT_EQ(iconUpdates - updates, 1);
  const auto warnings = log.Lines(LogLevel::Warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "[OfferReactiveImpl]: Offer com.test.game_noads activated"), 1);
  EXPECT_EQ(Offer(SKU::MemePack).State(), OfferState::Inactive);

  StartInterAdvSignal ads;
  ads.InterAdvCount = 2;
  bus->Invoke(ads);
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 1);
  // A first show is described by the condition that fired, here the second in its list. A replay
  // differs: it takes the description of the first condition in its list.
  EXPECT_EQ(controller->OpenOfferDescription(), "Offers.OpenAfterAdsOfferShowCondition");
  bus->Invoke(RightMouseClickedSignal{});
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 1) << "the first show happens once";
}

TEST_F(OffersTest, PopupOpenedBeforeActivationPreventsTheFirstShow) {
  auto& offer = AddOffer(SKU::NoAds);
  offer._offerActivationConditions.emplace_back(Condition<LeftMouseClickedCondition>("Left"));
  offer._offerFirstShowConditions.emplace_back(Condition<RightMouseClickedShow>("Right"));
  StartSystem();
  // Opening the popup counts as a show even while the offer is Inactive, so the record is no
  // longer fresh when activation comes.
  controller->InvokeOpenOffer(SKU::NoAds, "Buy skin Ninja");
  bus->Invoke(LeftMouseClickedSignal{});
  bus->Invoke(RightMouseClickedSignal{});
  // The one show is the popup from above. The right click would have made it 2 if a first show
  // were still possible.
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 1);
  EXPECT_FALSE(log.Contains("first shown"));
}

// The climb asks by SKU name: only an active offer of a known name answers, and opening one by
// name is opening it by SKU.
TEST_F(OffersTest, TheClimbReachesOffersByName) {
  auto& offer = AddOffer(SKU::NoAds);
  offer._offerActivationConditions.emplace_back(Condition<LeftMouseClickedCondition>("Left"));
  StartSystem();
  // The calls go through the interface, because that is the contract the climb uses. It takes
  // names where the controller's own methods take SKUs.
  Kordel::Script::Meta::IOfferController& climb = *controller;
  EXPECT_FALSE(climb.IsOfferActive("NoAds"));
  bus->Invoke(LeftMouseClickedSignal{});
  ASSERT_EQ(Offer(SKU::NoAds).State(), OfferState::Active);
  // MemePack is a real member without an offer in this catalogue, and noads differs from the right
  // name only in case, so names must match exactly.
  for (const char* name : {"MemePack", "None", "noads", ""}) EXPECT_FALSE(climb.IsOfferActive(name)) << name;
  EXPECT_TRUE(climb.IsOfferActive("NoAds"));
  climb.InvokeOpenOffer("NoAds", "before second interstitial ad show");
  EXPECT_EQ(controller->OpenOfferDescription(), "before second interstitial ad show");
  // An unknown name is logged and otherwise ignored, so the description of the last opened offer
  // stays as it was.
  climb.InvokeOpenOffer("Bogus", "x");
  EXPECT_EQ(controller->OpenOfferDescription(), "before second interstitial ad show");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[OfferController] No offer is named Bogus"));
}

TEST_F(OffersTest, ReplayIsBlockedWhileAListedOfferIsActive) {
  auto& offer = AddOffer(SKU::NovaSkin);
  offer._instantActive = true;
  // While NoAds is Active, NovaSkin may not be replayed.
  offer._repeatBlockingOffers = {SKU::NoAds};
  offer._offerReplayConditions.emplace_back(Condition<MouseWheelClickedShow>("Wheel"));
  AddOffer(SKU::NoAds)._instantActive = true;
  StartSystem();
  bus->Invoke(MouseWheelClickedSignal{});
  EXPECT_EQ(Record(SKU::NovaSkin).ShowCount, 0);
  // The take moves NoAds from Active to Purchased, which lifts the block without any change to
  // NovaSkin.
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::NoAds));
  bus->Invoke(MouseWheelClickedSignal{});
  // The blocked wheel click is not queued: the total is 1, from the second click, and not 2.
  EXPECT_EQ(Record(SKU::NovaSkin).ShowCount, 1);
}

TEST_F(OffersTest, OneConditionAssetListedTwiceFiresOncePerOffer) {
  // One asset is entered four times, twice in each of two offers. Shared assets must not share
  // progress between offers, and a double entry must not double the show.
  auto afterAds = Condition<OpenAfterAdsOfferShowCondition>("AfterAds");
  afterAds->_targetAdvCount = 1;
  for (SKU sku : {SKU::NoAds, SKU::MemePack}) {
    auto& offer = AddOffer(sku);
    // The offers have to be activated by the click during this run, since one that is active from
    // the start never gets a first show.
    offer._instantActive = false;
    offer._offerActivationConditions.emplace_back(Condition<LeftMouseClickedCondition>("Left"));
    offer._offerFirstShowConditions.emplace_back(afterAds);
    offer._offerFirstShowConditions.emplace_back(afterAds);
  }
  StartSystem();
  bus->Invoke(LeftMouseClickedSignal{});
  StartInterAdvSignal ads;
  ads.InterAdvCount = 1;
  bus->Invoke(ads);
  EXPECT_EQ(Record(SKU::NoAds).ShowCount, 1);
  EXPECT_EQ(Record(SKU::MemePack).ShowCount, 1);
  EXPECT_EQ(afterAds->ShowConditionCheckedSubject().ObserverCount(), 0u) << "the asset itself holds no state";
}

TEST_F(OffersTest, TakingSuspendsTheListedOffersOnce) {
  auto& pack = AddOffer(SKU::MemePack);
  pack._instantActive = true;
  // NovaSkin is taken before the pack, so the pack suspends one Active and one Purchased offer.
  // The transition table allows both changes.
  pack._suspendOffers = {SKU::NoAds, SKU::NovaSkin};
  AddReward(pack, "Pack");
  AddOffer(SKU::NoAds)._instantActive = true;
  AddOffer(SKU::NovaSkin)._instantActive = true;
  StartSystem();
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::NovaSkin));
  const int updates = iconUpdates;
  ASSERT_TRUE(controller->PurchaseProvider().TakeOffer(SKU::MemePack));
  EXPECT_EQ(Offer(SKU::MemePack).State(), OfferState::Purchased);
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Suspend);
  EXPECT_EQ(Offer(SKU::NovaSkin).State(), OfferState::Suspend);
  // The three updates match three state changes: the pack to Purchased, and NoAds and NovaSkin to
  // Suspend.
  EXPECT_EQ(iconUpdates - updates, 3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[[OfferPurchaseProvider]] Offer: com.test.game_memepack purchased"));
  EXPECT_FALSE(controller->PurchaseProvider().TakeOffer(SKU::NoAds)) << "a suspended offer gives nothing";
  // NovaSkin was taken as well but has no rewards configured, so a take can succeed and grant
  // nothing.
  EXPECT_EQ(rewards.granted, (std::vector<std::string>{"Pack"}));
}

TEST_F(OffersTest, UnknownOffersAreLoggedAndIgnored) {
  AddOffer(SKU::NoAds);
  StartSystem();
  // The lookup returns null for an offer outside the catalogue, so it is called directly here; the
  // fixture's shortcut would dereference that null.
  EXPECT_EQ(controller->GetOffer(SKU::GraySkin), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[OfferController] Offer with SKU GraySkin not found."));
  controller->InvokeOpenOffer(SKU::GraySkin, "x");
  EXPECT_FALSE(controller->PurchaseProvider().TakeOffer(SKU::GraySkin));
  // The provider logs the product id, while the controller's message above uses the SKU member
  // name.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[OfferPurchaseProvider] Offer with SKU com.test.game_gray not found"));
  EXPECT_TRUE(rewards.granted.empty());
}

// ---- Store purchases -----------------------------------------------------------------------------

TEST_F(OffersTest, StorePurchaseGrantsOnlyWhenDone) {
  struct Case {
    platform::sdk::StandInAnswer answer;
    bool taken;
  };
  using A = platform::sdk::StandInAnswer;
  auto& offer = AddOffer(SKU::NoAds);
  offer._instantActive = true;
  AddReward(offer, "NoAds");
  for (const Case& c : {Case{A::Answer, true}, Case{A::Cancel, false}, Case{A::Fail, false}, Case{A::NeverAnswer, false}}) {
    SCOPED_TRACE(platform::sdk::StandInAnswerName(c.answer));
    TearDownSystem();
    // The file of an earlier row may hold a Purchased record, which would make the next purchase
    // fail for the wrong reason. Without it the offer starts Active again.
    std::filesystem::remove(OffersDataController::FilePath());
    rewards.granted.clear();
    StartSystem();
    store.Answer = c.answer;
    // The optional separates a callback that never came from one that came with false, which is
    // the difference between NeverAnswer and Cancel or Fail.
    std::optional<bool> finished;
    controller->PurchaseProvider().BuyOffer(SKU::NoAds, [&](bool taken) { finished = taken; });
    EXPECT_TRUE(rewards.granted.empty()) << "nothing before the store answers";
    // A second tap while the store is busy starts no second payment.
    bool second = true;
    // The variable starts as true and is checked before any frame runs, so the refusal has to
    // arrive within the call itself.
    controller->PurchaseProvider().BuyOffer(SKU::NoAds, [&](bool taken) { second = taken; });
    EXPECT_FALSE(second);
    Frames(5);
    EXPECT_EQ(finished.has_value(), c.answer != A::NeverAnswer);
    EXPECT_EQ(finished.value_or(false), c.taken);
    EXPECT_EQ(rewards.granted.size(), c.taken ? 1u : 0u);
    EXPECT_EQ(Offer(SKU::NoAds).State(), c.taken ? OfferState::Purchased : OfferState::Active);
    // Nothing is saved by hand, so a completed purchase is still there only if the take wrote it.
    // An unfinished one must not turn into a purchase through the restart.
    Restart();
    EXPECT_EQ(Offer(SKU::NoAds).State(), c.taken ? OfferState::Purchased : OfferState::Active);
  }
}

TEST_F(OffersTest, StoreViewAnswersForTheStandIn) {
  // Keeps the product asked for and the pending callback, so the test decides when and how the
  // store answers.
  struct View final : platform::sdk::IStorePurchaseView {
    std::string asked;
    std::function<void(platform::sdk::PurchaseResult)> answer;
    void Confirm(const std::string& productId, std::function<void(platform::sdk::PurchaseResult)> answered) override {
      asked = productId;
      answer = std::move(answered);
    }
  } view;
  AddOffer(SKU::NoAds)._instantActive = true;
  AddOffer(SKU::MemePack)._instantActive = true;
  StartSystem();
  store.SetView(&view);
  std::vector<bool> finished;
  for (SKU sku : {SKU::NoAds, SKU::MemePack}) {
    controller->PurchaseProvider().BuyOffer(sku, [&](bool taken) { finished.push_back(taken); });
    Frames(3);
    EXPECT_TRUE(finished.size() < 2u) << "the dialog decides";
    // Calling an empty std::function would throw, so the test stops here if the view was never
    // asked.
    ASSERT_TRUE(view.answer);
    // The stored callback is emptied before it runs. The next round's assertion then proves that
    // the view was asked again, and does not pass on a callback left from the first offer.
    std::exchange(view.answer, {})(sku == SKU::NoAds ? platform::sdk::PurchaseResult::Done
                                                     : platform::sdk::PurchaseResult::Cancelled);
  }
  // The view is local to this test while the store belongs to the fixture, so it is detached
  // before it goes out of scope.
  store.SetView(nullptr);
  EXPECT_EQ(view.asked, "com.test.game_memepack");
  EXPECT_EQ(finished, (std::vector<bool>{true, false}));
  EXPECT_EQ(Offer(SKU::NoAds).State(), OfferState::Purchased);
  EXPECT_EQ(Offer(SKU::MemePack).State(), OfferState::Active);
}

}  // namespace
}  // namespace Offers::testing

namespace Offers::testing {
namespace {

TEST_F(OffersTest, InstallerLoadsTheFileWhileBindingAndBuildsTheOffersOnStart) {
  AddOffer(SKU::NoAds)._instantActive = true;
  auto& root = platform::GameObject::Create("OfferSystem");
  auto& saver = root.AddComponent<Kordel::Script::Data::ApplicationDataSaver>();
  auto& offers = platform::GameObject::Create("OfferController", &root.GetTransform());
  auto& busComponent = offers.AddComponent<EventBus>();
  auto& offerController = offers.AddComponent<OfferController>();
  auto& installer = root.AddComponent<Project::Scripts::EventBus::Installers::OfferSystemInstaller>();
  // The references are set by hand before binding, because InstallBindings works from them.
  installer._eventBus = &busComponent;
  installer._offerController = &offerController;
  installer._inAppPurchaserConfig = platform::AssetRef<InAppPurchaserConfig>(config);
  installer._applicationDataSaver = &saver;

  platform::di::ContainerBuilder builder;
  installer.InstallBindings(builder);
  EXPECT_TRUE(platform::codec::FileExists(OffersDataController::FilePath())) << "read, and written back, while binding";
  auto scope = builder.Build();
  EXPECT_EQ(scope->TryResolve<OfferController>(), &offerController);
  EXPECT_EQ(scope->TryResolve<EventBus>(), &busComponent);
  // The activation controller was not created by the test: the binding makes its object and places
  // it under the offer controller's object.
  auto* gate = scope->TryResolve<OfferActivationController>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->GetGameObject().Name(), "OfferActivationController");
  EXPECT_EQ(gate->GetTransform().Parent(), &offers.GetTransform());
  // Binding loads the data but builds no offers. That waits for the installer's start in the first
  // frame.
  EXPECT_TRUE(offerController.RuntimeOffers().empty());

  Frames(1);  // the installer starts
  ASSERT_EQ(offerController.RuntimeOffers().size(), 1u);
  EXPECT_EQ(offerController.GetOffer(SKU::NoAds)->State(), OfferState::Active);
  // The climb reaches the offers through their contract.
  EXPECT_EQ(scope->TryResolve<Kordel::Script::Meta::IOfferController>(), &offerController);
  // The pause reaches the offer file through the saver, which proves that the installer registered
  // the file with it. The Active state is then found on disk without a direct save.
  saver.OnApplicationPause(true);
  EXPECT_NE(ReadFile(OffersDataController::FilePath()).find("\"OfferState\": 1"), std::string::npos);
}

}  // namespace
}  // namespace Offers::testing
