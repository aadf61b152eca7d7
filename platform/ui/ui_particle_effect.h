#pragma once

#include <string>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace platform::ui {

// Particles emitted from this object's position one per emission interval; each flies to the
// attractor (when set) over the travel time and "arrives". A deterministic simulation on
// game time, or unscaled time when asked. Events of one arrival run first, each, then last.
// Loop mode (tap particles) keeps emitting until stopped and raises no last event.
class UIParticleEffect : public Behaviour {
 public:
  std::string sprite;
  Ref<Transform> attractor;
  int count = 10;
  float emissionInterval = 0.05f;
  float travelTime = 1.0f;
  bool loop = false;
  bool useUnscaledTime = false;

  CallbackList<> onFirstParticleArrived;
  CallbackList<int> onParticleArrived;  // with the particle's emission index
  CallbackList<> onLastParticleArrived;

  struct Particle {
    int index = 0;
    Vector3 start{};
    Vector3 position{};
    float age = 0;
  };

  // Starts a new burst (an old one is dropped without events).
  void Play();
  // Stops emitting; clear drops the particles in flight as well.
  void Stop(bool clear = true);
  bool IsPlaying() const { return playing_; }
  // From play to the last arrival.
  float Duration() const;
  int Emitted() const { return emitted_; }
  int Arrived() const { return arrived_; }
  const std::vector<Particle>& Particles() const { return particles_; }

  // Test hook: the next n particles (all remaining when n < 0) are emitted if needed and
  // arrive now, with their events.
  void ForceArrivals(int n = -1);

  void Update() override;
  void OnDisable() override { Stop(true); }

 private:
  Vector3 Target(const Particle& p) const;
  void Emit();
  void Arrive();

  bool playing_ = false;
  bool emitting_ = false;
  double elapsed_ = 0;
  int emitted_ = 0;
  int arrived_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace platform::ui
