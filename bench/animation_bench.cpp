// Cost of the animator phase: 50 animators, each running a 10-state controller (exit-time
// fades, parameter conditions, an any-state trigger, a float written every frame), advanced
// one 60 Hz frame at a time. The plain counterpart runs the same machine as hand-written
// structs; ratio_to_plain is the animator's time over the plain loop's.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {

using namespace platform;
using namespace platform::animation;

constexpr int kAnimators = 50;
constexpr int kStates = 10;
constexpr float kFrame = 1.0f / 60.0f;

float LengthOf(int state) { return 0.5f + 0.1f * static_cast<float>(state); }

std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Speed", AnimatorControllerParameterType::Float, 0, 0, false},
                   {"Hit", AnimatorControllerParameterType::Trigger, 0, 0, false}};
  AnimatorControllerLayer layer;
  for (int i = 0; i < kStates; ++i) {
    std::string name = "State" + std::to_string(i);
    c->animationClips.push_back({name + "Clip", LengthOf(i), {}, {}, 0});
    AnimatorState s;
    s.name = name;
    s.clip = name + "Clip";
    s.loop = true;
    AnimatorStateTransition next;
    next.destination = "State" + std::to_string((i + 1) % kStates);
    next.hasExitTime = true;
    next.exitTime = 0.9f;
    next.duration = 0.1f;
    AnimatorStateTransition skip;
    skip.destination = "State" + std::to_string((i + 2) % kStates);
    skip.conditions = {{AnimatorConditionMode::Greater, "Speed", 0.95f}};
    skip.duration = 0.1f;
    s.transitions = {skip, next};
    layer.states.push_back(std::move(s));
  }
  AnimatorStateTransition hit;
  hit.destination = "State0";
  hit.conditions = {{AnimatorConditionMode::If, "Hit", 0}};
  hit.duration = 0.05f;
  layer.anyStateTransitions = {hit};
  c->layers = {layer};
  return c;
}

float SpeedAt(int frame, int animator) { return 0.5f + 0.5f * std::sin(0.05f * static_cast<float>(frame + animator * 7)); }

// The same machine by hand.
struct PlainAnimator {
  int state = 0, next = -1;
  float time = 0, nextTime = 0, elapsed = 0, duration = 0;
  float speed = 0;
  bool hit = false;

  void Begin(int to, float seconds) {
    next = to;
    nextTime = 0;
    elapsed = 0;
    duration = seconds;
  }
  void Step(float dt) {
    float before = time;
    time += dt / LengthOf(state);
    if (next >= 0) {
      nextTime += dt / LengthOf(next);
      elapsed += dt;
      if (elapsed >= duration) {
        state = next;
        time = nextTime;
        next = -1;
      }
      return;
    }
    if (hit) {
      hit = false;
      Begin(0, 0.05f);
    } else if (speed > 0.95f) {
      Begin((state + 2) % kStates, 0.1f);
    } else if (std::floor(time - 0.9f) > std::floor(before - 0.9f)) {
      Begin((state + 1) % kStates, 0.1f);
    }
  }
};

void BM_AnimatorsAdvance(benchmark::State& state) {
  Engine engine;
  auto controller = MakeController();
  std::vector<Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    auto& animator = GameObject::Create("Animated").AddComponent<Animator>();
    animator.SetController(controller);
    animators.push_back(&animator);
  }
  const int speed = Animator::StringToHash("Speed"), hit = Animator::StringToHash("Hit");
  int frame = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < kAnimators; ++i) {
      Animator& a = *animators[static_cast<std::size_t>(i)];
      a.SetFloat(speed, SpeedAt(frame, i));
      if ((frame + i) % 240 == 0) a.SetTrigger(hit);
      a.Advance(kFrame);
    }
  }
  double engineSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::array<PlainAnimator, kAnimators> plain{};
  start = std::chrono::steady_clock::now();
  for (int f = 1; f <= frame; ++f) {
    for (int i = 0; i < kAnimators; ++i) {
      PlainAnimator& a = plain[static_cast<std::size_t>(i)];
      a.speed = SpeedAt(f, i);
      if ((f + i) % 240 == 0) a.hit = true;
      a.Step(kFrame);
    }
    benchmark::DoNotOptimize(plain);
  }
  double plainSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  state.counters["ns_per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAnimators, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ratio_to_plain"] = plainSeconds > 0 ? engineSeconds / plainSeconds : 0;
}
BENCHMARK(BM_AnimatorsAdvance)->Unit(benchmark::kMicrosecond);

}  // namespace
