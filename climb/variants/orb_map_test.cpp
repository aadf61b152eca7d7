/*
 * Tests pickups on quest run tracks, a controller that drops and rolls orbs, and a rope course
 * that moves its own respawn point. Each fixture builds scene objects in code, wires them by
 * reference and leaves it to the test to initialize the track or location, because pickups and the
 * first orb appear within that call. The tests then step the simulation, move members or raise
 * quest events, and read the outcome from the account, the item list or the recorded times. The
 * orb tests keep a clock of their own beside the simulation, so the two have to be advanced
 * together.
 */
#include "climb/variants/orb_map.h"

#include <gtest/gtest.h>

#include <cmath>

#include "climb/climb_types.h"
#include "climb/testing/climb_fixture.h"
#include "climb/triggers/climb_triggers.h"
#include "platform/reactive/event.h"

namespace climb::testing {
namespace {

namespace O = Kordel::Script::Core::MiniGames::OrbMap;
namespace PI = Kordel::Script::Core::Ascendo::ProgressItems;
namespace Base = Kordel::Script::Core::Ascendo::Triggers::Base;
using Kordel::Script::Data::ProgressCollectableItemType;
using Kordel::Script::Data::QuestId;
using platform::Ref;
using platform::Transform;

// Stands in for the map's quest giver.
class QuestGiver : public platform::Behaviour, public A::IQuestProgressSource {
 public:
  platform::reactive::Event<QuestId> progress;
  // The returned handle holds a token and a raw pointer to this giver, so the giver has to be
  // alive still when a subscriber lets go of it.
  platform::reactive::Disposable SubscribeQuestProgress(std::function<void(QuestId)> handler) override {
    auto token = progress.Add(std::move(handler));
    return platform::reactive::Disposable::Create([this, token] { progress.Remove(token); });
  }
};

class OrbMapTest : public ClimbFixture {
 protected:
  OrbMapTest() {
    platform::physics::RegisterPhysicsContentTypes();  // the orb pool copies its template
    Kordel::Script::RegisterClimbTypes();
  }

  static Ref<Transform> Point(const std::string& name, Vector3 at, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(at);
    return Ref<Transform>(&go.GetTransform());
  }

  static platform::AssetRef<platform::Template> Pickup() {
    return platform::AssetRef<platform::Template>(std::make_shared<platform::Template>(
        "Pickup", "Pickup.json", "",
        platform::Json::parse(R"({"objects": [{"id": 1, "name": "Pickup", "transform": {},
           "components": [{"type": "_Kordel.Script.Core.Collectables.BaseCollectibleItem", "fields": {}}]}]})")));
  }

  // A track "Easy" with five coin points and one chest point.
  O::QuestRunChallenge Track(QuestGiver& giver) {
    // Five coins and one chest match the five points and the single point given below, so a track
    // with nothing collected holds 6 items. Each call replaces the list in the fixture's config.
    config->_progressCollectableItemAssetData = {{ProgressCollectableItemType::Coin, "Coin", Pickup(), 5, false},
                                                 {ProgressCollectableItemType::Chest, "Chest", Pickup(), 1, false}};
    auto& go = GameObject::Create("Track");
    auto& items = go.AddComponent<PI::TrackCollectableItemManager>();
    items._config = platform::AssetRef<PI::ProgressCollectableItemConfig>(config);
    PI::PointOfProgressCollectableItemType coins{ProgressCollectableItemType::Coin, {}};
    // Coin i stands at z 100 + 2 * i.
    for (int i = 0; i < 5; ++i) coins.Points.push_back(Point("C" + std::to_string(i), {0, 1, 100.0f + 2 * i}));
    items._pointsOfProgressCollectableItemType = {
        coins, {ProgressCollectableItemType::Chest, {Point("Chest", {3, 1, 100})}}};
    O::QuestRunChallenge track;
    track._trackName = "Easy";
    track._trackCollectableItemManager = Ref<PI::TrackCollectableItemManager>(&items);
    track._multiplyMapQuest = Ref<platform::Behaviour>(&giver);
    return track;
  }

  // A data name carries the track name, the word for the item and a zero-based index, as in "Easy
  // Coin 2", so comparing names checks both which items exist and their order.
  std::vector<std::string> Names(const PI::TrackCollectableItemManager& items) {
    std::vector<std::string> out;
    for (const auto& item : items.Items()) out.push_back(item->DataName());
    return out;
  }

  std::shared_ptr<PI::ProgressCollectableItemConfig> config = std::make_shared<PI::ProgressCollectableItemConfig>();
};

TEST_F(OrbMapTest, AQuestRunTrackLeavesOutWhatWasCollectedAndPutsEverythingBackWhenTheQuestMoves) {
  auto& giver = GameObject::Create("Giver").AddComponent<QuestGiver>();
  auto& location = Course<O::MapQuestLocation>(2);
  location._ballRunChallenges.push_back(Track(giver));
  // The records have to be in the account before Initialize, which lays out the pickups. Coins 1
  // and 3 are left out and the others keep the index of their point instead of closing up: the
  // second item is coin 2, with id 3 (index plus one) at z 100 + 2 * 2 = 104.
  account.AddProgressItem(kMap, ProgressCollectableItemType::Coin, "Easy Coin 1", false);
  account.AddProgressItem(kMap, ProgressCollectableItemType::Coin, "Easy Coin 3", false);
  Steps(1);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  auto& items = *location._ballRunChallenges[0]._trackCollectableItemManager;
  EXPECT_EQ(Names(items), (std::vector<std::string>{"Easy Coin 0", "Easy Coin 2", "Easy Coin 4", "Easy Chest 0"}));
  EXPECT_EQ(items.Items()[1]->Id(), 3);
  EXPECT_EQ(items.Items()[1]->GetTransform().Position(), (Vector3{0, 1, 104}));
  Steps(1);
  // A copy of the references, because the quest event refills the manager's own list. Each copied
  // reference has to turn empty once its object is destroyed.
  const auto before = items.Items();

  giver.progress.Invoke(QuestId::EasyBallRun);
  Steps(1);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"Easy Coin 0", "Easy Coin 1", "Easy Coin 2", "Easy Coin 3",
                                                    "Easy Coin 4", "Easy Chest 0"}));
  EXPECT_FALSE(account.CheckProgressItemCollected(kMap, ProgressCollectableItemType::Coin, "Easy Coin 1"));
  EXPECT_FALSE(account.CheckProgressItemCollected(kMap, ProgressCollectableItemType::Coin, "Easy Coin 3"));
  for (const auto& old : before) EXPECT_FALSE(old) << "an old item is left lying";

  location.Dispose();
  giver.progress.Invoke(QuestId::EasyBallRun);  // no longer heard
  Steps(1);
  EXPECT_EQ(items.Items().size(), 6u);
}

// Drives a track with no location around it, so the map, the account and the currencies are handed
// over directly.
TEST_F(OrbMapTest, ACollectedTrackItemIsRecordedForTheMap) {
  auto& giver = GameObject::Create("Giver").AddComponent<QuestGiver>();
  auto track = Track(giver);
  track.Initialize(kMap, nullptr, &account, &currencies);
  auto& items = *track._trackCollectableItemManager;
  Steps(1);
  // With nothing collected, index 2 is "Easy Coin 2". The item is fetched first because
  // ItemCollected shortens the list from 6 to 5.
  auto* third = items.Items()[2].Get();
  items.ItemCollected(third);
  EXPECT_TRUE(account.CheckProgressItemCollected(kMap, ProgressCollectableItemType::Coin, "Easy Coin 2"));
  EXPECT_EQ(items.Items().size(), 5u);
  track.Dispose();
}

TEST(OrbMath, TheRollAngleIsTheDistanceOverTheCircumferenceAndTheFallAxisFallsBackToRight) {
  // The angle is 360 * distance / (2 * pi * radius). At radius 1 a distance of 2 pi is a full
  // turn; at radius 2 a distance of pi is a quarter of the circumference 4 pi, so 90 degrees.
  // Radius 0 has no circumference to divide by and gives 0.
  EXPECT_NEAR(O::OrbController::RollAngle(2 * platform::Mathf::PI, 1), 360, 1e-3f);
  EXPECT_NEAR(O::OrbController::RollAngle(platform::Mathf::PI, 2), 90, 1e-3f);
  EXPECT_EQ(O::OrbController::RollAngle(5, 0), 0);
  struct Case {
    Vector3 dir, axis;
  };
  // The expected axis is up crossed with the direction: +z gives +x, and +x gives -z. For straight
  // up or down that product is zero, so right (1, 0, 0) stands in.
  for (const Case& c : {Case{{0, 0, 1}, {1, 0, 0}}, Case{{1, 0, 0}, {0, 0, -1}}, Case{{0, -1, 0}, {1, 0, 0}},
                        Case{{0, 1, 0}, {1, 0, 0}}}) {
    const Vector3 axis = O::OrbController::FallAxis(c.dir);
    EXPECT_NEAR((axis - c.axis).Magnitude(), 0, 1e-5f) << c.dir.x << c.dir.y << c.dir.z;
  }
}

// An orb track down +z from (0, 5, 60) to (0, 1, 80); the blocker volume sits aside at x 20.
class OrbRunTest : public OrbMapTest {
 protected:
  // Leaves Initialize to the test, since the first orb spawns inside that call and the handlers
  // attached below have to be in place to record it.
  O::BallRunLocation& Map() {
    auto& location = Course<O::BallRunLocation>(2);
    auto& go = GameObject::Create("Orbs");
    controller = &go.AddComponent<O::OrbController>();
    controller->_spawnPoint = Point("Spawn", {0, 15, 60}, &go.GetTransform());
    controller->_startPoint = Point("Start", {0, 5, 60});
    controller->_orbPath = {{0, 4, 70}, {0, 1, 80}};
    auto& orbGo = GameObject::Create("Orb");
    auto& sphere = orbGo.AddComponent<platform::physics::SphereCollider>();
    sphere.SetRadius(1);
    sphere.SetIsTrigger(true);
    auto& orb = orbGo.AddComponent<O::OrbItem>();
    orb._orbCollider = Ref<platform::physics::SphereCollider>(&sphere);
    orb._obstacle = Ref<A::AscendoObstacle>(&orbGo.AddComponent<A::AscendoObstacle>());
    orbGo.SetActive(false);
    // A single orb item serves the whole run. It is back about 10 s after its spawn, some 2 s
    // before the next spawn is due.
    controller->_orbItems.emplace_back(&orb);
    auto& blocker = Box("Blocker", {20, 0, 0}, {4, 4, 4}, nullptr);
    controller->_spawnBlockerTrigger = Ref<Base::PlayerEventTrigger>(&blocker.AddComponent<Base::PlayerEventTrigger>());
    location._orbControllers.emplace_back(controller);
    // Run advances the clock after the step, so an event raised during a step is stamped with the
    // time at which that step began. The tolerances in the tests allow for this.
    controller->OnOrbSpawned.Add([this](O::OrbItem*) { spawns.push_back(now); });
    controller->OnOrbStartRolling.Add([this] { rolls.push_back(now); });
    controller->OnOrbFall.Add([this] { falls.push_back(now); });
    return location;
  }

  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step; a bare cast would lose a step
    // whenever the quotient lands just below a whole number.
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) {
      Steps(1);
      now += kStep;
    }
  }

  O::OrbController* controller = nullptr;
  double now = 0;
  std::vector<double> spawns, rolls, falls;
};

TEST_F(OrbRunTest, AnOrbDropsRollsFallsOffAndReturnsAndANewOneFollowsEveryTwelveSeconds) {
  auto& location = Map();
  auto& player = Member("Player", true, {40, 0, 0});
  // This step is not added to the clock, so time 0 is the moment of Initialize.
  Steps(1);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  ASSERT_EQ(spawns.size(), 1u);
  O::OrbItem* orb = controller->CurrentOrb();
  ASSERT_NE(orb, nullptr);
  Run(1.05);
  ASSERT_EQ(rolls.size(), 1u);
  EXPECT_NEAR(rolls[0], 1.0, 0.05);
  Run(3.5);  // half way along the track: rolled while it went
  EXPECT_GT(orb->GetTransform().Position().z, 60);
  EXPECT_GT(platform::Quaternion::Angle(orb->GetTransform().Rotation(), platform::Quaternion::Identity()), 1);
  Run(6);
  ASSERT_EQ(falls.size(), 1u);
  EXPECT_NEAR(falls[0], 10.0, 0.06);
  EXPECT_EQ(controller->CurrentOrb(), nullptr);
  EXPECT_FALSE(orb->GetGameObject().ActiveSelf());  // back in the pool
  EXPECT_EQ(orb->GetTransform().Position(), controller->_spawnPoint->Position());
  Run(2.1);
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_NEAR(spawns[1], 12.0, 0.06);

  // The player in the blocker volume 5 s after that spawn holds the clock until 7 s after leaving.
  Run(spawns[1] + 5 - now - 2 * kStep);
  // MoveTo takes two steps that the clock must be given by hand, which is why the run before it
  // stops two steps short. The player arrives 5 s into the 12 s interval, leaving 7 s.
  MoveTo(player, {20, 0, 0});
  now += 2 * kStep;
  EXPECT_FALSE(controller->CanSpawnOrb());
  // Far longer than the 7 s left, so a clock that went on running would produce a third spawn
  // here.
  Run(20);
  EXPECT_EQ(spawns.size(), 2u);
  EXPECT_EQ(falls.size(), 2u);  // the orb in flight finished
  MoveTo(player, {40, 0, 0});
  now += 2 * kStep;
  const double left = now;
  // The checks at 6.8 s and 7.2 s after leaving bracket the 7 s that remained.
  Run(6.8);
  EXPECT_EQ(spawns.size(), 2u);
  Run(0.4);
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_NEAR(spawns[2] - left, 7.0, 0.1);
}

TEST_F(OrbRunTest, AnOrbTouchingThePlayerIsAFallOfTheCourse) {
  auto& location = Map();
  // The straight leg from (0, 4, 70) to (0, 1, 80) is at y 2.5 for z 75, half a unit below the
  // player's position and within the orb's radius of 1.
  auto& player = Member("Player", true, {0, 3, 75});  // on the track
  Steps(1);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  Run(8);
  EXPECT_EQ(location.PlayerFallCount(), 1);
  Run(1.5);
  ASSERT_FALSE(player.teleports.empty());
  EXPECT_EQ(player.teleports.back(), course.Spawn(1));
}

TEST_F(OrbMapTest, TheRopeCourseMovesItsRespawnPointWithoutTouchingTheAccount) {
  auto& location = Course<O::JumpRopeLocation>(3);
  auto& player = Member("Player", true, {40, 0, 0});
  auto& set = Box("SetZone", {0, 0, 50}, {4, 4, 4}, nullptr);
  auto& service = set.AddComponent<A::Triggers::SetSavePointTriggerService>();
  service._jumpRopeLocation = Ref<A::AscendoLocation>(&location);
  service._point = Point("RopePoint", {0, 1, 52});
  // The course has three challenges, so reading back id 7 can only mean the rope point.
  service._id = 7;
  set.AddComponent<A::Triggers::ServiceNotifierTrigger>()._triggerService.emplace_back(&service);
  auto& reset = Box("ResetZone", {0, 0, 70}, {4, 4, 4}, nullptr);
  auto& resetService = reset.AddComponent<A::Triggers::ResetSavePointTriggerService>();
  resetService._jumpRopeLocation = Ref<A::AscendoLocation>(&location);
  reset.AddComponent<A::Triggers::ServiceNotifierTrigger>()._triggerService.emplace_back(&resetService);
  account.UpdateAscendoLocationCurrentPointId(kMap, 2);
  Steps(1);
  location.Initialize(&account, nullptr, nullptr, nullptr);
  MoveTo(player, {0, 0, 50});
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 7);
  location.GameMemberFall(&player);
  Seconds(1.2);
  ASSERT_FALSE(player.teleports.empty());
  EXPECT_EQ(player.teleports.back(), (Vector3{0, 1, 52}));
  EXPECT_EQ(StoredId(), 2);
  // The reset goes to id 1, neither to the stored 2 nor to an earlier point. The direct calls
  // below follow the same rule, from id 3 back to 1.
  MoveTo(player, {0, 0, 70});
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 1);
  location.SetSavePoint(challenges[2]->SavePointInfo());
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 3);
  location.ResetSavePoint();
  EXPECT_EQ(location.CurrentSavePointInfo().Id, 1);
}

}  // namespace
}  // namespace climb::testing
