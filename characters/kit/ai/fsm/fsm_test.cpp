/*
 * Runs small brains on a real AI object and checks them through a log that their actions write to.
 * The fixture owns the log and one flag; the brain's decisions share that flag object, so changing
 * it steers the next update. Tests clear the log before a step in order to read just what that
 * step ran. The last test validates a brain directly, without an AI.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"
#include "characters/kit/ai/q_control_ai.h"
#include "characters/testing/character_fixture.h"

namespace characters::testing {
namespace {

using namespace Pelorn::qCharacterController::AI::FSMBehaviour;
using Pelorn::qCharacterController::AI::qControlAI;

// A decision read from a flag the test sets.
class FlagDecision : public qStateDecision {
 public:
  bool value = false;
  std::string defaultName() const override { return "Flag"; }
  bool Decide(qIFSMBehaviourController&) override { return value; }
};

// An action that writes what it was run for into a shared log.
class LogAction : public qStateAction {
 public:
  std::string label;
  std::vector<std::string>* log = nullptr;
  std::string defaultName() const override { return "Log"; }
  void DoAction(qIFSMBehaviourController& fsm, qFSMComponentExecutionType type) override {
    EXPECT_NE(fsm.aiController(), nullptr);
    // Indexed by the enum's value, so the order must stay enter = 0, update = 1, exit = 2.
    static const char* kinds[] = {"enter", "update", "exit"};
    log->push_back(label + " " + kinds[static_cast<int>(type)]);
  }
};

class FSMTest : public CharacterFixture {
 protected:
  std::shared_ptr<LogAction> Action(const std::string& label) {
    auto action = std::make_shared<LogAction>();
    action->label = label;
    action->log = &log;
    // Updates are on by default, so with these two the action logs all three moments.
    action->executeOnEnter = action->executeOnExit = true;
    return action;
  }
  // Patrol -> Chase while the flag is set; Chase -> Patrol when it is cleared.
  std::shared_ptr<qFSMBehaviour> Brain() {
    auto brain = std::make_shared<qFSMBehaviour>();
    qFSMState patrol{"Patrol", {platform::AssetRef<qStateAction>(Action("patrol"))}, {}};
    // The entry passes when the flag is true. The empty second name means the brain stays in
    // Patrol while it is false.
    patrol.transitions.push_back({{{platform::AssetRef<qStateDecision>(flag), true}}, "Chase", ""});
    qFSMState chase{"Chase", {platform::AssetRef<qStateAction>(Action("chase"))}, {}};
    // The same test with the targets swapped: true stays, false leads back to Patrol.
    chase.transitions.push_back({{{platform::AssetRef<qStateDecision>(flag), true}}, "", "Patrol"});
    brain->states = {patrol, chase};
    return brain;
  }
  qFSMBehaviourController& Controller(std::shared_ptr<qFSMBehaviour> brain) {
    auto& go = GameObject::Create("AI");
    // Activated only once the AI and the brain are in place, because Awake looks up both.
    go.SetActive(false);
    go.AddComponent<qControlAI>();
    auto& controller = go.AddComponent<qFSMBehaviourController>();
    controller.fsmBehaviour = platform::AssetRef<qFSMBehaviour>(std::move(brain));
    go.SetActive(true);
    return controller;
  }

  std::vector<std::string> log;
  std::shared_ptr<FlagDecision> flag = std::make_shared<FlagDecision>();
};

TEST_F(FSMTest, ABrainSwitchesStatesOnItsDecisions) {
  auto& fsm = Controller(Brain());
  Steps(1);
  ASSERT_NE(fsm.currentState(), nullptr);
  EXPECT_EQ(fsm.currentState()->Name, "Patrol");
  // One step both enters the first state and updates it.
  EXPECT_EQ(log, (std::vector<std::string>{"patrol enter", "patrol update"}));

  log.clear();
  flag->value = true;
  Steps(1);
  EXPECT_EQ(fsm.currentState()->Name, "Chase");
  // The switch comes before the update actions, so the new state gets its first update in the same
  // step and the old one gets none.
  EXPECT_EQ(log, (std::vector<std::string>{"patrol exit", "chase enter", "chase update"}));
  log.clear();
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"chase update"})) << "stays while its decision holds";

  log.clear();
  flag->value = false;
  Steps(1);
  EXPECT_EQ(fsm.currentState()->Name, "Patrol");

  // Reset and a swapped brain start from the first state.
  flag->value = true;
  Steps(1);
  ASSERT_EQ(fsm.currentState()->Name, "Chase");
  // The flag is still set, yet the reset lands in Patrol: it goes straight to the first state
  // without asking any decision.
  fsm.ResetFSM();
  EXPECT_EQ(fsm.currentState()->Name, "Patrol");
  auto other = std::make_shared<qFSMBehaviour>();
  other->states = {qFSMState{"Wait", {}, {}}};
  log.clear();
  // The controller keeps a bare pointer, so `other` has to stay alive while it is in use. Wait has
  // no actions, which leaves Patrol's exit as the single entry.
  fsm.ChangeBehaviour(other.get());
  EXPECT_EQ(log, (std::vector<std::string>{"patrol exit"}));
  EXPECT_EQ(fsm.currentState()->Name, "Wait");
  fsm.ChangeBehaviour(nullptr);
  EXPECT_EQ(fsm.currentState(), nullptr);
  Steps(1);  // nothing to run
}

TEST_F(FSMTest, ADeadAIOrAStoppedBrainRunsNothing) {
  auto& fsm = Controller(Brain());
  Steps(1);
  log.clear();
  fsm.isStopped = true;
  Steps(2);
  EXPECT_TRUE(log.empty());
  // The stop is lifted first, so that death alone explains the silence that follows.
  fsm.isStopped = false;
  fsm.aiController()->AddHealth(-1000);
  ASSERT_TRUE(fsm.aiController()->isDead());
  Steps(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(FSMTest, AnActionRunsOnlyAtTheMomentsItsFlagsName) {
  auto quiet = std::make_shared<LogAction>();
  quiet->label = "quiet";
  quiet->log = &log;  // the default flags: updates only
  auto brain = std::make_shared<qFSMBehaviour>();
  brain->states = {qFSMState{"Only", {platform::AssetRef<qStateAction>(quiet)}, {}}};
  auto& fsm = Controller(brain);
  Steps(2);
  // Dropping the brain leaves the state, which would log an exit if that flag were on.
  fsm.ChangeBehaviour(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"quiet update", "quiet update"}));
}

TEST_F(FSMTest, ValidationNamesUnknownStatesAndMissingNodes) {
  qFSMBehaviour brain;
  std::vector<std::string> errors;
  brain.Validate(errors);
  EXPECT_EQ(errors.size(), 1u) << "no states";
  brain.states = {qFSMState{"A", {platform::AssetRef<qStateAction>()}, {{{}, "B", ""}}}};
  errors.clear();
  brain.Validate(errors);
  // One error for the empty action reference and one for the unknown state B. The empty false
  // target and the empty decision list add none.
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace characters::testing
