// Cannon guns: the firing patterns on game time, the start/stop switch, and a ball's flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The triggers inject a panel manager: its type must be complete first.
#include "foundation/panels/panel_manager.h"
#include "climb/triggers/climb_triggers.h"
#include "minigames/cannons/cannon_guns.h"
#include "minigames/testing/ride_fixture.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace minigames::testing {
namespace {

namespace C = Kordel::Script::Core::MiniGames::Cannons;
using platform::Ref;

// One shot as the recorder saw it: the index of the cannon and the game time.
struct Shot {
  int cannon;
  double at;
};

// A recoil animation that only notes when its cannon fired.
class ShotRecorder : public Kordel::Script::Animation::Base::TweenAnimationBase {
 public:
  platform::tween::Tween StartAnimation() override { return {}; }
  platform::tween::Tween StartReverseAnimation() override { return {}; }
  // CannonGun::Fire calls this on each of its animations, which makes it a hook for counting
  // shots. The empty tween is enough for the SetLink that Fire chains onto it.
  platform::tween::Tween StartWiggling() override {
    shots->push_back({cannon, platform::Time::GameTime()});
    return {};
  }
  std::vector<Shot>* shots = nullptr;
  int cannon = 0;
};

class CannonTest : public RideFixture {
 protected:
  // A ball template that flies without gravity, with its push trigger on a child.
  C::CannonBall& BallTemplate(float lifeTime) {
    auto& go = GameObject::Create("Ball");
    // The template stays inactive, so it does not fly or hit anything itself; the pool makes the
    // balls that do.
    go.SetActive(false);
    go.AddComponent<platform::physics::SphereCollider>().SetRadius(0.2f);
    auto& rb = go.AddComponent<platform::physics::Rigidbody>();
    // Without gravity the ball flies straight, so the aim and the distance alone decide whether it
    // hits.
    rb.SetUseGravity(false);
    auto& hitGo = GameObject::Create("Hit", &go.GetTransform());
    auto& hitVolume = hitGo.AddComponent<platform::physics::SphereCollider>();
    // Wider than the solid ball's 0.2, so the trigger reaches the player before the body does.
    hitVolume.SetRadius(0.5f);
    hitVolume.SetIsTrigger(true);
    auto& trigger = hitGo.AddComponent<Kordel::Script::Core::Ascendo::Triggers::CannonPlayerTrigger>();
    auto& ball = go.AddComponent<C::CannonBall>();
    ball._rigidbody = Ref<platform::physics::Rigidbody>(&rb);
    ball._force = 10;
    ball._lifeTime = lifeTime;
    ball.cannonPlayerTrigger = Ref<Kordel::Script::Core::Ascendo::Triggers::CannonPlayerTrigger>(&trigger);
    return ball;
  }

  C::CannonGun& Cannon(int index, Vector3 at, C::CannonBall& ball) {
    auto& go = GameObject::Create("Cannon" + std::to_string(index));
    // CannonGun::Awake builds the pool from the template and the fire point, so both have to be
    // set before the cannon is activated.
    go.SetActive(false);
    go.GetTransform().SetPosition(at);
    auto& point = Point("FirePoint", at + Vector3{0, 1, 0}, &go.GetTransform());
    auto& recorder = go.AddComponent<ShotRecorder>();
    recorder.shots = &shots;
    recorder.cannon = index;
    auto& gun = go.AddComponent<C::CannonGun>();
    gun._cannonBall = Ref<C::CannonBall>(&ball);
    gun._firePoint = Ref<Transform>(&point);
    // The recorder stands in the place of the recoil animation; each shot of this cannon then
    // lands in `shots` under its index.
    gun._animations = {Ref<Kordel::Script::Animation::Base::TweenAnimationBase>(&recorder)};
    go.SetActive(true);
    return gun;
  }

  // The cannons share one template but each builds its own pool. The short default lifetime brings
  // balls back quickly during the pattern tests.
  C::CannonGunsController& Row(int cannons, float lifeTime = 0.3f) {
    auto& ball = BallTemplate(lifeTime);
    auto& go = GameObject::Create("Cannons");
    auto& controller = go.AddComponent<C::CannonGunsController>();
    for (int i = 0; i < cannons; ++i)
      controller._cannonGuns.push_back(Ref<C::CannonGun>(&Cannon(i, {static_cast<float>(i) * 3, 0, 10}, ball)));
    Steps(1);
    return controller;
  }

  std::vector<Shot> shots;
};

TEST_F(CannonTest, FirePatternsFollowTheDelays) {
  struct Case {
    std::string name;
    float chance, consecutiveDelay, startDelay, fireDelay;
    int startCalls;
    double stopAfter;  // seconds after the first StartFire; negative: never
    std::vector<Shot> expected;  // times from the first StartFire
  };
  // A volley of three takes 1.5 s and the pause 1 s, so volleys begin at 0 and 2.5 s. Salvos have
  // no inner waits: after the delay of 0.4 s they come every second. Stopped at 0.7 s, the volley
  // still fires its third gun at 1.0 s, and the loop sees the stop only afterwards.
  const std::vector<Case> cases = {
      {"consecutive volleys", 1, 0.5f, 0, 1, 1, -1, {{0, 0}, {1, 0.5}, {2, 1.0}, {0, 2.5}, {1, 3.0}, {2, 3.5}}},
      {"salvos after the start delay", 0, 0.5f, 0.4f, 1, 1, -1,
       {{0, 0.4}, {1, 0.4}, {2, 0.4}, {0, 1.4}, {1, 1.4}, {2, 1.4}, {0, 2.4}, {1, 2.4}, {2, 2.4}, {0, 3.4}, {1, 3.4}, {2, 3.4}}},
      {"a second start while firing", 1, 0.5f, 0, 1, 2, -1, {{0, 0}, {1, 0.5}, {2, 1.0}, {0, 2.5}, {1, 3.0}, {2, 3.5}}},
      {"stopped during the start delay", 1, 0.5f, 0.5f, 1, 1, 0.2, {}},
      {"stopped mid-volley finishes the volley", 1, 0.5f, 0, 1, 1, 0.7, {{0, 0}, {1, 0.5}, {2, 1.0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shots.clear();
    auto& row = Row(3);
    row._chanceToConsecutiveFire = c.chance;
    row._consecutiveFireDelay = c.consecutiveDelay;
    row._startFireDelay = c.startDelay;
    row._fireDelay = c.fireDelay;
    const double t0 = platform::Time::GameTime();
    for (int i = 0; i < c.startCalls; ++i) row.StartFire();
    if (c.stopAfter >= 0) {
      StepSeconds(c.stopAfter);
      row.StopFire();
      // Watches for 4 s in total, long enough for a second volley at 2.5 s to show up if the stop
      // had been missed.
      StepSeconds(4 - c.stopAfter);
    } else {
      // Ends ahead of the next shots, which would come at 4.4 s for the salvos and at 5 s for the
      // volleys.
      StepSeconds(3.9);
    }
    // An assertion that ends the test, because the loop below uses the same index for both lists.
    ASSERT_EQ(shots.size(), c.expected.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
      EXPECT_EQ(shots[i].cannon, c.expected[i].cannon) << "shot " << i;
      // The routine can only wake on a step, so each wait may end a little late; 0.045 s allows
      // about two steps of 0.02 s.
      EXPECT_NEAR(shots[i].at - t0, c.expected[i].at, 0.045) << "shot " << i;
    }
    row.StopFire();
    // The row is stopped and removed so that its guns add no shots to the next case.
    platform::Object::Destroy(row.GetGameObject());
    Steps(1);
  }
}

TEST_F(CannonTest, StopThenStartAgainKeepsOneLoop) {
  auto& row = Row(1);
  row._consecutiveFireDelay = 0.5f;
  // One gun with 0.5 s after its shot and 0.5 s between cycles gives the period of one second.
  row._fireDelay = 0.5f;
  row.StartFire();
  StepSeconds(0.3);
  row.StopFire();
  row.StartFire();  // the old loop has not seen the stop yet: it goes on alone
  // Ends at 2.7 s, after the shot at 2 s and before the one at 3 s.
  StepSeconds(2.4);
  // One shot a second: at 0, 1, 2 (a second loop would add 0.3, 1.3, 2.3).
  EXPECT_EQ(shots.size(), 3u);
}

TEST_F(CannonTest, PoolGrowsWhenBallsAreStillFlyingAndTakesThemBack) {
  auto& row = Row(1, /*lifeTime=*/2);
  // With 0.1 s after the shot and 0.1 s between cycles, the gun fires about every 0.2 s. Balls fly
  // for 2 s, so the three made at the start run out and the pool has to make two more.
  row._consecutiveFireDelay = 0.1f;
  row._fireDelay = 0.1f;
  auto& gun = *row._cannonGuns[0];
  const auto* pool = gun.Pool();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->ReadyObjects().size(), 3u);
  row.StartFire();
  StepSeconds(1.0);  // five shots, none back yet
  row.StopFire();
  EXPECT_EQ(shots.size(), 5u);
  EXPECT_TRUE(pool->ReadyObjects().empty());
  // The gun gives its fire point to the pool as the parent, so the balls in flight are found below
  // it.
  const auto flying = gun._firePoint->GetComponentsInChildren<C::CannonBall>(false);
  EXPECT_EQ(flying.size(), 5u);
  for (auto* ball : flying) EXPECT_TRUE(ball->IsLaunched());
  // The last ball leaves before 1 s and flies for 2 s, so by 3.5 s all five are back.
  StepSeconds(2.5);
  EXPECT_EQ(pool->ReadyObjects().size(), 5u);
  for (const auto& ball : pool->ReadyObjects()) {
    EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ball->IsLaunched());
  }
  // Dispose empties the pool but keeps the pool object, so the pointer can still be read below.
  gun.Dispose();
  Steps(1);
  EXPECT_TRUE(pool->ReadyObjects().empty());
}

TEST_F(CannonTest, ABallKnocksThePlayerOverOncePerFlightAndKeepsFlying) {
  auto& ball = BallTemplate(3);
  auto& gun = Cannon(0, {0, 0, -20}, ball);
  // The point is moved away from the cannon and turned to face along negative z, so that the shot
  // flies at the height of 1 towards z = -30.
  gun._firePoint->SetPosition({0, 1, -22});
  gun._firePoint->LookAt(Vector3{0, 1, -30});
  Steps(1);
  gun.Fire();
  Steps(5);
  auto flying = gun._firePoint->GetComponentsInChildren<C::CannonBall>(false);
  ASSERT_EQ(flying.size(), 1u);
  C::CannonBall& shot = *flying[0];
  EXPECT_TRUE(shot.cannonPlayerTrigger->GetGameObject().ActiveSelf());
  StepSeconds(1.5);  // 10 m/s over 8 m: through the player
  EXPECT_TRUE(ragdoll->isActive());
  // The hit has hidden the trigger, which is what limits a flight to one knock-over, while the
  // ball itself stays active and launched.
  EXPECT_FALSE(shot.cannonPlayerTrigger->GetGameObject().ActiveSelf());
  EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
  EXPECT_TRUE(shot.IsLaunched());
  // A second launch in flight is ignored.
  const Vector3 velocity = shot._rigidbody->Velocity();
  shot.Launch({1, 0, 0});
  Steps(1);
  // A second impulse would have added speed along x, so the unchanged velocity shows that the call
  // was ignored.
  EXPECT_NEAR((shot._rigidbody->Velocity() - velocity).Magnitude(), 0, 1e-3);
  // Together with the steps before, this is more than the 3 s lifetime, so the ball is back in the
  // pool and hidden.
  StepSeconds(2);
  EXPECT_FALSE(shot.GetGameObject().ActiveSelf());
  // Taken again (after the two balls that waited longer), the ball shows its trigger anew.
  for (int i = 0; i < 3; ++i) gun.Fire();
  Steps(1);
  EXPECT_TRUE(shot.IsLaunched());
  EXPECT_TRUE(shot.GetGameObject().ActiveSelf());
  EXPECT_TRUE(shot.cannonPlayerTrigger->GetGameObject().ActiveSelf());
}

TEST_F(CannonTest, ACannonDestroyedWhileItsBallFliesIsNotCalledBack) {
  auto& ball = BallTemplate(0.5f);
  auto& gun = Cannon(0, {0, 0, 10}, ball);
  Transform& point = *gun._firePoint;
  point.SetParent(nullptr);  // the balls outlive the cannon
  gun.Fire();
  Steps(1);
  platform::Object::Destroy(gun.GetGameObject());
  // The lifetime of 0.5 s runs out well after the cannon is gone, so the end event is raised
  // without a gun to receive it.
  StepSeconds(1);
  const auto left = point.GetComponentsInChildren<C::CannonBall>(false);
  // Only active balls are searched for. The one in flight is still shown because no gun was left
  // to take it back, and its cleared flag proves that its lifetime did end.
  ASSERT_EQ(left.size(), 1u);
  EXPECT_FALSE(left[0]->IsLaunched());
}

}  // namespace
}  // namespace minigames::testing
