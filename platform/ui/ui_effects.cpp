#include "platform/ui/ui_effects.h"

#include "platform/engine/time.h"

namespace platform::ui {

void ShineEffect::Play() {
  playing_ = true;
  progress_ = 0;
  waited_ = 0;
}

void ShineEffect::Stop() { playing_ = false; }

void ShineEffect::Reset() {
  playing_ = false;
  progress_ = 0;
  waited_ = 0;
}

void ShineEffect::Update() {
  if (!playing_) return;
  float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (progress_ < 1) {
    progress_ = duration > 0 ? Mathf::Clamp01(progress_ + dt / duration) : 1;
    if (progress_ >= 1 && !loop) playing_ = false;
    return;
  }
  waited_ += dt;
  if (waited_ >= delay) {
    progress_ = 0;
    waited_ = 0;
  }
}

void HighlightHole::SetHole(Vector3 worldCentre, Vector2 size) {
  centre_ = worldCentre;
  size_ = size;
}

ui::Rect HighlightHole::HoleWorldRect() const {
  ui::Rect r;
  if (auto* t = target.Get()) r = t->WorldRect();
  else r = {centre_.x - size_.x * 0.5f, centre_.y - size_.y * 0.5f, size_.x, size_.y};
  return {r.x - padding.x, r.y - padding.y, r.width + 2 * padding.x, r.height + 2 * padding.y};
}

bool HighlightHole::IsRaycastLocationValid(Vector2 p) const { return !HoleWorldRect().Contains(p); }

}  // namespace platform::ui
