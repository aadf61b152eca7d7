#pragma once

#include <cstdint>

namespace platform {

struct TimeState {
  double time = 0;          // scaled game time since start
  double unscaledTime = 0;  // sum of frame deltas
  double fixedTime = 0;
  double realtimeSinceStartup = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  std::uint64_t frameCount = 0;
  bool inFixedTimeStep = false;
  double fixedAccumulator = 0;
  int targetFrameRate = -1;
};

// Read-only view of the current engine's clocks. Inside fixed steps the delta reads the fixed
// delta and the time reads the fixed time. Zero when no engine runs.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static double GameTime();
  static double UnscaledTime();
  static double FixedTime();
  static double RealtimeSinceStartup();
  static std::uint64_t FrameCount();
  static float TimeScale();
  // Negative values read as 0.
  static void SetTimeScale(float scale);
  static bool InFixedTimeStep();
};

}  // namespace platform
