/*
 * Takes a character from animation to physics and back through three states. ActivateRagdoll turns
 * the main body off and lets the bones fall, Stabilize waits for them to rest, GetUp returns
 * control to the main body and records the fallen pose, and LateUpdate blends from that pose until
 * Finish. _isActive stays true through the blend, so it covers more than the ragdolled state. Main
 * body and bones take turns in the simulation: one side is switched off before the other is
 * switched on.
 */
#include "characters/kit/q_ragdoll.h"

#include <cmath>

#include "characters/kit/q_character.h"
#include "characters/kit/q_object_container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "services/analytics/analytics_manager.h"

namespace Pelorn::qCharacterController {

using platform::Quaternion;
using platform::Vector3;
namespace physics = platform::physics;

namespace {
// Triggers are left alone, so they keep working whichever side is simulated.
void SetColliders(physics::Rigidbody& body, bool enabled) {
  for (auto* collider : body.GetGameObject().GetComponents<physics::Collider>())
    if (!collider->IsTrigger()) collider->SetEnabled(enabled);
}
}  // namespace

bool qRagdoll::HasGetUpState(platform::animation::Animator& animator) const {
  // From the data: a re-enabled animator builds its state machine only at its next update.
  if (const auto* controller = animator.RuntimeAnimatorController())
    for (const auto& layer : controller->layers)
      for (const auto& state : layer.states)
        if (state.name == getUpState) return true;
  return false;
}

qCharacter* qRagdoll::Character() const { return GetComponent<qCharacter>(); }

void qRagdoll::Awake() {
  _bodies.clear();
  for (auto& bone : bones)
    if (bone) _bodies.push_back(bone);
  // Used only when no bone is authored: the bodies found from the hips down take their place.
  if (_bodies.empty() && hips)
    for (auto* body : hips->GetGameObject().GetComponentsInChildren<physics::Rigidbody>(true))
      _bodies.emplace_back(body);
  if (hips) {
    // Kept because the hips leave this parent while limp and must return to it.
    _hipsParent.Reset(hips->Parent());
    // Every transform from the hips down, so the blend covers visuals on the bones too.
    hips->GetGameObject().ForEachInHierarchy([this](platform::GameObject& go) {
      auto& t = go.GetTransform();
      // Both ends of the blend start as the current pose. GetUp later overwrites the "from"
      // values, while the animated ones remain the target.
      _poses.push_back({platform::Ref<platform::Transform>(&t), t.LocalPosition(), t.LocalPosition(), t.LocalRotation(),
                        t.LocalRotation()});
    });
  }
  LinkBones();
  // Until the first activation the bones are kinematic with their solid colliders off, so they
  // neither fall nor push against the capsule.
  SetBodiesSimulated(false);
}

void qRagdoll::LinkBones() {
  // A bone without an authored joint hangs from the nearest bone body above it.
  for (auto& bone : _bodies) {
    auto* body = bone.Get();
    if (!body) continue;
    auto& go = body->GetGameObject();
    if (go.GetComponent<physics::Joint>() || !go.GetTransform().Parent()) continue;
    auto* above = go.GetTransform().Parent()->GetGameObject().GetComponentInParent<physics::Rigidbody>(true);
    // The search upward can reach the character's own body. A joint to it would tie the ragdoll to
    // the body it has to leave, so such a bone, usually the topmost, stays unjoined.
    if (!above || above == GetComponent<physics::Rigidbody>()) continue;
    auto& joint = go.AddComponent<physics::CharacterJoint>();
    joint.SetConnectedBody(above);
    joint.SetSwingLimits(40, 40);
  }
}

void qRagdoll::SetBodiesSimulated(bool simulated) {
  for (auto& body : _bodies) {
    if (!body) continue;
    body->SetIsKinematic(!simulated);
    SetColliders(*body, simulated);
  }
}

void qRagdoll::SetCharacterBody(bool active) {
  if (auto* body = GetComponent<physics::Rigidbody>()) {
    body->SetIsKinematic(!active);
    if (active) body->SetVelocity(Vector3::Zero());
  }
  if (auto* capsule = GetComponent<physics::CapsuleCollider>()) capsule->SetEnabled(active);
  if (auto* character = Character())
    if (character->animator) character->animator->SetEnabled(active);
}

void qRagdoll::ActivateRagdoll(const qDamage* damage) {
  // Null damage is a direct activation and passes. The shield and the reload wait are tested in
  // qCharacter::TakeDamage, so they do not hold back direct calls.
  if (_isActive || _state == RagdollState::blendToAnim || (damage && !damage->activeRagdoll) || !hips) return;
  _stabilizeRoutine.Stop();
  if (damage && IsPlayer)
    if (auto* analytics = Kordel::Script::Analytics::AnalyticsManager::Instance())
      analytics->SendPlayerDizzyEvent(damage->sender ? damage->sender->GetGameObject().Name() : "null");

  _isActive = true;
  _state = RagdollState::ragdolled;
  auto& root = GetTransform();
  // A parent that may move would carry the root along during the fall, so the root is detached; a
  // static parent is kept.
  if (platform::Transform* parent = root.Parent(); parent && !parent->GetGameObject().IsStatic())
    root.SetParent(nullptr, true);

  auto* characterBody = GetComponent<physics::Rigidbody>();
  // Must be read before SetCharacterBody(false) makes the body kinematic: after that this would
  // give zero, and a running character would drop straight down.
  Vector3 velocity = characterBody && !characterBody->IsKinematic() ? characterBody->Velocity() : Vector3::Zero();
  // A push replaces the running speed; it is not added to it.
  if (IsPushed) velocity = PushDirection;
  SetCharacterBody(false);
  // LateUpdate keeps moving the root to the hips. If the hips were still under the root, each such
  // move would shift them again.
  hips->SetParent(&qObjectContainer::root(), true);
  SetBodiesSimulated(true);
  for (auto& body : _bodies)
    if (body) body->SetVelocity(velocity);
  if (FreezeChest && chest) chest->SetIsKinematic(true);

  if (auto* character = Character()) character->NotifyRagdollActivated(damage);
  _stabilizeRoutine = StartRoutine(Stabilize());
}

platform::Routine qRagdoll::Stabilize() {
  co_await platform::WaitForSeconds{_ragdollStabilizeTime};
  double waited = 0;
  // The cap makes a body that keeps rolling get up too: with a first wait of 0.5 seconds and a
  // maxSettleTime of 3, GetUp comes after about 3.5 seconds at the latest.
  while (waited < maxSettleTime) {
    auto* body = hips ? hips->GetGameObject().GetComponent<physics::Rigidbody>() : nullptr;
    if (!body || body->IsKinematic() || body->Velocity().Magnitude() < settleSpeed) break;
    co_await platform::NextFrame{};
    waited += platform::Time::DeltaTime();
  }
  GetUp();
}

void qRagdoll::FixedUpdate() {
  // Applied at every physics step, so changing FreezeChest during a fall takes effect.
  if (_state == RagdollState::ragdolled && chest) chest->SetIsKinematic(FreezeChest);
}

void qRagdoll::PlaceRootUnderHips() {
  if (!hips) return;
  // The ray starts 0.5 above the hips and is 5 long, so it finds ground down to 4.5 below them.
  // Without a hit the root goes to the hips' own position.
  Vector3 at = hips->Position();
  physics::RaycastHit hit;
  // Bodies are kinematic without colliders by now: the ray sees the world only.
  if (physics::Physics::Raycast(at + Vector3::Up() * 0.5f, Vector3::Down(), hit, 5.0f)) at = hit.point;
  auto& root = GetTransform();
  // Only the yaw is kept, so the character stands upright however the body fell.
  float yaw = root.EulerAngles().y;
  root.SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
}

void qRagdoll::LateUpdate() {
  if (_state == RagdollState::ragdolled && hips) {
    // The root follows the body, so the camera and the triggers follow it too.
    GetTransform().SetPosition(hips->Position());
  } else if (_state == RagdollState::blendToAnim) {
    // With a blend time of 0.5, 0.2 seconds after the start gives t = 0.4. A time of zero or less
    // finishes in this frame and avoids the division.
    float t = ragdollBlendTime > 0
                  ? static_cast<float>((platform::Time::GameTime() - _blendStart) / ragdollBlendTime)
                  : 1.0f;
    t = platform::Mathf::Clamp01(t);
    for (auto& pose : _poses) {
      if (!pose.bone) continue;
      pose.bone->SetLocalPosition(Vector3::Lerp(pose.fromPosition, pose.animatedPosition, t));
      pose.bone->SetLocalRotation(Quaternion::Slerp(pose.fromRotation, pose.animatedRotation, t));
    }
    if (t >= 1) Finish();
  }
}

void qRagdoll::GetUp() {
  if (!_isActive) return;
  _state = RagdollState::blendToAnim;
  // The order matters: the bones' colliders go off before the ground ray is cast, and the root is
  // placed before the hips return under it, or the move would drag the hips along.
  SetBodiesSimulated(false);
  PlaceRootUnderHips();
  hips->SetParent(_hipsParent.Get() ? _hipsParent.Get() : &GetTransform(), true);
  // Recorded after the hips are back under their parent, because local values taken earlier would
  // be relative to the container.
  for (auto& pose : _poses)
    if (pose.bone) {
      pose.fromPosition = pose.bone->LocalPosition();
      pose.fromRotation = pose.bone->LocalRotation();
    }
  // Comes before the cross fade, since this call enables the animator again.
  SetCharacterBody(true);
  if (auto* character = Character())
    if (character->animator && !getUpState.empty() && HasGetUpState(*character->animator))
      character->animator->CrossFadeFixed(getUpState, 0.1f);
  _blendStart = platform::Time::GameTime();
}

void qRagdoll::Finish() {
  // State and flag are cleared before the notification, so a listener can start a new ragdoll at
  // once.
  _state = RagdollState::animated;
  _isActive = false;
  if (auto* character = Character()) character->NotifyRagdollEnded();
}

void qRagdoll::RestoreRagdoll() {
  if (!_isActive) return;
  _stabilizeRoutine.Stop();
  // During the blend GetUp has already done this handover, so only the final pose is left to set.
  if (_state == RagdollState::ragdolled) {
    SetBodiesSimulated(false);
    PlaceRootUnderHips();
    hips->SetParent(_hipsParent.Get() ? _hipsParent.Get() : &GetTransform(), true);
    SetCharacterBody(true);
  }
  for (auto& pose : _poses)
    if (pose.bone) {
      pose.bone->SetLocalPosition(pose.animatedPosition);
      pose.bone->SetLocalRotation(pose.animatedRotation);
    }
  Finish();
}

// Forwards a hit to the health of the ragdoll's owner, or without a ragdoll to the nearest health
// from this object upward. If there is none, the hit is dropped.
void qDamageReceiver::TakeDamage(const qDamage& damage) {
  platform::GameObject& owner = ragdoll ? ragdoll->GetGameObject() : GetGameObject();
  auto* health = owner.GetComponent<qIHealthController>();
  if (!health) health = owner.GetComponentInParent<qIHealthController>();
  if (!health) return;
  // Works on a copy, so the sender's record keeps the unscaled value.
  qDamage scaled = damage;
  // Rounds to the nearest whole number, with halves away from zero: 5 at a multiplier of 0.5 is
  // 2.5 and becomes 3.
  scaled.damageValue = static_cast<int>(std::lround(static_cast<float>(damage.damageValue) * damageMultiplier));
  health->TakeDamage(scaled);
}

}  // namespace Pelorn::qCharacterController
