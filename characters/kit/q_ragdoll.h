#pragma once

#include <string>
#include <vector>

#include "characters/kit/q_damage.h"
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace Pelorn::qCharacterController {

class qCharacter;

enum class RagdollState { animated = 0, ragdolled = 1, blendToAnim = 2 };

// A character's ragdoll: bone bodies with colliders and joints under the hips, kinematic and
// without colliders while animated. Activated, the hips go under the scene's object container
// and the bodies fall; after the stabilise time and once the body has settled, it gets up
// with a blend back to the animated pose. RestoreRagdoll ends it at once.
class qRagdoll : public platform::Behaviour {
 public:
  // The root bone; its children are the other bones.
  platform::Ref<platform::Transform> hips;
  platform::Ref<platform::physics::Rigidbody> chest;
  // Bone bodies; every body under the hips when empty.
  std::vector<platform::Ref<platform::physics::Rigidbody>> bones;
  float _ragdollStabilizeTime = 2;
  // The hips slower than this (m/s) count as settled; the get-up waits at most maxSettleTime.
  float settleSpeed = 0.5f;
  float maxSettleTime = 3;
  float ragdollBlendTime = 0.4f;
  std::string getUpState = "GetUp";

  // Ragdolls by damage are reported to analytics for the player.
  bool IsPlayer = false;
  // With IsPushed, the next activation throws every body along PushDirection.
  platform::Vector3 PushDirection{1, 1, 1};
  bool IsPushed = false;
  // The chest body stays kinematic while ragdolled.
  bool FreezeChest = false;

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  void SetRagdollStabilizeTime(float time) { _ragdollStabilizeTime = time; }
  float RagdollStabilizeTime() const { return _ragdollStabilizeTime; }
  bool isActive() const { return _isActive; }
  RagdollState state() const { return _state; }

  // With the component's own settings.
  void ActivateRagdoll() { ActivateRagdoll(nullptr); }
  // Nothing when already active, while getting up, or for a damage without its ragdoll flag.
  void ActivateRagdoll(const qDamage* damage);
  // Standing at once where the body lies, animator back on, bodies kinematic.
  void RestoreRagdoll();

 private:
  struct BonePose {
    platform::Ref<platform::Transform> bone;
    platform::Vector3 animatedPosition, fromPosition;
    platform::Quaternion animatedRotation, fromRotation;
  };
  platform::Routine Stabilize();
  void LinkBones();
  bool HasGetUpState(platform::animation::Animator& animator) const;
  void GetUp();
  void SetBodiesSimulated(bool simulated);
  void SetCharacterBody(bool active);
  // The root under the hips, on the ground when there is some.
  void PlaceRootUnderHips();
  void Finish();
  qCharacter* Character() const;

  // Weak: a bone destroyed on its own drops out.
  std::vector<platform::Ref<platform::physics::Rigidbody>> _bodies;
  std::vector<BonePose> _poses;
  platform::Ref<platform::Transform> _hipsParent;
  platform::RoutineHandle _stabilizeRoutine;
  RagdollState _state = RagdollState::animated;
  bool _isActive = false;
  double _blendStart = 0;
};

// A collider of a character that takes hits for it; `ragdoll` leads to the character's ragdoll.
class qDamageReceiver : public platform::Component, public qIDamageReceiver {
 public:
  platform::Ref<qRagdoll> ragdoll;
  // Factor on the damage that reaches the character.
  float damageMultiplier = 1;
  void TakeDamage(const qDamage& damage) override;
};

}  // namespace Pelorn::qCharacterController
