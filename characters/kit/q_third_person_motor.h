#pragma once

#include "characters/kit/q_character.h"
#include "platform/physics/collider.h"
#include "platform/core/layer_mask.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "platform/reactive/event.h"

namespace Pelorn::qCharacterController {

// How the ground under the character is found: one ray from the centre (Low), or a sphere
// the size of the capsule as well (High), which keeps edges and small gaps grounded.
enum class GroundCheckMethod { Low = 0, High = 1 };
enum class LocomotionType { FreeWithStrafe = 0, OnlyStrafe = 1, OnlyFree = 2 };

// One movement profile: how fast and how smoothly the character moves and turns.
struct vMovementSpeed {
  float movementSmooth = 6;
  float animationSmooth = 0.2f;
  float rotationSpeed = 16;
  bool walkByDefault = false;
  bool rotateWithCamera = false;
  float walkSpeed = 2;
  float runningSpeed = 4;
  float sprintSpeed = 6;
  float crouchSpeed = 2;
};

// The player's character motor on a dynamic capsule body. Every physics step it finds the
// ground, handles slopes, steps and jumps, adds the extra gravity and clamps the fall, and
// writes the body's velocity from the smoothed input (ground) or the air control (air).
class qThirdPersonMotor : public qCharacter {
 public:
  // ---- Tuning (scene values) ---------------------------------------------------------------
  LocomotionType locomotionType = LocomotionType::FreeWithStrafe;
  vMovementSpeed freeSpeed;
  vMovementSpeed strafeSpeed;
  platform::LayerMask groundLayer = platform::kDefaultRaycastLayers;
  GroundCheckMethod groundCheckMethod = GroundCheckMethod::High;
  // Ground nearer than this counts as under the feet; farther than the maximum is air.
  float groundMinDistance = 0.25f;
  float groundMaxDistance = 0.5f;
  float slopeLimit = 75;
  float stepOffsetMaxHeight = 0.5f;
  float stepOffsetMinHeight = 0;
  float stepOffsetDistance = 0.1f;
  float stepSmooth = 4;
  float jumpTimer = 0.3f;
  float jumpStandingDelay = 0.25f;
  bool jumpWithRigidbodyForce = false;
  bool jumpAirControl = true;
  // Factor on jumpHeight while a jump holds the vertical velocity.
  float jumpMultiplier = 1;

  // Read through the property-style accessors below.
  float _jumpHeight = 4;
  float _airSpeed = 5;
  float _airSmooth = 6;
  float _extraGravity = -10;
  float _limitFallVelocity = -15;
  float _minSpeedForJumpMomentum = 2;

  // ---- The game's additions ------------------------------------------------------------------
  float speedMultiplier = 1;
  float airSpeedMultiplier = 1;
  bool enableJumpMomentum = false;
  int CurrentJumpCount = 0;
  int MaxJumpCount = 2;
  platform::reactive::Event<> OnDoubleJump;
  platform::reactive::Event<> onGrounded;
  platform::reactive::Event<> onLeftGround;
  platform::reactive::Event<> onJump;

  // ---- State ---------------------------------------------------------------------------------
  platform::Vector3 input{};       // x sideways, z forward, raw
  platform::Vector3 inputSmooth{};  // smoothed toward input
  platform::Vector3 moveDirection{};
  float moveSpeed = 0;
  float inputMagnitude = 0;
  float groundDistance = 0;
  float groundAngle = 0;
  platform::physics::RaycastHit groundHit;
  bool isJumping = false;
  bool isSprinting = false;
  bool isStrafing = false;
  bool isCrouching = false;
  bool isRolling = false;
  bool isSliding = false;
  bool customAction = false;
  bool lockMovement = false;
  bool lockRotation = false;
  bool lockInStrafe = false;
  float heightReached = 0;
  float verticalVelocity = 0;

  qThirdPersonMotor();

  void Awake() override;
  void Start() override;

  // Property-style settings.
  float jumpHeight() const { return _jumpHeight; }
  void setJumpHeight(float value) { _jumpHeight = value; }
  float airSpeed() const { return _airSpeed; }
  void setAirSpeed(float value) { _airSpeed = value; }
  float airSmooth() const { return _airSmooth; }
  void setAirSmooth(float value) { _airSmooth = value; }
  float extraGravity() const { return _extraGravity; }
  void setExtraGravity(float value) { _extraGravity = value; }
  float limitFallVelocity() const { return _limitFallVelocity; }
  void setLimitFallVelocity(float value) { _limitFallVelocity = value; }
  float minSpeedForJumpMomentum() const { return _minSpeedForJumpMomentum; }
  void setMinSpeedForJumpMomentum(float value) { _minSpeedForJumpMomentum = value; }

  void SetMaxJumpCount(int value);
  void SetControllerSpeedMultiplier(float value) { speedMultiplier = value; }
  void SetControllerAirSpeedMultiplier(float value) { airSpeedMultiplier = value; }
  void SetJumpMomentumEnable(bool value) { enableJumpMomentum = value; }
  // A zero magnitude switches the resistance off.
  void SetResistance(platform::Vector3 direction, float magnitude);
  platform::Vector3 ResistanceDirection() const { return _externalForceDirection; }
  float ResistanceMagnitude() const { return _externalForceMagnitude; }

  bool isGrounded() const { return _isGrounded; }
  // Rides set it; becoming grounded refills the jumps.
  void setIsGrounded(bool value);
  bool isJumpStarting() const { return _jumpStartRemaining > 0; }

  // Runs the ground check; true when a jump may start now.
  bool canJump();
  // Stops at once: no input, no horizontal velocity.
  virtual void StopCharacter();

  // ---- Per physics step (the input calls these) -----------------------------------------------
  void UpdateMotor();
  virtual void ControlLocomotionType();
  virtual void ControlRotationType();
  // Input relative to `reference` (the camera); world axes when null.
  void UpdateMoveDirection(const platform::Transform* reference);
  void UpdateAnimator();

  // 1 + magnitude * dot, kept in 0.5..1.5; 1 without resistance.
  float ForceFactor(platform::Vector3 direction) const;
  // The resistance's push for this move direction (zero when none applies).
  platform::Vector3 ResistancePush(platform::Vector3 direction) const;

  platform::physics::Rigidbody* rigidbody() const { return _rigidbody.Get(); }
  platform::physics::CapsuleCollider* capsuleCollider() const { return _capsuleCollider.Get(); }

 protected:
  void CheckGround();
  void CheckGroundDistance();
  float GroundAngle() const;
  void CheckSlopeLimit();
  bool StepOffset();
  void ControlJumpBehaviour();
  void AirControl();
  virtual void MoveCharacter(platform::Vector3 direction);
  void RotateToDirection(platform::Vector3 direction);
  const vMovementSpeed& CurrentProfile() const { return isStrafing ? strafeSpeed : freeSpeed; }
  float ProfileSpeed() const;
  // Starts a jump: counts it, plays its animation and holds the vertical velocity.
  void StartJump(bool consumeJump);

  platform::Ref<platform::physics::Rigidbody> _rigidbody;
  platform::Ref<platform::physics::CapsuleCollider> _capsuleCollider;
  platform::Vector3 _externalForceDirection{};
  float _externalForceMagnitude = 0;
  bool _isGrounded = false;
  float _jumpCounter = 0;
  float _jumpStartRemaining = 0;
  bool _standingJump = false;
  platform::Vector3 _cameraForward{0, 0, 1};
  platform::Vector3 _cameraRight{1, 0, 0};
  bool _hasReference = false;
};

}  // namespace Pelorn::qCharacterController
