#pragma once

// Seedable random draws. Everything here is computed by our own code from one small generator,
// so a seed gives the same draws on every machine and standard library.

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

// PCG32 (XSH-RR, 64-bit state).
class Pcg32 {
 public:
  struct State {
    std::uint64_t state = 0;
    std::uint64_t increment = 1;
    bool operator==(const State&) const = default;
  };

  Pcg32(std::uint64_t initState, std::uint64_t stream);
  std::uint32_t Next();
  // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
  std::uint32_t Below(std::uint32_t bound);
  State GetState() const { return state_; }
  void SetState(State state) { state_ = state; }

 private:
  State state_;
};

// The one random service that all draws come from.
class RandomService {
 public:
  static constexpr std::uint32_t DefaultSeed = 0x5EED0001u;

  explicit RandomService(std::uint32_t seed = DefaultSeed);
  void Seed(std::uint32_t seed);

  std::uint32_t NextUInt();
  // [min, maxExclusive); min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Between the two, both ends included (either order).
  float Range(float min, float max);
  // [0, 1], both ends included.
  float Value();
  Vector3 InsideUnitSphere();
  Vector2 InsideUnitCircle();
  Vector3 OnUnitSphere();
  // Uniform over all rotations.
  Quaternion Rotation();

  Pcg32::State GetState() const { return generator_.GetState(); }
  void SetState(Pcg32::State state) { generator_.SetState(state); }

 private:
  Pcg32 generator_;
};

// A process-style generator with its own sequence, as game code keeps one for a task.
class SystemRandom {
 public:
  // Seeded with one draw from the process-wide service.
  SystemRandom();
  explicit SystemRandom(int seed);

  // [0, 2^31 - 1).
  int Next();
  // [0, maxExclusive); throws std::invalid_argument when negative.
  int Next(int maxExclusive);
  // [min, maxExclusive); min when equal; throws std::invalid_argument when min > maxExclusive.
  int Next(int min, int maxExclusive);
  // [0, 1) with 53 random bits.
  double NextDouble();

 private:
  Pcg32 generator_;
};

// The process-wide service. Starts from RandomService::DefaultSeed; tests set their own.
class Random {
 public:
  static RandomService& Service();
  static void InitState(std::uint32_t seed) { Service().Seed(seed); }
  static int Range(int min, int maxExclusive) { return Service().Range(min, maxExclusive); }
  static float Range(float min, float max) { return Service().Range(min, max); }
  static float Value() { return Service().Value(); }
  static Vector3 InsideUnitSphere() { return Service().InsideUnitSphere(); }
  static Vector2 InsideUnitCircle() { return Service().InsideUnitCircle(); }
  static Vector3 OnUnitSphere() { return Service().OnUnitSphere(); }
  static Quaternion Rotation() { return Service().Rotation(); }
};

}  // namespace platform
