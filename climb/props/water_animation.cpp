/*
 * Two finite tweens drive the water materials, and each one's completion handler calls the method
 * that built it, which is what makes the loops endless. Start fetches the materials and begins
 * both loops, while disabling or destroying the object kills them. The tween callbacks capture
 * this, so they must not outlive the controller.
 */
#include "climb/props/water_animation.h"

#include "platform/engine/game_object.h"

namespace Project::Animations {

using platform::tween::Ease;
using platform::tween::Tween;

void WaterAnimationController::Start() {
  for (auto& item : _waterItems)
    if (item._wave) item._material = item._wave->GetMaterial();
  StartLoops();
  _isInitialized = true;
}

void WaterAnimationController::OnEnable() {
  // An enable that comes before Start finds no materials yet; the flag leaves that first launch to
  // Start.
  if (_isInitialized) StartLoops();
}

void WaterAnimationController::OnDisable() { Kill(); }

void WaterAnimationController::Kill() {
  _offsetTween.Kill();
  _fadeTween.Kill();
}

void WaterAnimationController::StartLoops() {
  OffsetLoop();
  FadeLoop();
}

void WaterAnimationController::OffsetLoop() {
  _offsetTween.Kill();
  for (auto& item : _waterItems)
    if (item._material) item._material->SetTextureOffset(item._textureProperty, item._textureOffset);
  _offsetTween = Tween::To(0.0f, 1.0f, _duration,
                           [this](float p) {
                             // With _direction (1, 0) and _duration 20, five seconds in p is 0.25
                             // and the texture is shifted by (0.25, 0) from its base offset.
                             const platform::Vector2 value = _direction * p;
                             for (auto& item : _waterItems)
                               if (item._material)
                                 item._material->SetTextureOffset(item._textureProperty, item._textureOffset + value);
                           })
                     .SetEase(Ease::Linear)
                     .SetLink(GetGameObject())
                     .OnComplete([this] { OffsetLoop(); });
}

void WaterAnimationController::FadeLoop() {
  _fadeTween.Kill();
  const float from = _fade ? 1.0f : 0.5f;
  const float to = _fade ? 0.5f : 1.0f;
  _fadeTween = Tween::To(from, to, 1.0f,
                         [this](float alpha) {
                           for (auto& item : _waterItems)
                             if (item._material) item._material->color.a = alpha;
                         })
                   .SetEase(Ease::Linear)
                   .SetLink(GetGameObject())
                   .OnComplete([this] {
                     // Flipped before the call because FadeLoop reads _fade to choose its end
                     // points.
                     _fade = !_fade;
                     FadeLoop();
                   });
}

}  // namespace Project::Animations
