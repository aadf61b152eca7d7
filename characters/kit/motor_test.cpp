/*
 * Drives a player through simulated input in a small physics world and checks the motor by the
 * results: position, velocity, remaining jumps and the animator's recorded fades. Each test lays a
 * floor, makes a player and usually runs a few steps first, so that the character is grounded
 * before input begins. Time moves only through Steps and Seconds, at 0.02 s a step, so the bounds
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/testing/character_fixture.h"
#include "platform/engine/time.h"

namespace characters::testing {
namespace {

using platform::Time;

class MotorTest : public CharacterFixture {};

TEST_F(MotorTest, RunsForwardThenTurnsAndRunsRight) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  Steps(5);
  ASSERT_TRUE(p.cc->isGrounded());
  int starts = 0;
  p.input->OnStartMove.Add([&] { ++starts; });

  SetMove(0, 1);
  Seconds(1.0);
  Vector3 at = p.go->GetTransform().Position();
  EXPECT_GT(at.z, 2.5f);  // running speed 4 after the smoothing
  EXPECT_NEAR(at.x, 0, 0.05f);
  EXPECT_NEAR(at.y, 0, 0.1f);
  // OnStartMove fires repeatedly while the input is held, not once per start: one second is about
  // 50 steps, and more than 40 calls are expected.
  EXPECT_GT(starts, 40);

  SetMove(1, 0);
  Seconds(1.0);
  EXPECT_GT(p.go->GetTransform().Position().x, 2.0f);
  EXPECT_NEAR(p.go->GetTransform().EulerAngles().y, 90, 3);

  SetMove(0, 0);
  Seconds(0.5);
  EXPECT_LT(Vector3(p.body->Velocity().x, 0, p.body->Velocity().z).Magnitude(), 0.2f);
}

TEST_F(MotorTest, JumpsAsManyTimesAsMaxJumpCountAllows) {
  struct Case {
    int max;
    std::vector<std::string> fades;
    int doubleJumps;
  };
  // The last permitted jump fades to DoubleJump and the earlier ones to JumpMove, but with a
  // maximum of 1 the single jump stays JumpMove. For 3 that gives JumpMove, JumpMove, DoubleJump,
  // and OnDoubleJump fires once.
  const Case cases[] = {
      {1, {"JumpMove"}, 0},
      {2, {"JumpMove", "DoubleJump"}, 1},
      {3, {"JumpMove", "JumpMove", "DoubleJump"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    NewWorld();
    Floor();
    Player p = MakePlayer({0, 0, 0}, c.max);
    int doubleJumps = 0;
    p.cc->OnDoubleJump.Add([&] { ++doubleJumps; });
    Steps(5);
    SetMove(0, 0.5f);  // moving: no standing-jump delay between presses
    Steps(3);
    // Four presses are one more than the largest maximum, so every case also covers a refused
    // press.
    for (int press = 0; press < 4; ++press) {
      PressJump();
      Steps(3);
    }
    EXPECT_EQ(Fades(*p.animator), c.fades);
    EXPECT_EQ(doubleJumps, c.doubleJumps);
    // Landing gives the jumps back.
    Seconds(2.0);
    ASSERT_TRUE(p.cc->isGrounded());
    EXPECT_EQ(p.cc->CurrentJumpCount, c.max);
    // Without clearing, the fades of the first round would still be in the list compared below.
    p.animator->ClearCalls();
    PressJump();
    EXPECT_EQ(Fades(*p.animator), std::vector<std::string>{"JumpMove"});
    SetMove(0, 0);
  }
}

TEST_F(MotorTest, StandingJumpHoldsFurtherJumpsForTheStandingDelay) {
  Floor();
  Player p = MakePlayer({0, 0, 0}, 2);
  p.cc->jumpStandingDelay = 0.25f;
  Steps(5);
  int starts = 0;
  p.input->OnStartMove.Add([&] { ++starts; });
  PressJump();
  EXPECT_EQ(starts, 1);  // an accepted jump counts as a start of moving
  EXPECT_TRUE(p.cc->isJumpStarting());
  PressJump();  // 0.04 s later: refused
  EXPECT_EQ(Fades(*p.animator), std::vector<std::string>{"Jump"});
  // CurrentJumpCount holds the jumps left: 2 at first, 1 after the accepted press, and the refused
  // press takes nothing.
  EXPECT_EQ(p.cc->CurrentJumpCount, 1);
  Seconds(0.25);
  PressJump();
  EXPECT_EQ(Fades(*p.animator), (std::vector<std::string>{"Jump", "DoubleJump"}));
}

TEST_F(MotorTest, JumpRisesThenFallsBackWithExtraGravityAndAClampedFall) {
  Floor();
  Player p = MakePlayer({0, 0, 0}, 1);
  Steps(5);
  PressJump();
  Seconds(0.2);
  EXPECT_GT(p.go->GetTransform().Position().y, 0.5f);
  // Held at jumpHeight before each step; read after it, one step of gravity is off.
  EXPECT_NEAR(p.body->Velocity().y, 4 - 9.81f * 0.02f, 0.01f);
  Seconds(2.0);
  EXPECT_TRUE(p.cc->isGrounded());
  EXPECT_NEAR(p.go->GetTransform().Position().y, 0, 0.1f);

  // A long fall never gets faster than the limit.
  p.go->GetTransform().SetPosition({0, 60, 0});
  // Falling speed is negative, so the minimum is the fastest fall. The 100 steps last 2 s; at no
  // more than 15.5 a second that is 31 units, so the drop from 60 does not reach the floor.
  float fastest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    fastest = std::min(fastest, p.body->Velocity().y);
  }
  EXPECT_GE(fastest, -15.5f);  // one step of gravity past the clamp at most
  EXPECT_LT(fastest, -14.0f);
}

TEST_F(MotorTest, ResistanceFactorAndPush) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  struct Case {
    float magnitude;
    Vector3 move;
    float factor;
    Vector3 push;
  };
  const Vector3 force{0, 0, 1};
  // The factors fit 1 + magnitude x dot(force, move), kept within 0.5 and 1.5: the last row gives
  // 1 + 0.2 x 0.5 = 1.1, while the second would give -1 and is held at 0.5. A push is expected
  // only where that dot product is zero and the magnitude is not.
  const Case cases[] = {
      {0, {0, 0, -1}, 1, {}},
      {2, {0, 0, -1}, 0.5f, {}},        // against the force: not below 0.5
      {2, {0, 0, 1}, 1.5f, {}},         // with it: not above 1.5
      {2, {0, 0, 0}, 1, {0, 0, 2}},     // standing: pushed
      {2, {1, 0, 0}, 1, {0, 0, 2}},     // across: pushed
      {0.2f, {0, 0, 0.5f}, 1.1f, {}},
  };
  for (const auto& c : cases) {
    p.cc->SetResistance(force, c.magnitude);
    EXPECT_FLOAT_EQ(p.cc->ForceFactor(c.move), c.factor) << c.magnitude;
    Vector3 push = p.cc->ResistancePush(c.move);
    EXPECT_NEAR((push - c.push).Magnitude(), 0, 1e-5f) << c.magnitude;
  }
  // Standing in the force moves the character along it.
  p.cc->SetResistance(force, 2);
  Seconds(0.5);
  EXPECT_GT(p.go->GetTransform().Position().z, 0.5f);
  // The direction passed in is not zero, yet a magnitude of zero must clear the stored one.
  p.cc->SetResistance(force, 0);
  EXPECT_EQ(p.cc->ResistanceDirection(), Vector3::Zero());
}

TEST_F(MotorTest, AirControlKeepsMomentumOnlyWhenEnabled) {
  for (bool momentum : {false, true}) {
    SCOPED_TRACE(momentum);
    NewWorld();
    Floor();
    Player p = MakePlayer({0, 0, 0}, 1);
    p.cc->SetJumpMomentumEnable(momentum);
    Steps(5);
    SetMove(0, 1);
    Seconds(1.0);
    PressJump();
    float before = p.body->Velocity().z;
    SetMove(0, 0);
    Seconds(0.6);
    // Still airborne after 0.6 s, so the change in speed comes from air control and not from
    // stopping on the ground.
    ASSERT_FALSE(p.cc->isGrounded());
    float after = p.body->Velocity().z;
    // Without momentum the smoothed input and then the velocity run down to nothing.
    if (momentum) EXPECT_NEAR(after, before, 0.3f);
    else EXPECT_LT(after, before * 0.3f);
  }
}

TEST_F(MotorTest, AirControlSteersTowardTheAirSpeed) {
  Floor();
  Player p = MakePlayer({0, 0, 0}, 1);
  p.cc->SetControllerAirSpeedMultiplier(0.5f);
  Steps(5);
  PressJump();
  SetMove(1, 0);
  Seconds(0.5);
  ASSERT_FALSE(p.cc->isGrounded());
  // Toward airSpeed 5 x multiplier 0.5 through the two smoothings, never past it.
  EXPECT_GT(p.body->Velocity().x, 1.5f);
  EXPECT_LE(p.body->Velocity().x, 2.5f + 1e-3f);
}

TEST_F(MotorTest, SpeedMultiplierScalesGroundSpeedAndStopCharacterHalts) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  p.cc->SetControllerSpeedMultiplier(2);
  Steps(5);
  SetMove(0, 1);
  Seconds(1.0);
  // Running speed 4 x multiplier 2 = 8.
  EXPECT_NEAR(p.body->Velocity().z, 8, 0.3f);
  SetMove(0, 0);
  p.cc->StopCharacter();
  // No step has run since StopCharacter, so the halt must be immediate and cannot come from
  // smoothing.
  EXPECT_NEAR(p.body->Velocity().z, 0, 1e-4f);
  EXPECT_EQ(p.cc->input, Vector3::Zero());
}

TEST_F(MotorTest, ClimbsASmallStepButNotAWall) {
  Floor();
  auto& step = GameObject::Create("Step");
  step.GetTransform().SetPosition({0, 0.15f, 6});
  // Centre 0.15 and height 0.3 put the top at 0.3, and the front edge lies at z = 6 - 5 = 1. The
  // wall's front is also at z = 2 - 1 = 1, but its top is at 3.
  step.AddComponent<physics::BoxCollider>().SetSize({4, 0.3f, 10});
  auto& wall = GameObject::Create("Wall");
  wall.GetTransform().SetPosition({10, 1.5f, 2});
  wall.AddComponent<physics::BoxCollider>().SetSize({4, 3, 2});
  Player p = MakePlayer({0, 0, 0});
  Player q = MakePlayer({10, 0, 0});
  Steps(5);
  // One input moves both players; they stand 10 apart in x, so each meets only its own obstacle.
  SetMove(0, 1);
  Seconds(1.5);
  EXPECT_GT(p.go->GetTransform().Position().y, 0.25f);
  EXPECT_GT(p.go->GetTransform().Position().z, 1.2f);
  EXPECT_LT(q.go->GetTransform().Position().z, 1.0f);
  EXPECT_LT(q.go->GetTransform().Position().y, 0.1f);
}

TEST_F(MotorTest, InputDoesNothingAtTimeScaleZeroOrWhenLocked) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  Steps(5);
  int starts = 0;
  p.input->OnStartMove.Add([&] { ++starts; });
  Time::SetTimeScale(0);
  SetMove(0, 1);
  Steps(10);
  // A failed EXPECT lets the test go on, so the time scale is still set back on the next line.
  EXPECT_EQ(starts, 0);
  Time::SetTimeScale(1);
  p.input->SetLockAllInput(true);
  Steps(10);
  EXPECT_EQ(starts, 0);
  EXPECT_NEAR(p.go->GetTransform().Position().z, 0, 0.01f);
  // The forward input has been held since the time scale was zero, so unlocking alone must set the
  // character moving.
  p.input->SetLockAllInput(false);
  Steps(2);
  EXPECT_GT(starts, 0);
}

TEST_F(MotorTest, GroundedSetterRefillsTheJumps) {
  Floor();
  // Starts 5 above the floor, so that it is airborne and the refill below can come only from the
  // setter.
  Player p = MakePlayer({0, 5, 0}, 3);
  Steps(2);
  ASSERT_FALSE(p.cc->isGrounded());
  p.cc->CurrentJumpCount = 0;
  p.cc->setIsGrounded(true);
  EXPECT_EQ(p.cc->CurrentJumpCount, 3);
  // Lowering the maximum also brings the jumps left down, from 3 to 1.
  p.cc->SetMaxJumpCount(1);
  EXPECT_EQ(p.cc->CurrentJumpCount, 1);
  EXPECT_EQ(p.cc->MaxJumpCount, 1);
}

}  // namespace
}  // namespace characters::testing
