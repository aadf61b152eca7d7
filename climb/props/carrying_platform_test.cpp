// A kit character standing on a turning platform, with its own motor and gravity.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/testing/character_fixture.h"
#include "climb/props/prop_animations.h"
#include "climb/testing/climb_fixture.h"

namespace characters::testing {
namespace {

namespace D = Project::DemoObject::Animation;

class CarryingPlatformTest : public CharacterFixture {};

TEST_F(CarryingPlatformTest, AStandingCharacterTurnsWithTheTurningPlatformAndStaysOnWhenItWalksOff) {
  struct Case {
    const char* name;
    bool vector;
  };
  for (const Case& c : {Case{"about y", false}, Case{"by a vector", true}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    auto& slab = GameObject::Create("Slab");
    slab.GetTransform().SetPosition({0, -0.5f, 0});
    slab.AddComponent<physics::BoxCollider>().SetSize({10, 1, 10});
    if (c.vector)
      slab.AddComponent<D::VectorRotationPlatform>()._rotationVector = {0, 90, 0};
    else
      slab.AddComponent<D::RotationPlatform>()._rotationSpeedY = 90;
    Floor({0, -5, 0}, {100, 1, 100});  // far below, to land on after walking off
    Player p = MakePlayer({3, 0.05f, 0});
    auto& member = p.go->AddComponent<climb::testing::FakeMember>();
    member.player = true;
    Seconds(0.5);
    ASSERT_EQ(p.go->GetTransform().Parent(), &slab.GetTransform());
    const Vector3 before = p.go->GetTransform().Position();
    Seconds(1);  // a quarter turn
    const Vector3 after = p.go->GetTransform().Position();
    EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 0.15f);
    const float turned = (std::atan2(-after.z, after.x) - std::atan2(-before.z, before.x)) * 180 / 3.14159265f;
    EXPECT_NEAR(turned, 90, 6);
    EXPECT_NEAR(after.y, 0, 0.1f);  // still standing on it
    // Off the edge: let go where it stands.
    p.go->GetTransform().SetPosition({30, 0.05f, 0});
    Seconds(0.5);
    EXPECT_EQ(p.go->GetTransform().Parent(), nullptr);
  }
}

}  // namespace
}  // namespace characters::testing
