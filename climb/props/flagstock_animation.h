/*
 * Declares a component that raises a flag on request and hides it again after a delay. Its owner
 * calls PlayAnimation, and the rest follows from the tween and the routine held here.
 */
#pragma once

#include <vector>

#include "platform/content/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Core::Ascendo::Animation {

// The flag a reached save point raises: up to its point, a particle burst, then it fades out.
class FlagstockAnimation : public platform::Behaviour {
 public:
  std::vector<platform::Ref<platform::render::Renderer>> _flagstockRenderers;
  platform::Ref<platform::Transform> _flagstock;
  platform::Ref<platform::Transform> _point;
  // Seconds of the upward move, and also the unit for the waits after it, so changing it stretches
  // the whole show.
  float _duration = 0.5f;
  platform::Ref<platform::render::ParticleSystem> _particleSystem;
  platform::AssetRef<platform::render::Material> _transparentMaterial;

  void PlayAnimation();
  void SetRotation(platform::Quaternion rotation);
  void StopAnimation();
  // Only hides the flag; no position is changed.
  void SetFlagstockPosition() { StopAnimation(); }
  void SetTransparentMaterial();
  void OnDestroy() override { _moveTween.Kill(); }

 private:
  platform::Routine FadeOut();
  platform::tween::Tween _moveTween;
  // Kept so that a new PlayAnimation can stop a pending fade.
  platform::RoutineHandle _routine;
};

}  // namespace Kordel::Script::Core::Ascendo::Animation
