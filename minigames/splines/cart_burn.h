/*
 * Holds what a burning cart needs: the follower it rides on, the trails and fire to switch, and a
 * pool of marks to drop behind it. The two events report the start and the end of a burn, while
 * IsBurning gives the state in between. Marks are spaced by progress along the path, not by time.
 */
#pragma once

// The crazy cart's wheels burn, with trails, fire and scorch marks on the track, while it is fast.

#include <memory>
#include <vector>

#include "platform/content/persistent_event.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/object_pool.h"

namespace platform::render {
class ParticleSystem;
class TrailRenderer;
}  // namespace platform::render
namespace Kordel::Script::Splines::Core {
class SplinePathFollower;
}

namespace Kordel::Script::CrazyCart {

// OriginalScale is the local scale the mark was made with.
class ScorchMark : public platform::Behaviour {
 public:
  // A fading mark shrinks, so its full size has to be kept apart from the live scale for
  // ResetState to bring it back.
  platform::Vector3 OriginalScale{1, 1, 1};
  void ResetState() { GetTransform().SetLocalScale(OriginalScale); }
};

class CartBurnOnSpline : public platform::Behaviour {
 public:
  platform::Ref<Splines::Core::SplinePathFollower> _splineFollower;
  std::vector<platform::Ref<platform::render::TrailRenderer>> _burnTrails;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _fireParticles;
  float _minBurnSpeed = 4;
  platform::Ref<platform::GameObject> _scorchMarkPrefab;
  platform::Ref<platform::Transform> _scorchContainer;
  int _scorchPoolCapacity = 5;
  // World distance, while progress is a fraction of the path: on a 63 m loop, 2 m is about 0.032
  // of progress.
  float _scorchSpawnDistance = 2;
  float _scorchFadeDuration = 3;
  platform::PersistentEvent<> _burnStarted;
  platform::PersistentEvent<> _burnStopped;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  bool IsBurning() const { return _isBurning; }
  platform::ObjectPool<platform::Ref<ScorchMark>>* ScorchPool() const { return _scorchPool.get(); }

 private:
  void StartBurning();
  void StopBurning();
  void TryLeaveScorch();
  void LeaveScorch();

  bool _isBurning = false;
  float _lastScorchProgress = 0;
  std::unique_ptr<platform::ObjectPool<platform::Ref<ScorchMark>>> _scorchPool;
};

}  // namespace Kordel::Script::CrazyCart
