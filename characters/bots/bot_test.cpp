/*
 * Tests the bot member against the shipped content: the bot template, its brain and the name
 * configuration are loaded as assets, not mocked. The fixture registers the types and resets the
 * content root, then a test lays a course if the bot must walk, makes a bot and advances time by
 * steps or seconds. Results are read from the AI, the agent and the ragdoll behind the member as
 * well as from the member itself. The last test covers the navmesh debugger, which works on plain
 * agents and needs no bot member.
 */
#include <gtest/gtest.h>

#include "characters/bots/bot_shooter_game_member.h"
#include "characters/bots/bots_config.h"
#include "characters/bots/brain_nodes.h"
#include "characters/bots/navmesh_debugger.h"
#include "characters/characters_types.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/testing/character_fixture.h"
#include "characters/testing/counting_effect.h"
#include "foundation/bootstrap/foundation_types.h"
#include "platform/content/asset_database.h"
#include "platform/content/content.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace characters::testing {
namespace {

using Kordel::Script::Core::Bot::View::BotNameViewConfig;
using Kordel::Script::Core::Bot::View::BotsConfig;
using Kordel::Script::Core::Characteristics::CharacterGameCharacteristics;
using Kordel::Script::Core::GameMember::Bots::BotShooterGameMember;
using Kordel::Script::Core::GameMember::Interface::IGameMember;
using Pelorn::qCharacterController::AI::FSMBehaviour::qFSMBehaviour;
using Pelorn::qCharacterController::AI::qAIMovementSpeed;
using Pelorn::qCharacterController::AI::qControlAI;
namespace nav = platform::navigation;

namespace reactive = platform::reactive;
using Kordel::Script::Core::Abilities::IAbilityEffect;


// A view-less ability: applies its effect as soon as it is activated.
class AppliedAbility : public Kordel::Script::Core::Abilities::ICharacterAbility {
 public:
  explicit AppliedAbility(std::shared_ptr<IAbilityEffect> effect) : _effect(std::move(effect)) {}
  const std::string& Name() const override { return _name; }
  reactive::ReactiveCommand<std::shared_ptr<IAbilityEffect>>& OnActivated() override { return _activated; }
  reactive::CompositeDisposable& AbilityDisposable() override { return _disposables; }
  // The effect reaches the holder through the command, so the holder must have subscribed before
  // this call. Disposing comes after, since it drops the subscriptions held in the ability's
  // disposables. A null effect is sent on like any other.
  void Activate() override {
    _activated.Execute(_effect);
    Dispose();
  }
  void Dispose() override { _disposables.Clear(); }
  void Enable() override {}
  void Cancel() override {}

 private:
  std::string _name = "SpeedBoost";
  std::shared_ptr<IAbilityEffect> _effect;
  reactive::ReactiveCommand<std::shared_ptr<IAbilityEffect>> _activated;
  reactive::CompositeDisposable _disposables;
};

// Shared setup and helpers; each test makes its own bot, so no AI or effect state carries over.
class BotTest : public CharacterFixture {
 protected:
  void SetUp() override {
    CharacterFixture::SetUp();
    // The types have to be registered before the first load, because the assets are built from
    // them.
    Kordel::Script::RegisterFoundationTypes();
    Kordel::Script::RegisterCharactersTypes();
    platform::Content::ResetRoot();
  }
  void Course() {
    Floor();
    // The floor is laid first, so that the surface has ground to cover.
    GameObject::Create("surface").AddComponent<nav::NavMeshSurface>();
  }
  // The shipped bot as a bot builder makes it.
  BotShooterGameMember& MakeBot(Vector3 at) {
    auto config = platform::Resources::Load<BotsConfig>("Configs/Bots/BotsConfig");
    EXPECT_TRUE(config);
    auto made = platform::Instantiate(*config->Bots().at(0).ShooterController, at, platform::Quaternion::Identity());
    auto* bot = made->GetComponent<BotShooterGameMember>();
    EXPECT_NE(bot, nullptr);
    // Instantiating does not do this step: without it the member has no agent, no death hook and
    // no jump settings.
    bot->Initialization();
    return *bot;
  }
  GameObject& Point(Vector3 at) {
    auto& go = GameObject::Create("point");
    go.GetTransform().SetPosition(at);
    return go;
  }
  static Vector3 At(BotShooterGameMember& bot) { return bot.GetTransform().Position(); }
  // Leaves height out, so a pivot above or below the point does not count as distance.
  static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

// The shipped template and brain: a bot walks its challenge points in order and its brain
// goes idle after the last one.
TEST_F(BotTest, ShippedBotWalksItsChallengePointsWithItsBrain) {
  // Starts before the bot is made, so errors from loading and setup count in the final check too.
  platform::LogCapture logs(true);
  Course();
  auto& bot = MakeBot({-6, 0, 0});
  auto* ai = bot.AIController();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(bot.GetGameObject().CompareTag("Player"));
  EXPECT_FALSE(bot.IsPlayer());
  EXPECT_FLOAT_EQ(ai->JumpSpeedPerMeter, 0.85f);
  EXPECT_GE(ai->ChanceToFall, 15);
  // The range excludes its upper bound of 35, so 34 is the highest possible chance.
  EXPECT_LE(ai->ChanceToFall, 34);
  EXPECT_TRUE(ai->JumpFall);
  ASSERT_NE(bot.Ragdoll(), nullptr);
  ASSERT_NE(bot._fsmController->CurrentBehaviour(), nullptr);

  auto& a = Point({0, 0, 4});
  auto& b = Point({6, 0, 0});
  bot.SetChallengePoints({platform::Ref<GameObject>(&a), platform::Ref<GameObject>(&b)});
  EXPECT_TRUE(ai->NeedMoveToChallengePoint);
  EXPECT_EQ(ai->CurrentChallengePoint.Get(), &a);
  // Any start above the real distance will do: from (-6, 0, 0) to the first point is about 7.2.
  float closestToA = 100;
  // Stepping singly samples the distance after each step; a look at the end alone would miss that
  // the bot passed the first point.
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    closestToA = std::min(closestToA, Flat(At(bot), {0, 0, 4}));
  }
  EXPECT_LT(closestToA, ai->stopingDistance()) << "walked through the first point";
  EXPECT_LT(Flat(At(bot), {6, 0, 0}), ai->stopingDistance());
  EXPECT_FALSE(ai->CurrentChallengePoint) << "the last point clears the list";
  EXPECT_EQ(bot._fsmController->currentState()->Name, "Idle");
  EXPECT_TRUE(bot.HasReachedDestination());
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0u);
}

TEST_F(BotTest, EmptyPointsStopTheBotAndTheDecisionAnswersFalse) {
  Course();
  auto& bot = MakeBot({0, 0, 0});
  auto* ai = bot.AIController();
  // Asked directly with the bot's own controller, so the answer does not depend on when the brain
  // next evaluates it.
  Kordel::Script::Core::Bot::FSMDecisions::CanMoveToTarget decision;
  auto& p = Point({5, 0, 0});
  bot.SetChallengePoints({platform::Ref<GameObject>(&p)});
  EXPECT_TRUE(decision.Decide(*bot._fsmController));
  // Gives the bot time to get going, so that the stop below has movement to end.
  Seconds(0.3);
  bot.SetChallengePoints({});
  EXPECT_FALSE(ai->NeedMoveToChallengePoint);
  EXPECT_FALSE(ai->HasDestination());
  EXPECT_FALSE(decision.Decide(*bot._fsmController));
  Vector3 stopped = At(bot);
  Seconds(1);
  // The margin leaves room for slowing down; a bot still heading for the point would go well past
  // it in a second.
  EXPECT_LT(Flat(At(bot), stopped), 0.4f);
}

TEST_F(BotTest, MoveToPointDropsThePointsAndRunsThere) {
  Course();
  auto& bot = MakeBot({0, 0, 0});
  auto* ai = bot.AIController();
  auto& p = Point({0, 0, 8});
  bot.SetChallengePoints({platform::Ref<GameObject>(&p)});
  // The bot is already under way to the point at z 8, so the new destination has to replace a live
  // one, and it lies the other way.
  Seconds(0.3);
  bot.MoveToPoint({-6, 0, -2});
  EXPECT_FALSE(ai->CurrentChallengePoint);
  EXPECT_EQ(ai->Destination(), (Vector3{-6, 0, -2}));
  // MoveToPoint asks for the running pace, which must arrive at the agent as its speed.
  EXPECT_FLOAT_EQ(bot.NavMeshAgent()->speed, ai->freeSpeed.runningSpeed);
  EXPECT_FALSE(bot.HasReachedDestination());
  Seconds(4);
  EXPECT_TRUE(bot.HasReachedDestination());
  EXPECT_LT(Flat(At(bot), {-6, 0, -2}), ai->stopingDistance());
}

// Speed effects multiply the running speed into walk, run and sprint of both profiles; the
// reset goes back to the template's own speed, whatever the characteristics said.
TEST_F(BotTest, SpeedsCompoundAndResetToTheTemplate) {
  // No course is laid: the test reads speed settings and the bot need not walk.
  auto& bot = MakeBot({0, 0, 0});
  auto* ai = bot.AIController();
  CharacterGameCharacteristics climb;
  // The base for the steps below: 4 times 1.5 is 6, and 6 times 1.5 is 9. Crouch stays at 4
  // throughout.
  climb._speed = 4;
  climb._rotationSpeed = 10;
  bot.SetCharacteristics(climb);
  EXPECT_FLOAT_EQ(ai->freeSpeed.crouchSpeed, 4);
  EXPECT_FLOAT_EQ(ai->strafeSpeed.rotationSpeed, 10);
  struct Step {
    const char* name;
    float multiplier;  // 0: ResetSpeed
    float expected;
  };
  const float templateSpeed = bot._characteristic.Speed();
  for (const Step& s : {Step{"x1.5", 1.5f, 6}, Step{"x1.5 again", 1.5f, 9}, Step{"reset", 0, templateSpeed}}) {
    if (s.multiplier > 0) bot.SetSpeed(s.multiplier);
    else bot.ResetSpeed();
    for (const auto* profile : {&ai->freeSpeed, &ai->strafeSpeed}) {
      EXPECT_FLOAT_EQ(profile->walkSpeed, s.expected) << s.name;
      EXPECT_FLOAT_EQ(profile->runningSpeed, s.expected) << s.name;
      EXPECT_FLOAT_EQ(profile->sprintSpeed, s.expected) << s.name;
      EXPECT_FLOAT_EQ(profile->crouchSpeed, 4) << s.name << ": crouch follows the characteristics only";
    }
  }
  // Guards the test itself: with a template speed of 4, a reset to the characteristics would look
  // the same as a reset to the template.
  EXPECT_NE(templateSpeed, 4);
}

TEST_F(BotTest, ATeleportStandsARagdolledBotOnThePointAfterOneFrame) {
  Course();
  auto& bot = MakeBot({0, 0, 0});
  auto* ai = bot.AIController();
  // Following is switched off here, so finding it on after the teleport shows that the teleport
  // turned it on.
  bot.LockInput(true);
  EXPECT_FALSE(ai->NeedMoveToChallengePoint);
  // The 10 s stabilize time is far longer than the half second waited, so the ragdoll is still
  // active when the teleport comes.
  bot.ActivateRagdoll(10);
  Seconds(0.5);
  ASSERT_TRUE(bot.Ragdoll()->isActive());
  EXPECT_FALSE(bot.NavMeshAgent()->Enabled()) << "the bodies carry it while ragdolled";

  auto& point = Point({5, 0, 5});
  bot.Teleport(point.GetTransform(), false);
  EXPECT_FALSE(bot.Ragdoll()->Enabled()) << "off for the rest of the frame";
  // One step reaches the end of the frame, where the waiting routine restores the body and moves
  // it to the point.
  Steps(1);
  EXPECT_FALSE(bot.Ragdoll()->isActive());
  EXPECT_TRUE(bot.Ragdoll()->Enabled());
  EXPECT_LT(Vector3::Distance(At(bot), {5, 0, 5}), 0.05f);
  EXPECT_TRUE(ai->NeedMoveToChallengePoint) << "point following is back on";
  EXPECT_FALSE(bot.NavMeshAgent()->Enabled());
  Seconds(1);
  // Checked again after a second, because leftover ragdoll motion or a stale path would show only
  // with time.
  EXPECT_LT(Vector3::Distance(At(bot), {5, 0, 5}), 0.1f) << "it stays standing there";

  // And it walks on from there.
  bot.MoveToPoint({0, 0, 0});
  Seconds(3);
  EXPECT_TRUE(bot.HasReachedDestination());
}

TEST_F(BotTest, TheAIsDeathIsTheMembersDeathAndAShieldProtects) {
  auto& bot = MakeBot({0, 0, 0});
  int deaths = 0;
  IGameMember* dead = nullptr;
  bot.OnDead().Add([&](IGameMember* member) {
    ++deaths;
    dead = member;
  });
  bot.EnableRagdoll(true);
  // The flags do not block a direct health change, so this loss still kills and the death must be
  // reported once.
  bot.AddHealth(-1000);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(dead, &bot);
  EXPECT_TRUE(bot.AIController()->isImmortal);
  EXPECT_TRUE(bot.AIController()->RagdollShield);
  bot.Dispose();
  // Brings the AI back to health so that the next loss can kill it again; otherwise the unchanged
  // count could come from an AI that was already dead.
  bot.AIController()->ResetHealth();
  bot.AddHealth(-1000);
  EXPECT_EQ(deaths, 1) << "disposed: the death hook is gone";
}

// One running effect per class: a second of the same class replaces the first, other classes
// run beside it, an effect that ends leaves the map, and the bot's death clears the rest.
TEST_F(BotTest, AbilitiesApplyAtOnceWithOneEffectPerClass) {
  auto& bot = MakeBot({0, 0, 0});
  // The running count goes 1, 1, 2, 2, 1 and 0 through the test: first effect, replacement, second
  // class, null effect, own end and death.
  auto speed = std::make_shared<SpeedEffect>();
  bot.SetAbility(std::make_shared<AppliedAbility>(speed));
  EXPECT_EQ(speed->activated, 1);
  EXPECT_EQ(bot.RunningEffectCount(), 1u);
  auto faster = std::make_shared<SpeedEffect>();
  bot.SetAbility(std::make_shared<AppliedAbility>(faster));
  // The replaced effect must be cleared, not just dropped, or what it changed on the bot would
  // stay.
  EXPECT_EQ(speed->cleared, 1);
  EXPECT_EQ(bot.RunningEffectCount(), 1u);
  auto shield = std::make_shared<ShieldEffect>();
  bot.SetAbility(std::make_shared<AppliedAbility>(shield));
  EXPECT_EQ(bot.RunningEffectCount(), 2u);
  bot.SetAbility(std::make_shared<AppliedAbility>(nullptr));
  EXPECT_EQ(bot.RunningEffectCount(), 2u) << "no effect: nothing changes";
  shield->End();
  EXPECT_EQ(bot.RunningEffectCount(), 1u);
  EXPECT_EQ(shield->cleared, 0) << "ended by itself, not cleared";

  int deaths = 0;
  // The check sits inside the listener because the order matters: after AddHealth returns, the
  // effect would be cleared whichever came first.
  bot.OnDead().Add([&](IGameMember*) {
    ++deaths;
    EXPECT_EQ(faster->cleared, 1) << "effects are cleared before the death is raised";
  });
  bot.AddHealth(-1000);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(bot.RunningEffectCount(), 0u);
}

TEST_F(BotTest, NameConfigAndBrainLoadFromContent) {
  auto names = platform::Resources::Load<BotNameViewConfig>("Configs/Bots/BotNameViewConfig");
  ASSERT_TRUE(names);
  EXPECT_FALSE(names->BotNames().empty());
  EXPECT_FALSE(names->BotNameColors().empty());
  auto brain = platform::Resources::Load<qFSMBehaviour>("Configs/Bots/BotBrain");
  ASSERT_TRUE(brain);
  ASSERT_EQ(brain->states.size(), 2u);
  ASSERT_EQ(brain->states[1].actions.size(), 1u);
  // The cast succeeds only if the asset named a registered type and was built as that class, so it
  // tests the registration along with the content.
  auto* move = dynamic_cast<Kordel::Script::Core::Bot::CustomFSMActions::MoveToTarget*>(brain->states[1].actions[0].Get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->categoryName(), "Kordex/");
  EXPECT_EQ(move->defaultName(), "MoveToTarget");
  EXPECT_EQ(move->speed, qAIMovementSpeed::Running);
  // Built directly, as the loaded brain has no such action in the states checked here.
  Kordel::Script::Core::Bot::CustomFSMActions::AIBossCombat combat;
  EXPECT_EQ(combat.categoryName(), "Combat/");
  EXPECT_EQ(combat.defaultName(), "Train boss combat");
}

TEST_F(BotTest, TheNavmeshDebuggerDrawsPathsAndSendsTestAgentsAlong) {
  using Kordel::Script::Core::GameMember::NavmeshDebugger;
  Course();
  auto& inspected = GameObject::Create("Inspected");
  inspected.GetTransform().SetPosition({-6, 0, 0});
  auto& agent = inspected.AddComponent<nav::NavMeshAgent>();
  agent.speed = 2.5f;
  agent.radius = 0.3f;
  ASSERT_TRUE(agent.SetDestination({6, 0, 3}));
  // Lets the agent take up its path before the debugger reads it.
  Steps(1);
  auto& debugger = GameObject::Create("Debugger").AddComponent<NavmeshDebugger>();
  debugger._navMeshAgent.Reset(&agent);
  debugger._bot = platform::Resources::Load<BotsConfig>("Configs/Bots/BotsConfig")->BaseBot();
  debugger.OnDebugDraw();
  // The destination box comes first and the path's corners follow, so three boxes mean a
  // destination and at least two more.
  ASSERT_GE(debugger.DrawnBoxes().size(), 3u);
  EXPECT_EQ(debugger.DrawnBoxes()[0].Color.g, 1) << "the destination in green";
  EXPECT_EQ(debugger.DrawnBoxes()[0].Size, (Vector3{0.35f, 15, 0.35f}));
  EXPECT_FLOAT_EQ(debugger.DrawnBoxes()[1].Color.g, 0.92156863f) << "corners in yellow";

  debugger.CreateBot();
  ASSERT_EQ(debugger._bots.size(), 1u);
  auto* copy = debugger._bots[0].Get();
  // Speed, radius and destination are set to values of the test's own, so a match shows they were
  // copied from the inspected agent.
  EXPECT_FLOAT_EQ(copy->speed, 2.5f);
  EXPECT_FLOAT_EQ(copy->radius, 0.3f);
  EXPECT_EQ(copy->Destination(), (Vector3{6, 0, 3}));
  Steps(1);
  debugger.OnDebugDraw();
  // Searches the whole list, since the place of these boxes depends on how many corners come
  // before them.
  bool red = false, blue = false;
  for (const auto& box : debugger.DrawnBoxes()) {
    red = red || (box.Color.r == 1 && box.Color.g == 0 && box.Color.b == 0);
    blue = blue || (box.Color.b == 1 && box.Color.r == 0);
  }
  EXPECT_TRUE(red && blue);
  // Taken while the copy still exists; the reference turns empty once the object is destroyed,
  // which a raw pointer could not show.
  platform::Ref<GameObject> made(&copy->GetGameObject());
  debugger.RemoveBots();
  // The removal is given a step to take effect before the reference is tested.
  Steps(1);
  EXPECT_FALSE(made);
  EXPECT_TRUE(debugger._bots.empty());
}

}  // namespace
}  // namespace characters::testing
