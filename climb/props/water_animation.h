#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"

namespace Project::Animations {

struct WaterAnimationItem {
  platform::Ref<platform::render::Renderer> _wave;
  platform::Vector2 _textureOffset{};
  std::shared_ptr<platform::render::Material> _material;  // the renderer's own instance
  std::string _textureProperty = "_MainTex";
};

// Water surfaces: the texture drifts along _direction and the alpha swings between 1 and 0.5,
// one second each way. Both loops start over whenever the object is enabled again.
class WaterAnimationController : public platform::Behaviour {
 public:
  float _duration = 20;
  platform::Vector2 _direction{1, 0};
  std::vector<WaterAnimationItem> _waterItems;
  bool _fade = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Kill(); }

 private:
  void StartLoops();
  void OffsetLoop();
  void FadeLoop();
  void Kill();

  platform::tween::Tween _offsetTween;
  platform::tween::Tween _fadeTween;
  bool _isInitialized = false;
};

}  // namespace Project::Animations
