#pragma once

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace platform::render {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light; a directional one shines along its transform's forward. The desktop window lights
// the scene with the first enabled directional light.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1;
  float range = 10;
  float spotAngle = 30;

  void OnEnable() override;
  void OnDisable() override;
};

// Casts its material onto what lies in its frustum (blob shadows); headless it keeps its values.
class Projector : public Behaviour {
 public:
  float nearClipPlane = 0.1f;
  float farClipPlane = 100;
  float fieldOfView = 60;
  float aspectRatio = 1;
  bool orthographic = false;
  float orthographicSize = 10;
  AssetRef<Material> material;
};

}  // namespace platform::render
