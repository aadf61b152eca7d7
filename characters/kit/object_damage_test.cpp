#include "characters/kit/q_object_damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/testing/character_fixture.h"

namespace characters::testing {
namespace {

class ObjectDamageTest : public CharacterFixture {
 public:  // the cases of a table name the moves
  // A box that hurts by 10 what touches it, with every damage it sends kept.
  kit::qObjectDamage& Hazard(Vector3 centre, Vector3 size, bool trigger) {
    auto& go = GameObject::Create("Hazard");
    go.GetTransform().SetPosition(centre);
    go.SetStatic(true);
    auto& box = go.AddComponent<physics::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    auto& hazard = go.AddComponent<kit::qObjectDamage>();
    hazard.damage = 10;
    hazard.onSendDamage.Add([this](const kit::qDamage& hit) { sent.push_back(hit); });
    return hazard;
  }
  // Put inside the volume and held there a while.
  void StepInto(Player& p) {
    p.go->GetTransform().SetPosition({0, 0, 3});
    Seconds(0.5);
  }
  void StepOut(Player& p) {
    p.go->GetTransform().SetPosition({0, 0, 0});
    Seconds(0.5);
  }
  // Against the wall and pushing on.
  void RunAgainst(Player&) {
    SetMove(0, 1);
    Seconds(1.5);
  }
  void RunBack(Player&) {
    SetMove(0, -1);
    Seconds(1);
    SetMove(0, 0);
    Seconds(0.5);
  }
  std::vector<kit::qDamage> sent;
};

// The player's body and its two bones touch together: one touch, one damage, until all have left.
TEST_F(ObjectDamageTest, ATouchHurtsOnceAndAgainOnlyAfterItEnded) {
  struct Case {
    const char* name;
    bool trigger;
    void (ObjectDamageTest::*touch)(Player&);
    void (ObjectDamageTest::*leave)(Player&);
  };
  const Case cases[] = {
      {"stepping into a trigger volume", true, &ObjectDamageTest::StepInto, &ObjectDamageTest::StepOut},
      {"running against a solid wall", false, &ObjectDamageTest::RunAgainst, &ObjectDamageTest::RunBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    sent.clear();
    Floor();
    Player p = MakePlayer({0, 0, 0});
    auto& hazard = Hazard({0, 1.5f, 3}, {4, 3, 1}, c.trigger);
    Steps(5);
    ASSERT_TRUE(sent.empty());

    (this->*c.touch)(p);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(p.cc->currentHealth(), 90);
    const kit::qDamage& hit = sent[0];
    EXPECT_EQ(hit.damageValue, 10);
    EXPECT_EQ(hit.sender.Get(), &hazard.GetTransform());
    EXPECT_EQ(hit.receiver.Get(), &p.go->GetTransform());
    EXPECT_NEAR(hit.hitPosition.z, 2.5f, 0.6f) << "where the player meets the box";

    (this->*c.leave)(p);
    EXPECT_EQ(sent.size(), 1u);
    (this->*c.touch)(p);
    EXPECT_EQ(sent.size(), 2u) << "a second touch after the first ended";
    EXPECT_EQ(p.cc->currentHealth(), 80);
  }
}

// What has no damage receiver, or is on a layer the object does not hurt, is left alone.
TEST_F(ObjectDamageTest, NoDamageWithoutAReceiverOrOutsideTheMask) {
  Floor();
  auto& hazard = Hazard({0, 1.5f, 0}, {4, 3, 4}, true);
  auto& crate = GameObject::Create("Crate");
  crate.GetTransform().SetPosition({0, 3, 0});
  crate.AddComponent<physics::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<physics::Rigidbody>();
  hazard.mask = platform::LayerMask::Of(8);
  Player p = MakePlayer({0, 0, 0});
  Seconds(1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(p.cc->currentHealth(), 100);
}

}  // namespace
}  // namespace characters::testing
