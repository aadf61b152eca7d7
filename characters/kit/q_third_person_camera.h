#pragma once

#include <string>
#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/core/layer_mask.h"

namespace Pelorn::qCamera {

// One named way of following: distance, height, side offset, smoothing, look limits.
struct qThirdPersonCameraState {
  std::string Name = "Default";
  float defaultDistance = 5;
  float minDistance = 1;
  float height = 1.6f;
  float right = 0;
  float smooth = 10;
  float xMouseSensitivity = 3;
  float yMouseSensitivity = 3;
  float yMinLimit = -40;
  float yMaxLimit = 80;
  float fov = 60;
};

// The camera states of a character, authored as data.
class qThirdPersonCameraListData : public platform::ConfigAsset {
 public:
  std::vector<qThirdPersonCameraState> tpCameraStates;
  const qThirdPersonCameraState* Find(const std::string& name) const;
  void Validate(std::vector<std::string>& errors) const override;
};

// The follow camera: one per scene. It orbits its target by look input, keeps out of walls,
// and follows in LateUpdate, after the character has moved.
class qThirdPersonCamera : public platform::Behaviour {
 public:
  platform::AssetRef<qThirdPersonCameraListData> CameraStateList;
  platform::LayerMask cullingLayer = platform::kDefaultRaycastLayers;
  float clipPlaneMargin = 0.2f;
  // Seconds a smooth state change takes.
  float smoothBetweenState = 0.5f;
  bool lockCamera = false;

  // The scene's camera, found on first use and cached until it is destroyed.
  static qThirdPersonCamera* instance();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The player; ResetTarget comes back to it.
  void SetMainTarget(platform::Transform* target);
  void SetTarget(platform::Transform* target);
  void ResetTarget();
  platform::Transform* currentTarget() const { return _currentTarget.Get(); }
  platform::Transform* mainTarget() const { return _mainTarget.Get(); }

  // An unknown name is logged and the state stays.
  void ChangeState(const std::string& stateName, bool smooth = false);
  const std::string& currentStateName() const { return _currentState.Name; }
  const qThirdPersonCameraState& currentState() const { return _currentState; }

  void FreezeCamera() { _isFreezed = true; }
  void UnFreezeCamera() { _isFreezed = false; }
  bool isFreezed() const { return _isFreezed; }
  // Behind the target, level.
  void ResetAngle();
  // One step of look input of that size.
  void RotateCamera(float x, float y);
  float mouseX() const { return _mouseX; }
  float mouseY() const { return _mouseY; }

  // Moves to where the state puts it now, without smoothing.
  void SnapToTarget();

 private:
  static platform::Ref<qThirdPersonCamera>& Cached();
  void Follow(float dt, bool snap);

  platform::Ref<platform::Transform> _mainTarget;
  platform::Ref<platform::Transform> _currentTarget;
  qThirdPersonCameraState _currentState;
  qThirdPersonCameraState _fromState;
  qThirdPersonCameraState _targetState;
  float _stateBlend = 1;
  float _mouseX = 0;
  float _mouseY = 0;
  float _distance = 5;
  bool _isFreezed = false;
  bool _placed = false;
};

}  // namespace Pelorn::qCamera
