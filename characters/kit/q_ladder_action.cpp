/*
 * Runs a climb in two stages: the trigger callbacks remember which ladder is in reach, and
 * FixedUpdate starts the climb, moves the body and ends it. EnterLadder changes customAction,
 * gravity and the animator flag together and ResetPlayerSettings puts them back, so any new way
 * off the ladder has to go through it.
 */
#include "characters/kit/q_ladder_action.h"

#include "characters/kit/q_third_person_input.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"

namespace Pelorn::qCharacterController {

using platform::Vector3;

qThirdPersonInput* qLadderAction::Input() const { return GetComponent<qThirdPersonInput>(); }

void qLadderAction::OnTriggerEnter(platform::physics::Collider& other) {
  if (other.GetGameObject().CompareTag(kLadderTag)) _candidate.Reset(&other.GetTransform());
}

void qLadderAction::OnTriggerExit(platform::physics::Collider& other) {
  // Volumes may overlap: after entering A and then B the candidate is B, and leaving A must not
  // clear it.
  if (_candidate == &other.GetTransform()) _candidate.Reset();
  if (isUsingLadder && _ladder == &other.GetTransform()) ResetPlayerSettings();
}

void qLadderAction::EnterLadder(platform::Transform& ladder) {
  auto* input = Input();
  auto* cc = input ? input->cc() : nullptr;
  if (!cc || cc->ragdolled) return;
  _ladder.Reset(&ladder);
  isUsingLadder = true;
  cc->customAction = true;
  cc->isJumping = false;
  if (auto* body = cc->rigidbody()) {
    body->SetUseGravity(false);
    body->SetVelocity(Vector3::Zero());
  }
  // The player turns against the ladder's forward. Dropping y keeps the body upright, and a ladder
  // whose forward is vertical leaves no direction, so the rotation stays as it was.
  Vector3 facing = -ladder.Forward();
  facing.y = 0;
  if (facing.SqrMagnitude() > 0) GetTransform().SetRotation(platform::Quaternion::LookRotation(facing.Normalized()));
  if (cc->animator) cc->animator->SetBool("IsClimbing", true);
}

void qLadderAction::ResetPlayerSettings() {
  auto* input = Input();
  auto* cc = input ? input->cc() : nullptr;
  bool wasUsing = isUsingLadder;
  isUsingLadder = false;
  _ladder.Reset();
  // A call while not climbing must stop here, or it would switch on gravity and clear a
  // customAction that something else had set.
  if (!cc || !wasUsing) return;
  cc->customAction = false;
  if (auto* body = cc->rigidbody()) body->SetUseGravity(true);
  if (cc->animator) cc->animator->SetBool("IsClimbing", false);
}

void qLadderAction::FixedUpdate() {
  auto* input = Input();
  auto* cc = input ? input->cc() : nullptr;
  if (!cc) return;
  if (!isUsingLadder) {
    // Needs a firm forward push, above 0.5. The climbing velocity is first applied on the next
    // fixed step.
    if (_candidate && cc->input.z > 0.5f && !cc->ragdolled) EnterLadder(*_candidate);
    return;
  }
  if (!_ladder || cc->ragdolled) {
    ResetPlayerSettings();
    return;
  }
  // Replaces the whole velocity each step: at climbSpeed 1.5, input 1 climbs 1.5 units per second,
  // -1 descends as fast and 0 holds still.
  if (auto* body = cc->rigidbody()) body->SetVelocity(_ladder->Up() * (cc->input.z * climbSpeed));
}

}  // namespace Pelorn::qCharacterController
