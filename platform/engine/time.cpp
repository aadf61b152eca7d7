#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace platform {
namespace {
const TimeState* State() {
  auto* engine = Engine::CurrentOrNull();
  return engine ? &engine->GetTime() : nullptr;
}
}  // namespace

float Time::DeltaTime() {
  auto* s = State();
  if (!s) return 0;
  return s->inFixedTimeStep ? s->fixedDeltaTime : s->deltaTime;
}
float Time::UnscaledDeltaTime() {
  auto* s = State();
  return s ? s->unscaledDeltaTime : 0;
}
float Time::FixedDeltaTime() {
  auto* s = State();
  return s ? s->fixedDeltaTime : 0.02f;
}
void Time::SetFixedDeltaTime(float seconds) {
  if (auto* e = Engine::CurrentOrNull()) e->GetTime().fixedDeltaTime = std::max(seconds, 0.0001f);
}
double Time::GameTime() {
  auto* s = State();
  if (!s) return 0;
  return s->inFixedTimeStep ? s->fixedTime : s->time;
}
double Time::UnscaledTime() {
  auto* s = State();
  return s ? s->unscaledTime : 0;
}
double Time::FixedTime() {
  auto* s = State();
  return s ? s->fixedTime : 0;
}
double Time::RealtimeSinceStartup() {
  auto* s = State();
  return s ? s->realtimeSinceStartup : 0;
}
std::uint64_t Time::FrameCount() {
  auto* s = State();
  return s ? s->frameCount : 0;
}
float Time::TimeScale() {
  auto* s = State();
  return s ? s->timeScale : 1;
}
void Time::SetTimeScale(float scale) {
  if (auto* e = Engine::CurrentOrNull()) e->GetTime().timeScale = std::max(scale, 0.0f);
}
bool Time::InFixedTimeStep() {
  auto* s = State();
  return s && s->inFixedTimeStep;
}

}  // namespace platform
