#pragma once

#include "characters/kit/q_character.h"
#include "characters/kit/q_third_person_motor.h"
#include "platform/core/layer_mask.h"
#include "platform/engine/routine.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace Pelorn::qCharacterController::AI {

enum class qAIMovementSpeed { Idle = 0, Walking = 1, Running = 2, Sprinting = 3 };

// The AI's body. While the navigation drives it (or a jump arc flies it) the capsule body is
// kinematic; after a jump that fell short it is handed back to physics and falls with the
// extra gravity until it stands on ground again.
class qAIMotor : public qCharacter {
 public:
  vMovementSpeed freeSpeed;
  vMovementSpeed strafeSpeed;
  platform::LayerMask groundLayer = platform::kDefaultRaycastLayers;
  float groundMinDistance = 0.1f;
  float jumpHeight = 1;
  float extraGravity = -10;
  float limitFallVelocity = -15;

  // ---- The game's jump settings ---------------------------------------------------------------
  // Jumps fly two arcs, with "DoubleJump" between them.
  bool isDoubleJumping = false;
  bool _noMissJump = false;
  // Jumps may fall short.
  bool JumpFall = false;
  // A jump falls short when a draw from 0 to 99 is at most this (so ChanceToFall + 1 in 100).
  int ChanceToFall = 0;
  // Seconds of one arc.
  float JumpSpeedPerMeter = 0.85f;

  // ---- State ---------------------------------------------------------------------------------
  bool isJumping = false;
  bool isStrafing = false;
  bool lockMovement = false;
  bool customAction = false;

  qAIMotor();

  void Awake() override;
  void FixedUpdate() override;

  bool isGrounded() const { return _isGrounded; }
  // Under physics after a jump that fell short, until it lands.
  bool isFalling() const { return _isFalling; }
  // Jumps to `target` when grounded, free to move and not already jumping; false otherwise.
  bool JumpTo(platform::Vector3 target);
  // Ends the jump in progress where it is.
  void StopJump();
  // The offset above the straight line at t of an arc of `height`: 8 h t (1 - t).
  static platform::Vector3 ArcPoint(platform::Vector3 start, platform::Vector3 end, float height, float t);
  // The speed of a movement class on the current profile (0 for Idle).
  float SpeedOf(qAIMovementSpeed speed) const;

  platform::physics::Rigidbody* rigidbody() const { return _rigidbody.Get(); }

 protected:
  const vMovementSpeed& CurrentProfile() const { return isStrafing ? strafeSpeed : freeSpeed; }
  // The jump is over: landed on the target (missed false) or fell short (missed true).
  virtual void OnJumpEnded(bool missed);
  // Back on the ground after a fall.
  virtual void OnLanded() {}
  // Handed to physics: the body falls from where it is.
  void BeginFalling();
  // Turns about the vertical toward `direction` at `speed` (a fraction per second, as the
  // profiles' rotation speed).
  void TurnToward(platform::Vector3 direction, float speed);
  bool CheckGrounded();

  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  bool _isGrounded = true;
  bool _isFalling = false;

 private:
  struct ArcState {
    platform::Vector3 start{}, end{};
    float height = 0;
    float t = 0;
    bool missed = false;
  };
  platform::Routine JumpRoutine(platform::Vector3 target, bool twoArcs);
  // Draws the miss and fixes the ends of an arc from here to `target`.
  ArcState BeginArc(platform::Vector3 target, float height);
  // One frame along the arc; true when it has reached its end.
  bool StepArc(ArcState& arc);
  void SetBodyDriven(bool driven);

  platform::RoutineHandle _jumpRoutine;
};

}  // namespace Pelorn::qCharacterController::AI
