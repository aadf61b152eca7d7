/*
 * Freezes a character for a scripted hold and gives control back afterwards. HoldEnter and
 * HoldExit work as a pair: the first saves the body's constraints in _originalConstraints, the
 * second restores them, so each HoldEnter needs its HoldExit before the next one.
 */
#include "minigames/character_states/character_custom_state.h"

#include "characters/kit/q_third_person_controller.h"
#include "characters/kit/q_third_person_input.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"

namespace Kordel::Script::Core::MiniGames::CharacterStates {

using platform::physics::RigidbodyConstraints;

CharacterCustomState::CharacterCustomState(Pelorn::qCharacterController::qThirdPersonInput* tpInput)
    : _tpInput(tpInput) {}

void CharacterCustomState::HoldEnter(const std::string& animationState) {
  auto* input = _tpInput.Get();
  if (!input) return;
  input->SetLockAllInput(true);
  auto* animator = input->animator();
  auto* cc = input->cc();
  auto* body = cc ? cc->rigidbody() : nullptr;
  if (animator) animator->CrossFadeFixed(animationState, 0.2f);
  if (body) {
    if (body->UseGravity()) body->SetUseGravity(false);
    // Saved before FreezeAll is set; read afterwards, it would hand the frozen constraints back on
    // exit.
    _originalConstraints = body->Constraints();
    body->SetConstraints(RigidbodyConstraints::FreezeAll);
  }
  if (animator) animator->SetBool("IsGrounded", true);
  input->SetEnabled(false);
}

void CharacterCustomState::HoldExit() {
  auto* input = _tpInput.Get();
  if (!input) return;  // the character went with a respawn
  auto* animator = input->animator();
  auto* cc = input->cc();
  auto* body = cc ? cc->rigidbody() : nullptr;
  // Both ground flags drop before the blend to Falling, so controller and animator agree that the
  // character is in the air.
  if (cc) cc->setIsGrounded(false);
  if (animator) animator->SetBool("IsGrounded", false);
  if (body) {
    body->SetUseGravity(true);
    body->SetConstraints(_originalConstraints);
  }
  if (animator) animator->CrossFadeFixed("Falling", 0.2f);
  input->SetEnabled(true);
  input->SetLockAllInput(false);
}

}  // namespace Kordel::Script::Core::MiniGames::CharacterStates
