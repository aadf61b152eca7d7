#pragma once

#include <memory>
#include <vector>

#include "minigames/attractions/attraction_base.h"
#include "minigames/attractions/attraction_controller_base.h"
#include "platform/content/asset.h"
#include "platform/content/persistent_event.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/event.h"
#include "platform/tween/tween.h"

namespace platform {
class Template;
}
namespace platform::render {
class ParticleSystem;
}
namespace Kordel::Script::Core::Ascendo::Boosters {
class AttractionAdvBooster;
}

namespace Kordel::Script::Core::MiniGames::Attractions::FreeFall {

// The carriage's seats, left to right; a ride starts at seat 1.
class PlacementsController : public platform::Behaviour {
 public:
  std::vector<Base::AttractionPlace> _places;
  int _currentPlaceIndex = 1;

  void Init() { _currentPlaceIndex = 1; }
  // One seat to the right or left, never past the ends; the seat at the index either way.
  Base::AttractionPlace* NextPlace();
  Base::AttractionPlace* PreviousPlace();
  int CurrentPlaceIndex() const { return _currentPlaceIndex; }
  Base::AttractionPlace* CurrentPlace();
};

// Reports the colliders tagged "obstacle" that the carriage meets.
class FreeFallTrigger : public platform::Behaviour {
 public:
  platform::reactive::Event<platform::Transform*> OnObstacleTriggered;
  void OnTriggerEnter(platform::physics::Collider& other) override;
};

// A point of an obstacle row, in front of one seat column.
class FreeFallObstaclePoint : public platform::Behaviour {
 public:
  int _pointIndex = 0;
  int PointIndex() const { return _pointIndex; }
};

class FreeFallObstacleLines : public platform::Behaviour {
 public:
  std::vector<platform::Ref<FreeFallObstaclePoint>> _points;
};

// A spinning, bobbing obstacle; once passed it shrinks away.
class FreeFallObstacle : public platform::Behaviour {
 public:
  platform::Ref<platform::render::ParticleSystem> _destroyEffect;
  platform::Ref<platform::Transform> _model;
  float _scaleDuration = 0.5f;
  float _destroyTime = 5;
  float _rotationDuration = 1;
  float _moveHeight = 2;
  float _moveDuration = 0.5f;

  void Init(int rowIndex);
  void Activate();
  void Dispose();
  void OnDestroy() override { Dispose(); }
  int RowIndex() const { return _rowIndex; }
  bool IsActivated() const { return _isActivated; }

 private:
  platform::tween::Tween _destroyTween, _modelTween, _rotationTween, _moveTween;
  bool _isActivated = false;
  int _rowIndex = 0;
};

// One random obstacle per row for each ride.
class FreeFallObstacleController : public platform::Behaviour {
 public:
  std::vector<platform::Ref<FreeFallObstacleLines>> _lines;
  std::vector<platform::AssetRef<platform::Template>> _obstacles;
  // With the row (the seat column) of the passed obstacle.
  platform::reactive::Event<int> OnObstaclePassed;

  void Init(FreeFallTrigger* trigger) { _obstacleTrigger = platform::Ref<FreeFallTrigger>(trigger); }
  void CreateObstacles();
  void ClearObstacles();
  const std::vector<platform::Ref<FreeFallObstacle>>& LiveObstacles() const { return _liveObstacles; }

 private:
  void OnObstacleTriggered(platform::Transform* obstacle);
  std::vector<platform::Ref<FreeFallObstacle>> _liveObstacles;
  platform::Ref<FreeFallTrigger> _obstacleTrigger;
  platform::Ref<FreeFallTrigger> _subscribedTrigger;
  platform::reactive::EventToken _triggerToken;
};

// The drop tower: up past the obstacle rows, a pause at the top, down again; the player dodges
// between the seats with the overlay's buttons.
class FreeFallAttractionController : public Base::AttractionControllerBase {
 public:
  platform::Ref<PlacementsController> _placementsController;
  platform::Ref<platform::Transform> _cameraTarget;
  platform::Ref<platform::Transform> _attraction;
  platform::Ref<platform::Transform> _attractionUpPoint;
  platform::Ref<platform::Transform> _attractionDownPoint;
  platform::Ref<platform::Transform> _endPoint;
  std::vector<platform::Ref<platform::render::ParticleSystem>> _particles;
  platform::Ref<FreeFallObstacleController> _controller;
  platform::Ref<FreeFallTrigger> _freeFallTrigger;
  platform::Ref<Ascendo::Boosters::AttractionAdvBooster> _attractionAdvBooster;
  platform::PersistentEvent<> _onVictory;
  bool _failFall = false;
  float _upSpeed = 5;
  float _downSpeed = 1;
  float _startDelay = 1;
  float _stopOnEndDelay = 1;

  void SetNextPlace();
  void SetPreviousPlace();
  void AnimChangePlace(Base::AttractionPlace* place);
  void ChangePlaceMovePlayer(Base::AttractionPlace* place);
  void FixedUpdate() override;
  void OnDestroy() override;

  bool IsChangingPlace() const { return _isChangingPlace; }
  platform::Transform* CurrentPlace() const { return _currentPlace.Get(); }

 protected:
  void OnAttractionStarted() override;
  void OnAttractionStopped() override;

 private:
  void StartDelay(float delay, std::function<void()> onComplete);
  void Climb();
  void Drop(std::function<void()> atBottom);
  void Victory();
  void OnObstaclePassed(int row);
  void Fail();
  void SetPlace(Base::AttractionPlace* place);
  void ShowUI();
  void HideUI();

  std::unique_ptr<CharacterStates::CharacterCustomState> _characterSitState;
  bool _isChangingPlace = false;
  platform::tween::Tween _moveTween;
  platform::tween::Tween _leanTween;
  platform::Ref<platform::Transform> _currentPlace;
  bool _isFirstWin = false;
  platform::reactive::CompositeDisposable _disposable;
  platform::reactive::EventToken _passedToken;
};

}  // namespace Kordel::Script::Core::MiniGames::Attractions::FreeFall
