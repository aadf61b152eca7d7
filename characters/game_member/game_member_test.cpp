/*
 * Runs a bare member subclass through the shared member behaviour: delayed dance stop, teleport,
 * ragdoll reset, label and disposal, and then checks the characteristics types without a scene.
 * MemberOn attaches the member and its dance to an object that the test has made, and Steps or
 * Seconds moves the world on so that routines can advance. Several checks depend on where in the
 * sequence they stand, before or after a delay or the end of a frame, so their order and their
 * times belong together.
 */
#include <gtest/gtest.h>

#include "characters/characteristics/character_game_characteristics.h"
#include "characters/characteristics/legacy_characteristics.h"
#include "characters/game_member/base_game_member.h"
#include "characters/testing/character_fixture.h"
#include "platform/engine/time.h"
#include "platform/ui/graphic.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Characteristics::CharacterCharacteristicConfig;
using Kordel::Script::Core::Characteristics::CharacterGameCharacteristics;
using Kordel::Script::Core::Emotions::DanceAnimation;
using Kordel::Script::Core::GameMember::Base::BaseGameMember;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Kordel::Script::Core::GameMember::View::GameMemberView;

// Counts calls to the hook, which shows that Dispose reaches it each time.
class CountingMember : public BaseGameMember {
 public:
  int disposed = 0;

 protected:
  void Disposed() override { ++disposed; }
};

class GameMemberTest : public CharacterFixture {
 protected:
  // The animator is looked up on the object at this moment, so a test that needs one has to add it
  // before calling; a dance without an animator still serves the disposal and name tests.
  CountingMember& MemberOn(GameObject& go) {
    auto& member = go.AddComponent<CountingMember>();
    auto& dance = go.AddComponent<DanceAnimation>();
    dance._danceAnimationName = "Dance 1";
    dance.SetAnimator(go.GetComponent<animation::Animator>());
    member._danceAnimation.Reset(&dance);
    return member;
  }
};

TEST_F(GameMemberTest, DelayedDanceStopRestartsAndRunsOnGameTime) {
  auto& go = GameObject::Create("Member");
  go.AddComponent<animation::Animator>().SetController(PlayerAnimatorController());
  auto& member = MemberOn(go);
  auto& dance = *member._danceAnimation;
  // A time of -1 sets no end that falls within the test, so the end seen below comes from the
  // delayed stop.
  member.StartDance(-1);
  ASSERT_TRUE(dance.IsDancing());
  EXPECT_TRUE(go.GetComponent<animation::Animator>()->GetBool("Dance"));
  member.StopDance(2);
  Seconds(1.0);
  member.StopDance(2);  // starts the delay over
  // The first delay would have ended at 2.0 s. At 2.5 s just 1.5 s of the new delay have passed,
  // and the next 0.6 s complete it at 2.1.
  Seconds(1.5);
  EXPECT_TRUE(dance.IsDancing());  // 2.5 s after the first call
  Seconds(0.6);
  EXPECT_FALSE(dance.IsDancing());
  EXPECT_FALSE(member.HasPendingDanceStop());

  // At time scale 0 the delay never ends.
  member.StartDance(-1);
  member.StopDance(0.5f);
  platform::Time::SetTimeScale(0);
  Seconds(2.0);
  EXPECT_TRUE(dance.IsDancing());
  // The scale is global, so it is put back; the 0.5 s delay then runs out within the 0.6 s below.
  platform::Time::SetTimeScale(1);
  Seconds(0.6);
  EXPECT_FALSE(dance.IsDancing());
  // StopDance() stops at once.
  member.StartDance(-1);
  member.StopDance();
  EXPECT_FALSE(dance.IsDancing());
}

TEST_F(GameMemberTest, StaysUnderItsSpawnPointUntilTheFirstTeleport) {
  auto& spawn = GameObject::Create("Save Point 1");
  spawn.GetTransform().SetPosition({2, 3, 4});
  auto& go = GameObject::Create("Member", &spawn.GetTransform());
  auto& member = MemberOn(go);
  IGameMember& asMember = member;
  EXPECT_EQ(asMember.Transform(), &go.GetTransform());
  EXPECT_EQ(asMember.Transform(), asMember.Transform());
  EXPECT_EQ(go.GetTransform().Parent(), &spawn.GetTransform());

  auto& point = GameObject::Create("Save Point 2");
  point.GetTransform().SetPosition({-5, 1, 9});
  point.GetTransform().SetRotation(platform::Quaternion::Euler(0, 135, 0));
  // The base class ignores the camera argument, so true changes nothing here.
  asMember.Teleport(point.GetTransform(), true);
  EXPECT_EQ(go.GetTransform().Parent(), nullptr);
  EXPECT_EQ(go.GetTransform().Position(), Vector3(-5, 1, 9));
  EXPECT_NEAR(go.GetTransform().EulerAngles().y, 135, 1e-3f);

  // The defaults of the operations a base member leaves alone.
  EXPECT_FALSE(asMember.IsPlayer());
  EXPECT_TRUE(asMember.HasReachedDestination());
  EXPECT_EQ(asMember.SceneObject(), &go);
  EXPECT_EQ(asMember.AbilityView(), nullptr);
}

TEST_F(GameMemberTest, ResetRagdollStateRestoresAtTheEndOfTheFrame) {
  Floor();
  Player p = MakePlayer({0, 0, 0});
  auto& member = MemberOn(*p.go);
  member._ragdoll.Reset(p.ragdoll);
  Steps(3);
  p.ragdoll->ActivateRagdoll();
  // Switched off on purpose: the reset has to enable the component again as well as restore it.
  p.ragdoll->SetEnabled(false);
  // Both start opposite to what is expected, so a probe that never ran would fail the test.
  bool activeInFrame = false, enabledInFrame = true;
  struct Probe : platform::Behaviour {
    std::function<void()> late;
    // LateUpdate falls after the normal updates but ahead of the end of the frame, so it sees the
    // ragdoll just before the reset.
    void LateUpdate() override { late(); }
  };
  auto& probe = GameObject::Create("Probe").AddComponent<Probe>();
  probe.late = [&] {
    activeInFrame = p.ragdoll->isActive();
    enabledInFrame = p.ragdoll->Enabled();
  };
  member.ResetRagdollState();
  EXPECT_TRUE(p.ragdoll->isActive());  // nothing in the calling frame
  Steps(1);
  EXPECT_TRUE(activeInFrame);
  EXPECT_FALSE(enabledInFrame);
  EXPECT_FALSE(p.ragdoll->isActive());
  EXPECT_TRUE(p.ragdoll->Enabled());
  EXPECT_EQ(p.ragdoll->RagdollStabilizeTime(), 0);
}

TEST_F(GameMemberTest, NameAndColourWithAndWithoutALabel) {
  auto& bare = MemberOn(GameObject::Create("Bare"));
  EXPECT_EQ(bare.Name(), "???");
  EXPECT_EQ(bare.Color(), platform::Color::White());
  // With no label attached, the name and colour are still stored.
  bare.SetNameViewData("Bob", {1, 0, 0, 1});
  EXPECT_EQ(bare.Name(), "Bob");
  EXPECT_EQ(bare.Color(), platform::Color(1, 0, 0, 1));

  auto& go = GameObject::Create("Labelled");
  auto& labelled = MemberOn(go);
  auto& text = GameObject::CreateWith<platform::ui::RectTransform>("Name", &go.GetTransform())
                   .AddComponent<platform::ui::Text>();
  auto& view = go.AddComponent<GameMemberView>();
  view._nameGameMember.Reset(&text);
  labelled._gameMemberView.Reset(&view);
  labelled.SetNameViewData("Mira", {0, 0, 1, 1});
  EXPECT_EQ(view.DisplayName(), "Mira");
  EXPECT_EQ(text.GetText(), "Mira");
  EXPECT_EQ(text.color, platform::Color(0, 0, 1, 1));
  EXPECT_EQ(view._baseColor, platform::Color(0, 0, 1, 1));
  EXPECT_EQ(view.DisplayColor(), platform::Color(0, 0, 1, 1));
}

TEST_F(GameMemberTest, DisposeWithoutInitialisationAndOnDead) {
  auto& member = MemberOn(GameObject::Create("Member"));
  EXPECT_EQ(member.MemberDisposable(), nullptr);
  member.StartDance(-1);
  member.StopDance(5);
  // There is no container yet and a stop is still 5 s away: Dispose has to skip the first, cancel
  // the second and still call the hook.
  member.Dispose();
  EXPECT_EQ(member.disposed, 1);
  EXPECT_FALSE(member.HasPendingDanceStop());

  member.Initialization();
  ASSERT_NE(member.MemberDisposable(), nullptr);
  bool ended = false;
  platform::reactive::Disposable::Create([&] { ended = true; }).AddTo(*member.MemberDisposable());
  member.Dispose();
  EXPECT_TRUE(ended);
  EXPECT_EQ(member.disposed, 2);

  IGameMember* died = nullptr;
  member.SendOnDead();  // nobody listens: nothing
  member.OnDead().Add([&](IGameMember* m) { died = m; });
  member.SendOnDead();
  EXPECT_EQ(died, &member);
}

TEST(CharacteristicsTest, ConfigHandsOutCopiesAndLegacyTypesAdd) {
  CharacterCharacteristicConfig config;
  config._characterCharacteristics._speed = 5;
  config._characterCharacteristics._maxJumpCount = 2;
  CharacterGameCharacteristics copy = config.CharacterCharacteristics();
  // Changes the copy alone; the config must still answer 5.
  copy._speed = 9;
  EXPECT_EQ(config.CharacterCharacteristics().Speed(), 5);
  EXPECT_EQ(copy.MaxJumpCount(), 2);

  using namespace Kordel::Script::Core::Characteristics;
  CharacterCharacteristics base;
  base._health = 10;
  base._speed = 2;
  base._damage = 1;
  CharacterCharacteristicsChangeable changeable(base);
  changeable.AddCharacteristic({CharacteristicType::Health, 5});
  changeable.AddCharacteristic({CharacteristicType::Speed, 1});
  changeable.AddCharacteristic({CharacteristicType::Damage, 3});
  // The additions must come through this call unchanged: 10 + 5 = 15, 2 + 1 = 3 and 1 + 3 = 4.
  changeable.Change(100);
  EXPECT_EQ(changeable.Health(), 15);
  EXPECT_EQ(changeable.Speed(), 3);
  EXPECT_EQ(changeable.Damage(), 4);
}

}  // namespace
}  // namespace characters::testing
