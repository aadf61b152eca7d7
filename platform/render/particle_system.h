#pragma once

#include <vector>

#include "platform/content/asset.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/render/material.h"

namespace platform::render {

void RegisterRenderContentTypes();

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// What a system does once it has stopped by itself and its last particle is gone.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

struct ParticleMainModule {
  float duration = 5;
  bool loop = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  float gravityModifier = 0;
  float simulationSpeed = 1;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleEmissionModule {
  float rateOverTime = 10;  // particles a second
  int burstCount = 0;       // at the start of every cycle
};

// Particles leave a disc of `radius` in a cone of `angle` degrees about the local +z axis.
struct ParticleShapeModule {
  float angle = 25;
  float radius = 1;
};

// A simulated particle emitter. Particles are points in world space, drawn by the desktop
// window as quads facing the camera; draws come from the engine's random service. A one-shot
// system (loop off) plays for duration + start lifetime, then stops.
class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::White();
  };

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  AssetRef<Material> material;

  // Starts a stopped system from its beginning, resumes a paused one; one that plays goes on.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Stop and clear, then play.
  void Restart(bool withChildren = true);
  void Emit(int count);

  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsEmitting() const;
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  // Playing, paused, or still showing particles after a stop.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float Time() const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One step of the effects pass.
  void Advance(float scaledDelta, float unscaledDelta);

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused, Stopping };
  template <typename F>
  void ForSelfAndChildren(bool withChildren, F&& apply);
  void EmitOne();
  void Stopped();

  State state_ = State::Stopped;
  State beforePause_ = State::Playing;
  float elapsed_ = 0;  // since Play
  float emitDebt_ = 0;
  int cycle_ = -1;  // cycles whose burst has been emitted
  std::vector<Particle> particles_;
};

}  // namespace platform::render
