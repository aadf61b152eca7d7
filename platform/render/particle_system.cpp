#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"

namespace platform::render {

namespace {
constexpr float kGravity = 9.81f;
}

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& apply) {
  if (!withChildren) {
    apply(*this);
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) apply(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) return;
    if (s.state_ == State::Paused) {
      s.state_ = s.beforePause_;
      return;
    }
    s.state_ = State::Playing;
    s.elapsed_ = 0;
    s.emitDebt_ = 0;
    s.cycle_ = -1;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
      s.particles_.clear();
      if (s.state_ != State::Stopped) s.state_ = State::Stopped;
      return;
    }
    if (s.state_ == State::Playing || s.state_ == State::Paused) s.state_ = State::Stopping;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing || s.state_ == State::Stopping) {
      s.beforePause_ = s.state_;
      s.state_ = State::Paused;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Restart(bool withChildren) {
  Stop(withChildren, ParticleSystemStopBehavior::StopEmittingAndClear);
  Play(withChildren);
}

bool ParticleSystem::IsEmitting() const { return state_ == State::Playing && (main.loop || elapsed_ < main.duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (state_ != State::Stopped || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* child : GetComponentsInChildren<ParticleSystem>())
    if (child != this && child->IsAlive(false)) return true;
  return false;
}

float ParticleSystem::Time() const {
  if (main.duration <= 0) return 0;
  return main.loop ? std::fmod(elapsed_, main.duration) : std::min(elapsed_, main.duration);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const Transform& t = GetTransform();
  Vector2 disc = Random::InsideUnitCircle() * shape.radius;
  float tilt = Random::Range(0.0f, std::clamp(shape.angle, 0.0f, 90.0f)) * Mathf::Deg2Rad;
  float around = Random::Range(0.0f, 2 * Mathf::PI);
  Vector3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
  Particle p;
  p.position = t.TransformPoint({disc.x, disc.y, 0});
  p.velocity = t.TransformDirection(local) * main.startSpeed;
  p.lifetime = std::max(main.startLifetime, 1e-3f);
  p.size = main.startSize;
  p.color = main.startColor;
  particles_.push_back(p);
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
  if (state_ == State::Stopped || state_ == State::Paused) return;
  float dt = (main.useUnscaledTime ? unscaledDelta : scaledDelta) * main.simulationSpeed;
  if (dt <= 0) return;
  float before = elapsed_;
  elapsed_ += dt;
  if (state_ == State::Playing) {
    float duration = std::max(main.duration, 1e-3f);
    float emitUntil = main.loop ? elapsed_ : std::min(elapsed_, duration);
    int cycle = main.loop ? static_cast<int>(std::floor(before / duration)) : 0;
    int lastCycle = main.loop ? static_cast<int>(std::floor(elapsed_ / duration)) : 0;
    for (int c = std::max(cycle, cycle_ + 1); c <= lastCycle && before < emitUntil + 1e-6f; ++c) {
      Emit(emission.burstCount);
      cycle_ = c;
    }
    if (emitUntil > before) {
      emitDebt_ += emission.rateOverTime * (emitUntil - before);
      int count = static_cast<int>(emitDebt_);
      emitDebt_ -= static_cast<float>(count);
      Emit(count);
    }
  }
  Vector3 gravity{0, -kGravity * main.gravityModifier, 0};
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (state_ == State::Playing && !main.loop && elapsed_ + 1e-6f >= main.duration + main.startLifetime) {
    particles_.clear();
    Stopped();
  } else if (state_ == State::Stopping && particles_.empty()) {
    Stopped();
  }
}

void ParticleSystem::Stopped() {
  state_ = State::Stopped;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: GetGameObject().SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Object::Destroy(GetGameObject()); break;
  }
}

void ParticleSystem::OnEnable() {
  RenderSystem::Current().ParticleSystems().Add(this);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  if (auto* system = RenderSystem::Find()) system->ParticleSystems().Remove(this);
  particles_.clear();
  state_ = State::Stopped;
}

}  // namespace platform::render
