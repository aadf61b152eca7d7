#pragma once

#include <string>
#include <vector>

#include "characters/kit/ai/q_ai_motor.h"
#include "platform/content/asset.h"

namespace Pelorn::qCharacterController::AI {
class qControlAI;
}

namespace Pelorn::qCharacterController::AI::FSMBehaviour {

enum class qFSMComponentExecutionType { OnStateEnter = 0, OnStateUpdate = 1, OnStateExit = 2 };

// What a brain's nodes reach: the AI the brain runs on.
class qIFSMBehaviourController {
 public:
  virtual ~qIFSMBehaviourController() = default;
  virtual qControlAI* aiController() const = 0;
};

// A node of a brain: a configuration asset shared by every AI that runs the brain, so it keeps
// no state of its own. The names are what an editor lists it under.
class qFSMNode : public platform::ConfigAsset {
 public:
  virtual std::string categoryName() const { return ""; }
  virtual std::string defaultName() const = 0;
};

// An action runs at the moments of its state its flags name (by default every update).
class qStateAction : public qFSMNode {
 public:
  bool executeOnEnter = false;
  bool executeOnUpdate = true;
  bool executeOnExit = false;

  bool RunsOn(qFSMComponentExecutionType executionType) const;
  virtual void DoAction(qIFSMBehaviourController& fsmBehaviour, qFSMComponentExecutionType executionType) = 0;
};

class qStateDecision : public qFSMNode {
 public:
  virtual bool Decide(qIFSMBehaviourController& fsmBehaviour) = 0;
};

// One decision of a transition, passed when it answers `trueValue`.
struct qStateDecisionObject {
  platform::AssetRef<qStateDecision> decision;
  bool trueValue = true;
};

// When every decision passes the brain goes to `trueState`, otherwise to `falseState`; an empty
// name stays.
struct qStateTransition {
  std::vector<qStateDecisionObject> decisions;
  std::string trueState;
  std::string falseState;
};

struct qFSMState {
  std::string Name;
  std::vector<platform::AssetRef<qStateAction>> actions;
  std::vector<qStateTransition> transitions;
};

// A brain: its states, the first one the entry.
class qFSMBehaviour : public platform::ConfigAsset {
 public:
  std::vector<qFSMState> states;

  // -1 when no state has that name.
  int FindState(const std::string& name) const;
  void Validate(std::vector<std::string>& errors) const override;
};

}  // namespace Pelorn::qCharacterController::AI::FSMBehaviour
