/*
 * Runs a drop tower ride in which a seated rider climbs past obstacles, pauses at the top and
 * drops, changing seats to avoid being hit. A trigger hands the transform it met to the obstacle
 * controller, which matches it to a live obstacle and passes on its row; the ride fails if that
 * row equals the current seat index. Delays, climb and drop share one tween, so a new stage
 * replaces the running one. Stopping the ride kills that tween, so the carriage's return after a
 * failure has to be scheduled after the stop.
 */
#include "minigames/free_fall/free_fall.h"

#include <algorithm>
#include <cmath>

#include "characters/game_member/i_game_member.h"
#include "characters/kit/q_object_container.h"
#include "characters/kit/q_ragdoll.h"
#include "characters/kit/q_third_person_camera.h"
#include "characters/kit/q_third_person_input.h"
#include "foundation/panels/panel_manager.h"
#include "minigames/attractions/attraction_adv_booster.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/tween/transform_tweens.h"
#include "ui/overlays/gameplay_overlays.h"

namespace Kordel::Script::Core::MiniGames::Attractions::FreeFall {

using platform::Vector3;
namespace tw = platform::tween;

// ---- Seats ---------------------------------------------------------------------------------------

Base::AttractionPlace* PlacementsController::CurrentPlace() {
  // Also covers a list too short for the starting index: with one seat, index 1 is out of range
  // and the result is null.
  if (_currentPlaceIndex < 0 || _currentPlaceIndex >= static_cast<int>(_places.size())) return nullptr;
  return &_places[static_cast<std::size_t>(_currentPlaceIndex)];
}

Base::AttractionPlace* PlacementsController::NextPlace() {
  // The cast comes before the subtraction so that an empty list gives -1 instead of wrapping to a
  // huge unsigned value. With three seats, index 2 stays at 2.
  if (_currentPlaceIndex < static_cast<int>(_places.size()) - 1) ++_currentPlaceIndex;
  return CurrentPlace();
}

Base::AttractionPlace* PlacementsController::PreviousPlace() {
  if (_currentPlaceIndex >= 1) --_currentPlaceIndex;
  return CurrentPlace();
}

// ---- Obstacles -----------------------------------------------------------------------------------

void FreeFallTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  // The receiver compares this transform with that of the obstacle component's own object, so the
  // tag and collider must sit on that object; a child's transform would match nothing.
  if (other.GetGameObject().CompareTag("obstacle")) OnObstacleTriggered.Invoke(&other.GetTransform());
}

void FreeFallObstacle::Init(int rowIndex) {
  // Stored before the model check, so an obstacle without a model still reports its row.
  _rowIndex = rowIndex;
  auto* model = _model.Get();
  if (!model) return;
  _rotationTween.Kill();
  // Each loop adds a full turn at constant speed, so the restart shows no jump. It runs until
  // killed, as does the bobbing below.
  _rotationTween = tw::LocalRotate(*model, {0, 360, 0}, _rotationDuration, tw::RotateMode::LocalAxisAdd)
                       .SetEase(tw::Ease::Linear)
                       .SetLoops(-1, tw::LoopType::Restart);
  _moveTween.Kill();
  _moveTween = tw::LocalMoveY(*model, _moveHeight, _moveDuration).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
}

void FreeFallObstacle::Activate() {
  // A second call would restart the shrinking and schedule another destruction.
  if (_isActivated) return;
  _isActivated = true;
  _rotationTween.Kill();
  _moveTween.Kill();
  if (_destroyEffect) _destroyEffect->GetGameObject().SetActive(true);
  if (auto* model = _model.Get()) {
    _modelTween.Kill();
    // With the defaults the model is gone after 0.5 s, while the object stays for 5 s and leaves
    // the destroy effect time to play.
    _modelTween = tw::Scale(*model, 0.0f, _scaleDuration);
  }
  platform::Object::Destroy(&GetGameObject(), _destroyTime);
}

// Runs twice for a cleared obstacle, once from ClearObstacles and once from OnDestroy, so it must
// stay repeatable.
void FreeFallObstacle::Dispose() {
  _destroyTween.Kill();
  _modelTween.Kill();
  _rotationTween.Kill();
  _moveTween.Kill();
}

void FreeFallObstacleController::CreateObstacles() {
  if (auto* trigger = _obstacleTrigger.Get()) {
    // The token belongs to the trigger that issued it, and Init may have set another since, so the
    // old one is remembered separately. Without the removal, a repeated call would report each hit
    // twice.
    if (auto* old = _subscribedTrigger.Get()) old->OnObstacleTriggered.Remove(_triggerToken);
    _triggerToken = trigger->OnObstacleTriggered.Add([this](platform::Transform* t) { OnObstacleTriggered(t); });
    _subscribedTrigger = _obstacleTrigger;
  }
  for (const auto& line : _lines) {
    // The empty checks also protect the random picks below, which need at least one element to
    // index.
    if (!line || line->_points.empty() || _obstacles.empty()) continue;
    const auto& point = line->_points[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(line->_points.size())))];
    const auto& source = _obstacles[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(_obstacles.size())))];
    if (!point || !source) continue;
    auto copy = platform::Instantiate(*source, &point->GetTransform(), false);
    auto* obstacle = copy ? copy->GetComponent<FreeFallObstacle>() : nullptr;
    if (!obstacle) continue;
    // The row is the point's seat column, not the position of the line in _lines.
    obstacle->Init(point->PointIndex());
    _liveObstacles.emplace_back(obstacle);
  }
}

void FreeFallObstacleController::OnObstacleTriggered(platform::Transform* transform) {
  auto found = std::find_if(_liveObstacles.begin(), _liveObstacles.end(),
                            [transform](const auto& obstacle) { return obstacle && &obstacle->GetTransform() == transform; });
  // An obstacle already passed has left the list, so meeting it again ends here and cannot count
  // twice.
  if (found == _liveObstacles.end()) return;
  FreeFallObstacle* obstacle = found->Get();
  // Erased before the event is raised, because a listener may fail the ride and so clear this very
  // list. Being out of it, the obstacle that was hit also keeps its shrinking and delayed
  // destruction instead of vanishing at once.
  _liveObstacles.erase(found);
  const int row = obstacle->RowIndex();
  obstacle->Activate();
  OnObstaclePassed.Invoke(row);
}

void FreeFallObstacleController::ClearObstacles() {
  if (auto* trigger = _subscribedTrigger.Get()) trigger->OnObstacleTriggered.Remove(_triggerToken);
  _subscribedTrigger = {};
  _triggerToken = {};
  for (const auto& obstacle : _liveObstacles) {
    if (!obstacle) continue;
    obstacle->Dispose();
    platform::Object::Destroy(&obstacle->GetGameObject());
  }
  _liveObstacles.clear();
}

// ---- Ride ----------------------------------------------------------------------------------------

void FreeFallAttractionController::StartDelay(float delay, std::function<void()> onComplete) {
  // Delays use the movement tween, so starting one halts the carriage, and whatever kills the
  // tween also cancels the pending callback.
  _moveTween.Kill();
  _moveTween = tw::Tween::DelayedCall(delay, [onComplete = std::move(onComplete)] {
                 if (onComplete) onComplete();
               }).SetLink(GetGameObject());
}

void FreeFallAttractionController::OnAttractionStarted() {
  _characterSitState = std::make_unique<CharacterStates::CharacterSitState>(PersonInput(), "Sitting");
  _characterSitState->Enter();
  if (auto* obstacles = _controller.Get()) {
    // Removing the previous token first keeps a single subscription when the ride starts again.
    obstacles->OnObstaclePassed.Remove(_passedToken);
    _passedToken = obstacles->OnObstaclePassed.Add([this](int row) { OnObstaclePassed(row); });
    // Must precede CreateObstacles, which subscribes to the trigger stored here.
    obstacles->Init(_freeFallTrigger.Get());
    obstacles->CreateObstacles();
  }
  if (auto* input = PersonInput())
    if (auto* camera = input->tpCamera()) {
      camera->ChangeState("FreeFallAttraction");
      camera->SetTarget(_cameraTarget.Get());
    }
  if (auto* placements = _placementsController.Get()) {
    placements->Init();
    SetPlace(placements->CurrentPlace());
  }
  ShowUI();
  StartDelay(_startDelay, [this] { Climb(); });
}

void FreeFallAttractionController::Climb() {
  if (!_attraction || !_attractionUpPoint) return;
  _moveTween.Kill();
  // Despite its name, _upSpeed is the tween's duration in seconds: the default 5 covers a 10-unit
  // tower at 2 units a second, and a larger value climbs more slowly. _downSpeed works the same
  // way in Drop.
  _moveTween = tw::Move(*_attraction, _attractionUpPoint->Position(), _upSpeed)
                   .SetEase(tw::Ease::Linear)
                   .SetUpdate(tw::UpdateMode::Physics)
                   .OnComplete([this] {
                     for (const auto& particles : _particles)
                       if (particles) particles->Play();
                     StartDelay(_stopOnEndDelay, [this] { Drop([this] { Victory(); }); });
                   });
}

void FreeFallAttractionController::Drop(std::function<void()> atBottom) {
  if (!_attraction || !_attractionDownPoint) return;
  _moveTween.Kill();
  _moveTween = tw::Move(*_attraction, _attractionDownPoint->Position(), _downSpeed)
                   .SetUpdate(tw::UpdateMode::Physics)
                   .OnComplete([atBottom = std::move(atBottom)] {
                     if (atBottom) atBottom();
                   });
}

void FreeFallAttractionController::Victory() {
  // The flag is not cleared when a ride ends, so later wins skip the event. Fail reads it too, to
  // grant a free retry only before the first win.
  if (!_isFirstWin) {
    _isFirstWin = true;
    _onVictory.Invoke();
  }
  // Stopping detaches the rider from the seat, so the teleport that follows moves a rider who no
  // longer hangs on the carriage.
  StopAttraction();
  if (auto* member = GameMember(); member && _endPoint) member->Teleport(*_endPoint, true);
}

void FreeFallAttractionController::OnObstaclePassed(int row) {
  if (!IsStarted() || !_placementsController) return;
  // The index changes as soon as a seat button is accepted, before the lean ends. Going from seat
  // 1 to 2, the rider is already clear of a row 1 obstacle and exposed to a row 2 one.
  if (row == _placementsController->CurrentPlaceIndex()) Fail();
}

void FreeFallAttractionController::Fail() {
  if (!_isFirstWin && _attractionAdvBooster) _attractionAdvBooster->ResetToFree();
  auto* seat = _currentPlace.Get();
  // Kills the movement tween, so the carriage hangs at the height of the hit until the delayed
  // Drop scheduled below.
  StopAttraction();
  auto* member = GameMember();
  auto* ragdoll = member ? member->Ragdoll() : nullptr;
  auto* modify = dynamic_cast<GameMember::Interface::IRagdollModify*>(member);
  if (_failFall) {
    if (ragdoll) {
      // The push is set just for the ActivateRagdoll call and cleared right after, so it does not
      // carry over to a later ragdoll. Equal up and forward parts aim it 45 degrees upwards.
      ragdoll->PushDirection = {0, 2.5f, 2.5f};
      ragdoll->IsPushed = true;
    }
    if (modify) modify->ActivateRagdoll(2);
    if (ragdoll) {
      ragdoll->IsPushed = false;
      ragdoll->PushDirection = {};
    }
    StartDelay(1, [this] { Drop(nullptr); });
    return;
  }
  if (ragdoll) ragdoll->FreezeChest = true;
  // Parenting the container to the seat makes its contents travel down with the carriage; Reset
  // undoes the arrangement at the bottom.
  if (seat) ::qObjectContainer::root().SetParent(seat, true);
  if (modify) modify->ActivateRagdoll(4);
  StartDelay(1, [this] {
    Drop([this] {
      auto* rider = GameMember();
      if (auto* body = rider ? rider->Ragdoll() : nullptr) body->FreezeChest = false;
      if (rider && _endPoint) rider->Teleport(*_endPoint, true);
      ::qObjectContainer::Reset();
    });
  });
}

void FreeFallAttractionController::SetNextPlace() {
  if (_isChangingPlace || !_placementsController) return;
  const int before = _placementsController->CurrentPlaceIndex();
  auto* place = _placementsController->NextPlace();
  // NextPlace returns a seat even at the end of the row, so a changed index is the only sign of a
  // move.
  if (_placementsController->CurrentPlaceIndex() != before) AnimChangePlace(place);
}

void FreeFallAttractionController::SetPreviousPlace() {
  if (_isChangingPlace || !_placementsController) return;
  const int before = _placementsController->CurrentPlaceIndex();
  auto* place = _placementsController->PreviousPlace();
  if (_placementsController->CurrentPlaceIndex() != before) AnimChangePlace(place);
}

void FreeFallAttractionController::AnimChangePlace(Base::AttractionPlace* place) {
  auto* member = GameMember();
  auto* player = member ? member->Transform() : nullptr;
  if (!place || !place->Place || !player) return;
  // Set only after the checks above, because an early return would leave no tween to clear it and
  // the buttons would stay blocked.
  _isChangingPlace = true;
  Vector3 d = place->Place->Position() - player->Position();
  d = d.Magnitude() < 1e-5f ? Vector3::Zero() : d.Normalized();
  // Leans towards the new seat: from an upright z of 0, a seat at greater x gives s = -5 and a
  // target angle of +5 degrees, one at smaller x gives -5.
  const float s = d.x > 0 ? -5.0f : 5.0f;
  const float z = player->EulerAngles().z;
  // A Ref instead of a raw pointer, so the callback can tell whether the seat still exists when
  // the 0.2 s lean ends.
  platform::Ref<platform::Transform> target(place->Place.Get());
  _leanTween.Kill();
  _leanTween = tw::LocalRotateTo(*player, platform::Quaternion::AngleAxis(-(z + s), Vector3::Forward()), 0.2f)
                   .OnComplete([this, target] {
                     if (auto* seat = target.Get()) {
                       if (auto* rider = GameMember()) {
                         rider->Teleport(*seat, false);
                         if (auto* transform = rider->Transform()) transform->SetParent(seat, true);
                       }
                       _currentPlace = target;
                     }
                     // Cleared even if the seat is gone, so that the buttons work again.
                     _isChangingPlace = false;
                   });
}

void FreeFallAttractionController::ChangePlaceMovePlayer(Base::AttractionPlace* place) {
  auto* member = GameMember();
  auto* player = member ? member->Transform() : nullptr;
  if (!place || !place->Point || !player) return;
  Vector3 towards = place->Point->Position() - player->Position();
  // Keeps the step level. Its length is fixed: a point 3 units away still moves the player just
  // 0.1 units.
  towards.y = 0;
  if (towards.Magnitude() < 1e-5f) return;
  const Vector3 to = player->Position() + towards.Normalized() * 0.1f;
  tw::Move(*player, to, 0.1f);
}

void FreeFallAttractionController::SetPlace(Base::AttractionPlace* place) {
  if (!place || !place->Place) return;
  if (auto* member = GameMember()) {
    member->Teleport(*place->Place, false);
    // Parenting comes after the teleport and keeps the world position, so the rider stays on the
    // seat and then moves with the carriage.
    if (auto* transform = member->Transform()) transform->SetParent(place->Place.Get(), true);
  }
  _currentPlace = place->Place;
}

void FreeFallAttractionController::FixedUpdate() {
  if (!IsStarted() || !_characterSitState) return;
  if (auto* input = PersonInput()) input->CameraInput();
}

void FreeFallAttractionController::ShowUI() {
  auto overlay = RideOverlay<UI::Controller::FreeFallOverlayController>("ShowUI");
  if (!overlay) return;
  // Drops handlers left from an earlier call, so that one press does not run them twice.
  _disposable.Clear();
  _disposable.Add(overlay->OnLeftButtonClick().Subscribe([this](platform::reactive::Unit) { SetPreviousPlace(); }));
  _disposable.Add(overlay->OnRightButtonClick().Subscribe([this](platform::reactive::Unit) { SetNextPlace(); }));
  overlay->Open();
}

void FreeFallAttractionController::HideUI() {
  HideRideOverlay<UI::Controller::FreeFallOverlayController>(_disposable);
}

void FreeFallAttractionController::OnAttractionStopped() {
  HideUI();
  for (const auto& particles : _particles)
    if (particles) particles->Stop();
  auto* input = PersonInput();
  auto* camera = input ? input->tpCamera() : nullptr;
  if (camera) camera->ResetTarget();
  if (auto* obstacles = _controller.Get()) {
    obstacles->OnObstaclePassed.Remove(_passedToken);
    _passedToken = {};
    obstacles->ClearObstacles();
  }
  _moveTween.Kill();
  // A lean still running would seat the player again after the ride.
  _leanTween.Kill();
  // A killed lean does not reach its completion callback, so the flag is cleared by hand;
  // otherwise the next ride would ignore its seat buttons.
  _isChangingPlace = false;
  if (_characterSitState) _characterSitState->Exit();
  _characterSitState.reset();
  if (camera) camera->ChangeState("Default");
  if (auto* member = GameMember())
    if (auto* transform = member->Transform()) transform->SetParent(nullptr, true);
}

void FreeFallAttractionController::OnDestroy() {
  // The tween callbacks and event handlers capture this controller, so they are removed before it
  // goes away.
  _moveTween.Kill();
  _leanTween.Kill();
  _disposable.Clear();
  if (auto* obstacles = _controller.Get()) obstacles->OnObstaclePassed.Remove(_passedToken);
}

}  // namespace Kordel::Script::Core::MiniGames::Attractions::FreeFall
