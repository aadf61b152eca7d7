/*
 * Drives enemies, aim indicators and the debug camera in a live scene world, steps time forward,
 * and checks what listeners heard and what the scene looks like. MakeEnemy builds an AI, a
 * two-state brain, a death effect and the enemy on one object tree; MakeMember supplies targets
 * whose death a test sends by hand. The enemy tests follow events: a target's death resets the
 * brain, and a fatal hit starts the effect. The timing tests pick moments just before and just
 * after a deadline, so component durations and the waits in the tests have to change together.
 */
#include <gtest/gtest.h>

#include "characters/aim_indicators/aim_indicators.h"
#include "characters/debug_camera/camera_controller.h"
#include "characters/enemy/challenge_enemy.h"
#include "characters/game_member/base_game_member.h"
#include "characters/testing/character_fixture.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Enemy::ChallengeEnemy;
using Kordel::Script::Core::Enemy::EnemyDeathAnimation;
using Kordel::Script::Core::Enemy::EnemyPartRandomizer;
using Kordel::Script::Core::GameMember::Base::BaseGameMember;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Pelorn::qCharacterController::qDamage;
using Pelorn::qCharacterController::AI::qControlAI;
using Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;
using Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviourController;
using Pelorn::qCharacterController::AI::FSMBehaviour::qFSMState;
using Pelorn::qCharacterController::AI::FSMBehaviour::qStateDecision;
using Pelorn::qCharacterController::AI::FSMBehaviour::qStateDecisionObject;

class Member : public BaseGameMember {};

// A decision that passes whenever asked, so the transition out of Idle fires as soon as the
// controller evaluates it.
class AlwaysTrue : public qStateDecision {
 public:
  std::string defaultName() const override { return "True"; }
  bool Decide(Pelorn::qCharacterController::AI::FSMBehaviour::qIFSMBehaviourController&) override { return true; }
};

class ChallengeEnemyTest : public CharacterFixture {
 protected:
  // Builds the enemy inactive, so that the references and the brain are in place before activation
  // brings the components to life, and calls Initialize last, once the AI it hooks is active.
  ChallengeEnemy& MakeEnemy() {
    auto& go = GameObject::Create("Enemy");
    go.SetActive(false);
    auto& ai = go.AddComponent<qControlAI>();
    auto& fsm = go.AddComponent<qFSMBehaviourController>();
    // Idle goes straight on to Hunt, so a reset shows as the first state again.
    brain->states = {qFSMState{"Idle", {}, {{{qStateDecisionObject{platform::AssetRef<qStateDecision>(yes), true}}, "Hunt", ""}}},
                     qFSMState{"Hunt", {}, {}}};
    fsm.fsmBehaviour = platform::AssetRef<qFSMBehaviour>(brain);
    auto& death = GameObject::Create("Death", &go.GetTransform()).AddComponent<EnemyDeathAnimation>();
    // One second is long enough for the effect to be still waiting when a test asks IsPlaying
    // right after the kill.
    death._destroyTime = 1;
    auto& enemy = go.AddComponent<ChallengeEnemy>();
    enemy._ai.Reset(&ai);
    enemy._enemyDeathAnimation.Reset(&death);
    go.SetActive(true);
    enemy.Initialize();
    return enemy;
  }
  Member& MakeMember(const char* name) {
    auto& member = GameObject::Create(name).AddComponent<Member>();
    member.Initialization();
    return member;
  }

  std::shared_ptr<qFSMBehaviour> brain = std::make_shared<qFSMBehaviour>();
  std::shared_ptr<AlwaysTrue> yes = std::make_shared<AlwaysTrue>();
};

TEST_F(ChallengeEnemyTest, OnlyTheLastTargetsDeathCountsAndResetsTheBrain) {
  auto& enemy = MakeEnemy();
  auto& a = MakeMember("A");
  auto& b = MakeMember("B");
  int targetDeaths = 0;
  enemy.OnTargetDead.Add([&](ChallengeEnemy* e) {
    EXPECT_EQ(e, &enemy);
    ++targetDeaths;
  });
  enemy.SetTarget(&a);
  enemy.SetTarget(&b);
  EXPECT_EQ(enemy.CurrentTarget(), &b);
  EXPECT_EQ(enemy.AI()->currentTarget().transform.Get(), &b.GetTransform());
  EXPECT_TRUE(enemy.AI()->currentTarget().isFixedTarget);

  a.SendOnDead();
  EXPECT_EQ(targetDeaths, 0) << "the first target was let go";
  // Two steps give Idle's decision time to pass. Without reaching Hunt first, finding Idle after
  // the death would prove no reset.
  Steps(2);
  auto* fsm = enemy.AI()->GetComponent<qFSMBehaviourController>();
  ASSERT_EQ(fsm->currentState()->Name, "Hunt");
  b.SendOnDead();
  EXPECT_EQ(targetDeaths, 1);
  EXPECT_EQ(fsm->currentState()->Name, "Idle");
  EXPECT_EQ(enemy.CurrentTarget(), nullptr);
  EXPECT_FALSE(enemy.AI()->currentTarget());
  EXPECT_FALSE(enemy.AI()->currentTarget().isFixedTarget);
  b.SendOnDead();
  EXPECT_EQ(targetDeaths, 1) << "unsubscribed";
}

TEST_F(ChallengeEnemyTest, HitsReportHealthThenDamageAndItsDeathPlaysTheEffectOnce) {
  auto& enemy = MakeEnemy();
  auto& target = MakeMember("Target");
  enemy.SetTarget(&target);
  auto& shooter = GameObject::Create("Shooter");
  std::vector<std::string> order;
  auto subscription = enemy.OnHealthChanged.Subscribe([&](float health) { order.push_back("health " + std::to_string(static_cast<int>(health))); });
  enemy.OnReceiveDamage.Add([&](platform::Transform* sender, int value) {
    EXPECT_EQ(sender, &shooter.GetTransform());
    order.push_back("damage " + std::to_string(value));
  });
  int deaths = 0;
  enemy.OnDead.Add([&](ChallengeEnemy*) { ++deaths; });

  // 30 taken from a full 100 leaves the 70 in the log, and health is reported ahead of the damage.
  qDamage hit(30);
  hit.sender.Reset(&shooter.GetTransform());
  enemy.AI()->TakeDamage(hit);
  EXPECT_EQ(order, (std::vector<std::string>{"health 70", "damage 30"}));

  qDamage kill(100);
  enemy.AI()->TakeDamage(kill);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(enemy.CurrentTarget(), nullptr);
  EXPECT_TRUE(enemy._enemyDeathAnimation->IsPlaying());
  order.clear();
  enemy.AI()->TakeDamage(hit);
  EXPECT_TRUE(order.empty()) << "the AI's events were let go";
  target.SendOnDead();  // no longer hunted: nothing happens
  subscription.Dispose();
}

TEST_F(ChallengeEnemyTest, TheDeathEffectWaitsThenPlaysItsParticleAndGoes) {
  struct Case {
    bool particle;
    double gone;  // seconds after Play
  };
  // Without a particle the effect is gone when the 1 s wait ends; with one, the 0.5 s of play
  // comes on top, giving 1.5.
  for (const Case& c : {Case{false, 1.0}, Case{true, 1.5}}) {
    NewWorld();
    auto& go = GameObject::Create("Death");
    auto& model = GameObject::Create("Model", &go.GetTransform());
    auto& death = go.AddComponent<EnemyDeathAnimation>();
    death._destroyTime = 1;
    death._particleTime = 0.5f;
    death._modelObjects = {platform::Ref<GameObject>(&model)};
    platform::render::ParticleSystem* particle = nullptr;
    if (c.particle) {
      auto& p = GameObject::Create("Particle", &go.GetTransform());
      particle = &p.AddComponent<platform::render::ParticleSystem>();
      p.SetActive(false);
      death._particle.Reset(particle);
    }
    // Turns false once the object is destroyed, which the plain reference go cannot show.
    platform::Ref<GameObject> alive(&go);
    death.Play();
    Seconds(0.9);
    EXPECT_TRUE(model.ActiveSelf());
    // Brings the total to 1.1 s, just past the wait. In the case without a particle the object is
    // already destroyed here, so the model is not looked at.
    Seconds(0.2);
    if (c.particle) {
      EXPECT_FALSE(model.ActiveSelf()) << "the model is hidden";
      EXPECT_TRUE(particle->GetGameObject().ActiveSelf());
      EXPECT_TRUE(particle->IsPlaying());
    }
    // 1.1 s have passed, so this runs to 0.1 s after the expected end: 0.5 more for the particle
    // case, 1.6 in total, and nothing more for the other.
    Seconds(c.gone - 1.1 + 0.1);
    EXPECT_FALSE(alive) << c.particle;
  }
}

TEST_F(ChallengeEnemyTest, APartRandomizerShowsOnePartAndAnEmptyOneOnlyLogs) {
  auto& go = GameObject::Create("Enemy");
  // Inactive until the list is filled, since the pick happens in Start and would otherwise risk an
  // empty list.
  go.SetActive(false);
  auto& randomizer = go.AddComponent<EnemyPartRandomizer>();
  std::vector<GameObject*> parts;
  for (const char* name : {"A", "B", "C"}) {
    parts.push_back(&GameObject::Create(name, &go.GetTransform()));
    randomizer._parts.emplace_back(parts.back());
  }
  go.SetActive(true);
  Steps(1);
  int shown = 0;
  for (auto* part : parts) shown += part->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);

  platform::LogCapture logs(true);
  auto& empty = GameObject::Create("Plain");
  empty.AddComponent<EnemyPartRandomizer>();
  Steps(1);
  // An empty list has to be caught before a part is picked: one warning, no exception.
  EXPECT_EQ(logs.Count(platform::LogLevel::Warning), 1u);
  EXPECT_EQ(logs.Count(platform::LogLevel::Exception), 0u);
}

using Kordel::Script::Core::CharacterController::AimIndicators::AimKillIndicator;
using Kordel::Script::Core::CharacterController::AimIndicators::AimPunchIndicator;

class AimIndicatorTest : public CharacterFixture {
 protected:
  GameObject& Mark() {
    auto& go = GameObject::CreateWith<platform::ui::RectTransform>("Mark");
    go.SetActive(false);
    return go;
  }
};

TEST_F(AimIndicatorTest, APunchPlayedAgainRestartsFromItsRestPose) {
  auto& mark = Mark();
  auto& punch = GameObject::Create("Punch").AddComponent<AimPunchIndicator>();
  punch._indicator.Reset(&mark);
  punch.Play();
  EXPECT_TRUE(mark.ActiveSelf());
  // Stops partway through the punch, with the scale above 1.1, so the restart has a changed pose
  // to put back.
  Seconds(0.3);
  EXPECT_GT(mark.GetTransform().LocalScale().x, 1.1f);
  punch.Play();
  EXPECT_EQ(mark.GetTransform().LocalScale(), Vector3::One());
  EXPECT_EQ(mark.GetTransform().LocalPosition(), Vector3::Zero());
  // Tweens left over from the first run would push this above three.
  EXPECT_EQ(punch.Tweens().size(), 3u);
  Seconds(0.6);
  EXPECT_FALSE(mark.ActiveSelf()) << "hidden when the shake ends";
  EXPECT_EQ(mark.GetTransform().LocalScale(), Vector3::One());
  EXPECT_TRUE(punch.Tweens().empty());
}

TEST_F(AimIndicatorTest, AKillHoldsThenFadesAndStopRestoresTheImages) {
  auto& mark = Mark();
  auto& image = GameObject::CreateWith<platform::ui::RectTransform>("Image", &mark.GetTransform())
                    .AddComponent<platform::ui::Image>();
  auto& kill = GameObject::Create("Kill").AddComponent<AimKillIndicator>();
  kill._indicator.Reset(&mark);
  kill._images = {platform::Ref<platform::ui::Image>(&image)};
  kill.Play();
  Seconds(0.18);
  EXPECT_FLOAT_EQ(image.Alpha(), 1) << "held";
  EXPECT_EQ(mark.GetTransform().LocalScale(), Vector3::One());
  // 0.45 s after Play the fade is partway, so the alpha is checked as a range and not as an exact
  // value.
  Seconds(0.27);
  EXPECT_GT(image.Alpha(), 0.05f);
  EXPECT_LT(image.Alpha(), 0.8f) << "fading";
  kill.Stop();
  EXPECT_FLOAT_EQ(image.Alpha(), 1);
  EXPECT_FALSE(mark.ActiveSelf());
}

TEST_F(CharacterFixture, TheOrbitCameraDolliesTumblesAndNeverReachesItsFocus) {
  using ::CameraController::CameraController;
  auto& go = GameObject::Create("Camera");
  go.GetTransform().SetPosition({0, 0, -10});
  auto& controller = go.AddComponent<CameraController>();
  // The first step lets the controller make its focus object and become its child; the distances
  // below are measured from the world origin.
  Steps(1);
  ASSERT_TRUE(controller.focusObj);
  EXPECT_EQ(controller.focusObj->Name(), "CameraFocusObject");
  EXPECT_EQ(go.GetTransform().Parent(), &controller.focusObj->GetTransform());

  auto& device = platform::input::Input::Device();
  // The scroll scales the distance by 1 plus its value: 10 x 0.5 = 5 here, and 5 x 0.0005 = 0.0025
  // for the next one.
  device.Scroll({0, -0.5f});
  Steps(1);
  EXPECT_NEAR(go.GetTransform().Position().z, -5, 1e-3f);
  device.Scroll({0, -0.9995f});
  Steps(1);
  EXPECT_NEAR(go.GetTransform().Position().z, -5, 1e-3f) << "0.0025 from the focus: not applied";

  // Right-drag tumbles: the camera orbits, keeping its distance.
  device.MouseMove({100, 100});
  device.MouseDown(1);
  Steps(1);
  device.MouseMove({130, 100});
  Steps(1);
  device.MouseUp(1);
  Steps(1);
  // 30 degrees on around the focus from straight behind it.
  EXPECT_NEAR(go.GetTransform().Position().x, -2.5f, 0.05f);
  // 5 x sin 30 = 2.5 and 5 x cos 30 = 4.33, both negative because the camera is still behind the
  // focus and swings to its left.
  EXPECT_NEAR(go.GetTransform().Position().z, -4.33f, 0.05f);
  EXPECT_NEAR(go.GetTransform().Position().Magnitude(), 5, 1e-3f);

  controller.OnDebugGui();
  ASSERT_EQ(controller.DrawnGui().size(), 4u);
  EXPECT_EQ(controller.DrawnGui()[0].text, "Camera Operations");
}

}  // namespace
}  // namespace characters::testing
