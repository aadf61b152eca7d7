/*
 * Makes a cart burn while it is fast enough: trails and fire run from the minimum speed upwards,
 * and scorch marks are left at intervals along the track. Update reads the speed and progress of
 * the path follower and switches the burning on or off. Marks come from a pool, shrink to nothing
 * and go back to it when the fade completes.
 */
#include "minigames/splines/cart_burn.h"

#include <cmath>

#include "foundation/utility/object_pool_extensions.h"
#include "minigames/splines/spline_path_follower.h"
#include "platform/content/instantiate.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/splines/spline_container.h"
#include "platform/tween/transform_tweens.h"

namespace Kordel::Script::CrazyCart {

using platform::Ref;

void CartBurnOnSpline::Awake() {
  if (!_splineFollower) _splineFollower = Ref<Splines::Core::SplinePathFollower>(GetComponent<Splines::Core::SplinePathFollower>());
  for (auto& trail : _burnTrails)
    if (trail) trail->emitting = false;
  for (auto& fire : _fireParticles)
    if (fire) fire->Stop();

  const int capacity = std::max(0, _scorchPoolCapacity);
  _scorchPool = std::make_unique<platform::ObjectPool<Ref<ScorchMark>>>(
      [this]() -> Ref<ScorchMark> {
        // Without a prefab the pool is filled with empty references, which is why the callbacks
        // below and LeaveScorch check each mark.
        if (!_scorchMarkPrefab) return {};
        Ref<platform::GameObject> copy = platform::Instantiate(*_scorchMarkPrefab, _scorchContainer.Get(), false);
        if (!copy) return {};
        auto& mark = copy->GetOrAddComponent<ScorchMark>();
        // Read before any fade shrinks the mark, so each reuse can start at full size.
        mark.OriginalScale = copy->GetTransform().LocalScale();
        copy->SetActive(false);
        return Ref<ScorchMark>(&mark);
      },
      [](Ref<ScorchMark>& mark) {
        if (mark) mark->GetGameObject().SetActive(true);
      },
      [](Ref<ScorchMark>& mark) {
        if (!mark) return;
        mark->ResetState();
        mark->GetGameObject().SetActive(false);
      },
      [](Ref<ScorchMark>& mark) {
        if (mark) platform::Object::Destroy(mark->GetGameObject());
      },
      /*collectionCheck=*/false, capacity, std::max(1, 2 * capacity));
  Core::Extensions::ObjectPoolExtensions::WarmUp(*_scorchPool, capacity);
  // Distances are measured from where the cart starts, not from the beginning of the track.
  _lastScorchProgress = _splineFollower ? _splineFollower->Progress : 0;
}

void CartBurnOnSpline::OnDestroy() { _scorchPool.reset(); }

void CartBurnOnSpline::Update() {
  if (!_splineFollower) return;
  const float speed = _splineFollower->Speed;
  if (_isBurning && speed < _minBurnSpeed)
    StopBurning();
  else if (!_isBurning && speed >= _minBurnSpeed)
    StartBurning();
  if (_isBurning) TryLeaveScorch();
}

void CartBurnOnSpline::StartBurning() {
  _isBurning = true;
  for (auto& trail : _burnTrails)
    if (trail) trail->emitting = true;
  for (auto& fire : _fireParticles)
    if (fire) fire->Play();
  _burnStarted.Invoke();
}

void CartBurnOnSpline::StopBurning() {
  _isBurning = false;
  for (auto& trail : _burnTrails)
    if (trail) trail->emitting = false;
  for (auto& fire : _fireParticles)
    if (fire) fire->Stop();
  _burnStopped.Invoke();
}

void CartBurnOnSpline::TryLeaveScorch() {
  // Progress is a share of the track. From 0.95 to 0.05 the difference of 0.9 becomes 0.1, which
  // is 5 m on a 50 m track.
  const float progress = _splineFollower->Progress;
  float d = std::fabs(progress - _lastScorchProgress);
  // The shorter way across the loop's end.
  if (d > 0.5f) d = 1 - d;
  const auto* container = _splineFollower->Container();
  const float length = container ? container->CalculateLength() : 0;
  // The last progress is left alone here, so short steps add up until the spacing is reached.
  if (d * length < _scorchSpawnDistance) return;
  LeaveScorch();
  _lastScorchProgress = progress;
}

void CartBurnOnSpline::LeaveScorch() {
  if (_burnTrails.empty() || !_scorchPool) return;
  const auto& trail = _burnTrails[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(_burnTrails.size())))];
  Ref<ScorchMark> mark = _scorchPool->Get();
  if (!mark) return;
  platform::Transform& transform = mark->GetTransform();
  const platform::Vector3 at = trail ? trail->GetTransform().Position() : GetTransform().Position();
  // The small lift keeps the mark from lying in the same plane as the surface and flickering.
  transform.SetPositionAndRotation(at + platform::Vector3{0, 0.01f, 0}, platform::Quaternion::Identity());
  // The previous fade ended at zero scale, so a reused mark would be invisible without this.
  transform.SetLocalScale(mark->OriginalScale);
  Ref<CartBurnOnSpline> self(this);
  platform::tween::Scale(transform, platform::Vector3{}, _scorchFadeDuration)
      .SetEase(platform::tween::Ease::Linear)
      .SetLink(GetGameObject())
      .OnComplete([self, mark] {
        // The fade ends later, when the cart, its pool or the mark may be gone.
        if (self && self->_scorchPool && mark) self->_scorchPool->Release(mark);
      });
}

}  // namespace Kordel::Script::CrazyCart
