#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace platform::ui {

// A band of light that sweeps across an image: progress runs 0..1 over the duration, then
// waits the delay and starts again while looping. Unscaled time unless told otherwise.
class ShineEffect : public Behaviour {
 public:
  float duration = 1;
  float delay = 1;
  bool loop = true;
  bool useUnscaledTime = true;

  void Play();
  void Stop();
  // Back to the start, stopped.
  void Reset();
  bool IsPlaying() const { return playing_; }
  float Progress() const { return progress_; }

  void Update() override;
  void OnDisable() override { playing_ = false; }

 private:
  bool playing_ = false;
  float progress_ = 0;
  float waited_ = 0;
};

// A dimming overlay with a rectangular hole over a target; hits inside the hole pass through
// to what lies below. The desktop draws it with a stencil or four quads; headless keeps the
// geometry.
class HighlightHole : public Graphic {
 public:
  Ref<RectTransform> target;
  Vector2 padding{};  // added on every side of the target, in screen pixels

  // Sets the hole by world centre and size when there is no target.
  void SetHole(Vector3 worldCentre, Vector2 size);
  // The hole in world space (screen pixels under an overlay canvas).
  ui::Rect HoleWorldRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint) const override;

 private:
  Vector3 centre_{};
  Vector2 size_{};
};

}  // namespace platform::ui
