#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"

namespace platform::animation {

void RegisterAnimationContentTypes();

// What a layer plays: its current state, or during a transition the source (current) and the
// destination (next).
struct AnimatorStateInfo {
  int fullPathHash = 0;  // "<layer name>.<state name>"
  int shortNameHash = 0;
  int tagHash = 0;
  // Grows past 1 as the state goes on (loops counted in the integer part).
  float normalizedTime = 0;
  float length = 0;  // seconds
  float speed = 1;
  bool loop = false;
  bool valid = false;

  // The state's short name or full path.
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

// One request or parameter write, kept for tests and the console.
struct AnimatorCall {
  enum class Kind { Play, CrossFadeFixed, CrossFadeNormalised, SetBool, SetInteger, SetFloat, SetTrigger, ResetTrigger };
  Kind kind;
  int hash = 0;  // of the state or parameter
  int layer = -1;
  float value = 0;     // bool and int values as numbers
  float duration = 0;  // seconds (fixed) or fraction (normalised)
  std::uint64_t frame = 0;
  // The state or parameter name; the hash as text for a hash no name was seen for.
  std::string Name() const;
};

// The logical animator: runs a controller's state machine on its own copy of the parameters,
// in the animator phase of the frame (after tweens, before LateUpdate). Each update, per layer:
// pending Play/CrossFade requests start, states advance by their clip lengths, clip events
// and state behaviours run, a finished fade hands over, then transitions are tested. Root
// motion is reported to the object's components through OnRootMotion, and applied to the
// transform when applyRootMotion is on. No skinning: poses are not computed.
class Animator : public Behaviour {
 public:
  static constexpr std::size_t kCallHistory = 256;

  AssetRef<AnimatorController> controller;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off: leaving active-and-enabled resets the layers and parameters to the controller's defaults.
  bool keepAnimatorStateOnDisable = false;
  float speed = 1;

  Animator();
  ~Animator() override;

  static int StringToHash(std::string_view name);

  // Replaces the controller; the state machine starts over on its defaults.
  void SetController(std::shared_ptr<AnimatorController> replacement);
  const AnimatorController* RuntimeAnimatorController() const { return controller.Get(); }
  // Starts over on the controller's defaults.
  void Rebind();

  // Parameters. A name the controller lacks, or of another type, is warned about once.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
  bool GetBool(int hash);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash);
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  // Moves toward value, reaching it over about dampTime seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool HasParameter(int hash);

  // Requests, applied at the start of the next update, which counts toward a fade. Layer -1
  // is the first layer holding the state. Play with no time keeps a state that already plays.
  void Play(std::string_view state, int layer = -1, float normalizedTime = -Mathf::Infinity);
  void Play(int stateHash, int layer = -1, float normalizedTime = -Mathf::Infinity);
  void CrossFadeFixed(std::string_view state, float seconds, int layer = -1, float fixedTimeOffset = 0);
  void CrossFadeFixed(int stateHash, float seconds, int layer = -1, float fixedTimeOffset = 0);
  // The fade lasts `fraction` of the destination state's length.
  void CrossFadeNormalised(std::string_view state, float fraction, int layer = -1, float normalizedTimeOffset = 0);
  void CrossFadeNormalised(int stateHash, float fraction, int layer = -1, float normalizedTimeOffset = 0);

  int LayerCount();
  std::string GetLayerName(int layer);
  int GetLayerIndex(std::string_view name);
  float GetLayerWeight(int layer);
  void SetLayerWeight(int layer, float weight);
  bool HasState(int layer, int stateHash);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
  // The destination while in transition; invalid otherwise.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
  bool IsInTransition(int layer);
  // Progress of the layer's transition, 0..1; 0 when none runs.
  float GetTransitionProgress(int layer);

  // Root motion of the last update, in world space.
  Vector3 DeltaPosition() const { return deltaPosition_; }
  Quaternion DeltaRotation() const { return deltaRotation_; }

  const std::deque<AnimatorCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Advances by deltaTime x speed. The animator phase calls it with the update mode's delta.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bound;
  struct Param;
  struct Playback;
  struct PlayRequest;
  class Stepper;

  Bound* EnsureBound();
  void Record(AnimatorCall::Kind kind, int hash, int layer, float value, float duration);
  Param* FindParam(int hash, AnimatorControllerParameterType type);
  void Enqueue(AnimatorCall::Kind kind, int stateHash, int layer, float duration, float offset);
  void WarnOnce(int hash, const std::string& text);
  AnimatorStateInfo InfoOf(int layer, const Playback& playback) const;

  std::shared_ptr<Bound> bound_;
  // Rises whenever the state machine is rebuilt, so an update stops when a callback rebuilt it.
  std::uint64_t rebuilds_ = 0;
  std::deque<AnimatorCall> calls_;
  Vector3 deltaPosition_{};
  Quaternion deltaRotation_ = Quaternion::Identity();
  std::vector<int> warned_;
};

}  // namespace platform::animation
