/*
 * Describes the AI's enums, components, assets and records to the type registry under dotted text
 * names, tying each listed field or operation to a C++ member. RegisterKitAITypes does it all in
 * one pass on its first call. Within each family a base comes before the types derived from it,
 * and the records of a brain come before the brain that contains them. Runtime state, such as a
 * controller's current state index, is not listed.
 */
#include "characters/kit/ai/ai_types.h"

#include "characters/kit/ai/fsm/q_fsm_behaviour_controller.h"
#include "characters/kit/ai/fsm/q_simple_combat_action.h"
#include "characters/kit/ai/q_simple_melee_ai_controller.h"
#include "platform/content/type_registry.h"

namespace Pelorn::qCharacterController::AI {

// May be called repeatedly: the work sits in the initialiser of a function-local static, which C++
// runs once even when several threads arrive together.
void RegisterKitAITypes() {
  static const bool once = [] {
    using platform::TypeRegistry;
    // The text names are separate from the C++ identifiers. Renaming an enumerator or member
    // leaves the registered name as it was, while editing the text changes the name that content
    // has to use.
    TypeRegistry::Enum<qAIMovementSpeed>("Pelorn.qCharacterController.AI.qAIMovementSpeed")
        .Value("Idle", qAIMovementSpeed::Idle)
        .Value("Walking", qAIMovementSpeed::Walking)
        .Value("Running", qAIMovementSpeed::Running)
        .Value("Sprinting", qAIMovementSpeed::Sprinting);
    // Fields registered here belong to the motor; qControlAI names it as its base and adds only
    // its own.
    TypeRegistry::Component<qAIMotor>("Pelorn.qCharacterController.AI.qAIMotor")
        .Base<qCharacter>()
        .Field("freeSpeed", &qAIMotor::freeSpeed)
        .Field("strafeSpeed", &qAIMotor::strafeSpeed)
        .Field("groundLayer", &qAIMotor::groundLayer)
        .Field("groundMinDistance", &qAIMotor::groundMinDistance)
        .Field("jumpHeight", &qAIMotor::jumpHeight)
        .Field("extraGravity", &qAIMotor::extraGravity)
        .Field("limitFallVelocity", &qAIMotor::limitFallVelocity)
        .Field("isDoubleJumping", &qAIMotor::isDoubleJumping)
        .Field("_noMissJump", &qAIMotor::_noMissJump)
        .Field("JumpFall", &qAIMotor::JumpFall)
        .Field("ChanceToFall", &qAIMotor::ChanceToFall)
        .Field("JumpSpeedPerMeter", &qAIMotor::JumpSpeedPerMeter)
        .Operation("StopJump", &qAIMotor::StopJump);
    // The registered names drop the leading underscore of the members, unlike _noMissJump on the
    // motor, which keeps it. The spelling stopingDistance is part of the name.
    TypeRegistry::Component<qControlAI>("Pelorn.qCharacterController.AI.qControlAI")
        .Base<qAIMotor>()
        .Field("stopingDistance", &qControlAI::_stopingDistance)
        .Field("attackDistance", &qControlAI::_attackDistance)
        .Field("combatRange", &qControlAI::_combatRange)
        .Field("minDistanceOfTheTarget", &qControlAI::_minDistanceOfTheTarget)
        .Field("strafeCombatMovement", &qControlAI::_strafeCombatMovement)
        .Field("attackCooldown", &qControlAI::attackCooldown)
        .Operation("Stop", &qControlAI::Stop)
        .Operation("RemoveCurrentTarget", &qControlAI::RemoveCurrentTarget);
    // Third step of the chain qAIMotor, qControlAI, qSimpleMeleeAI_Controller, so only the two
    // fields it adds are listed.
    TypeRegistry::Component<qSimpleMeleeAI_Controller>("Pelorn.qCharacterController.AI.qSimpleMeleeAI_Controller")
        .Base<qControlAI>()
        .Field("passiveToDamage", &qSimpleMeleeAI_Controller::passiveToDamage)
        .Field("agressiveAtFirstSight", &qSimpleMeleeAI_Controller::agressiveAtFirstSight);

    using namespace FSMBehaviour;
    TypeRegistry::Enum<qFSMComponentExecutionType>("Pelorn.qCharacterController.AI.FSMBehaviour.qFSMComponentExecutionType")
        .Value("OnStateEnter", qFSMComponentExecutionType::OnStateEnter)
        .Value("OnStateUpdate", qFSMComponentExecutionType::OnStateUpdate)
        .Value("OnStateExit", qFSMComponentExecutionType::OnStateExit);
    // Nodes, actions and decisions have pure virtual methods and cannot be created themselves, so
    // they are registered as interfaces; a concrete action such as qSimpleCombatAction is an
    // asset.
    TypeRegistry::Interface<qFSMNode>("Pelorn.qCharacterController.AI.FSMBehaviour.qFSMNode");
    // The three flags are registered on the base, so a concrete action does not list them again.
    TypeRegistry::Interface<qStateAction>("Pelorn.qCharacterController.AI.FSMBehaviour.qStateAction")
        .Base<qFSMNode>()
        .Field("executeOnEnter", &qStateAction::executeOnEnter)
        .Field("executeOnUpdate", &qStateAction::executeOnUpdate)
        .Field("executeOnExit", &qStateAction::executeOnExit);
    TypeRegistry::Interface<qStateDecision>("Pelorn.qCharacterController.AI.FSMBehaviour.qStateDecision").Base<qFSMNode>();
    TypeRegistry::Asset<qSimpleCombatAction>("Pelorn.qCharacterController.AI.FSMBehaviour.qSimpleCombatAction")
        .Base<qStateAction>()
        .Field("engageSpeed", &qSimpleCombatAction::engageSpeed)
        .Field("combatSpeed", &qSimpleCombatAction::combatSpeed);
    // These plain structs nest: a decision entry sits in a transition, a transition in a state and
    // a state in a brain. They are registered from the inside out.
    TypeRegistry::Record<qStateDecisionObject>("Pelorn.qCharacterController.AI.FSMBehaviour.qStateDecisionObject")
        .Field("decision", &qStateDecisionObject::decision)
        .Field("trueValue", &qStateDecisionObject::trueValue);
    TypeRegistry::Record<qStateTransition>("Pelorn.qCharacterController.AI.FSMBehaviour.qStateTransition")
        .Field("decisions", &qStateTransition::decisions)
        .Field("trueState", &qStateTransition::trueState)
        .Field("falseState", &qStateTransition::falseState);
    TypeRegistry::Record<qFSMState>("Pelorn.qCharacterController.AI.FSMBehaviour.qFSMState")
        .Field("Name", &qFSMState::Name)
        .Field("actions", &qFSMState::actions)
        .Field("transitions", &qFSMState::transitions);
    // The order of the states carries meaning, because the first one is where the brain starts.
    TypeRegistry::Asset<qFSMBehaviour>("Pelorn.qCharacterController.AI.FSMBehaviour.qFSMBehaviour")
        .Field("states", &qFSMBehaviour::states);
    // Only the brain and the stop switch are fields. The AI reference is looked up in Awake and
    // the current state is worked out at run time.
    TypeRegistry::Component<qFSMBehaviourController>("Pelorn.qCharacterController.AI.FSMBehaviour.qFSMBehaviourController")
        .Base<platform::Behaviour>()
        .Field("fsmBehaviour", &qFSMBehaviourController::fsmBehaviour)
        .Field("isStopped", &qFSMBehaviourController::isStopped)
        .Operation("ResetFSM", &qFSMBehaviourController::ResetFSM);
    // The value has no use beyond giving the static something to hold, and the cast below keeps
    // the compiler from warning about an unused variable.
    return true;
  }();
  (void)once;
}

}  // namespace Pelorn::qCharacterController::AI
