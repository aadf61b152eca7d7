#include "platform/ui/ui_particle_effect.h"

#include "platform/engine/time.h"

namespace platform::ui {

namespace {
constexpr double kEpsilon = 1e-6;
float EaseInOut(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float UIParticleEffect::Duration() const {
  if (count <= 0) return 0;
  return static_cast<float>(count - 1) * emissionInterval + travelTime;
}

void UIParticleEffect::Play() {
  particles_.clear();
  elapsed_ = 0;
  emitted_ = arrived_ = 0;
  playing_ = emitting_ = count > 0 || loop;
}

void UIParticleEffect::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (clear || particles_.empty()) playing_ = false;
}

Vector3 UIParticleEffect::Target(const Particle& p) const {
  if (auto* a = attractor.Get()) return a->Position();
  return p.start;
}

void UIParticleEffect::Emit() {
  Particle p;
  p.index = emitted_++;
  p.start = p.position = GetTransform().Position();
  particles_.push_back(p);
  if (!loop && emitted_ >= count) emitting_ = false;
}

void UIParticleEffect::Arrive() {
  Particle p = particles_.front();
  particles_.erase(particles_.begin());
  ++arrived_;
  bool first = arrived_ == 1;
  bool last = !loop && arrived_ >= count;
  if (last) playing_ = false;
  if (first) onFirstParticleArrived.Invoke();
  onParticleArrived.Invoke(p.index);
  if (last) onLastParticleArrived.Invoke();
}

void UIParticleEffect::Update() {
  if (!playing_) return;
  float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  elapsed_ += dt;
  for (auto& p : particles_) p.age += dt;
  while (emitting_) {
    double at = static_cast<double>(emitted_) * emissionInterval;
    if (at > elapsed_ + kEpsilon) break;
    Emit();
    particles_.back().age = static_cast<float>(elapsed_ - at);
  }
  // Emission order is arrival order: all travel for the same time.
  while (playing_ && !particles_.empty() && particles_.front().age + kEpsilon >= travelTime) Arrive();
  for (auto& p : particles_) {
    float t = travelTime > 0 ? Mathf::Clamp01(p.age / travelTime) : 1;
    p.position = Vector3::LerpUnclamped(p.start, Target(p), EaseInOut(t));
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void UIParticleEffect::ForceArrivals(int n) {
  if (!playing_) return;
  int remaining = loop ? n : count - arrived_;
  if (n >= 0 && n < remaining) remaining = n;
  for (int i = 0; i < remaining && playing_; ++i) {
    if (particles_.empty()) {
      if (!emitting_) break;
      Emit();
    }
    Arrive();
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace platform::ui
