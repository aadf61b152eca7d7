// Cost of engine frames for scenes of many objects, side by side with plain C++ doing the same
// work in the same run: virtual calls on heap objects, and bare coroutines resumed from a list.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "bench/pulsers.h"
#include "bench/side_by_side.h"
#include "platform/engine/engine.h"

namespace {

using namespace platform;

constexpr double kOneFixedStep = 1.0 / 50.0;  // exactly one fixed step per frame

// ---- one component with all three frame hooks per object

struct Ticker : Behaviour {
  float value = 0;
  void FixedUpdate() override { value += 1.0f; }
  void Update() override { value += 2.0f; }
  void LateUpdate() override { value += 3.0f; }
};

struct PlainTickerBase {
  virtual ~PlainTickerBase() = default;
  virtual void FixedUpdate() = 0;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
};
struct PlainTicker final : PlainTickerBase {
  float value = 0;
  void FixedUpdate() override { value += 1.0f; }
  void Update() override { value += 2.0f; }
  void LateUpdate() override { value += 3.0f; }
};

struct PlainWorld {
  std::vector<std::unique_ptr<PlainTickerBase>> objects;
  void Frame() {
    for (auto& o : objects) o->FixedUpdate();
    for (auto& o : objects) o->Update();
    for (auto& o : objects) o->LateUpdate();
  }
};

// A hook is one frame over 3 * N hook calls.
void BM_HookCall(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  PlainWorld plain;
  for (int i = 0; i < objects; ++i) {
    GameObject::Create("object").AddComponent<Ticker>();
    plain.objects.push_back(std::make_unique<PlainTicker>());
  }
  engine.Tick(kOneFixedStep);
  {
    bench::SideBySide run(state);
    for (auto _ : state) run.Run([&] { engine.Tick(kOneFixedStep); }, [&] { plain.Frame(); });
  }
  state.counters["ns_per_hook"] = benchmark::Counter(static_cast<double>(state.iterations()) * objects * 3,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookCall)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- the usual mix: Update, FixedUpdate and a routine that waits a frame, three components

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

struct Mover : Behaviour {
  float y = 0;
  void FixedUpdate() override { y += 1.0f; }
};

using bench::PlainRoutine;
using bench::Pulser;

struct PlainPulser {
  int pulses = 0;
  PlainRoutine Pulse() {
    while (true) {
      ++pulses;
      co_await std::suspend_always{};
    }
  }
};

struct PlainSpinner final : PlainTickerBase {
  float angle = 0;
  void FixedUpdate() override {}
  void Update() override { angle += 1.0f; }
  void LateUpdate() override {}
};
struct PlainMover final : PlainTickerBase {
  float y = 0;
  void FixedUpdate() override { y += 1.0f; }
  void Update() override {}
  void LateUpdate() override {}
};

struct PlainMix {
  std::vector<std::unique_ptr<PlainTickerBase>> fixed, update;
  std::vector<std::unique_ptr<PlainPulser>> pulsers;
  std::vector<std::coroutine_handle<PlainRoutine::promise_type>> routines;
  ~PlainMix() {
    for (auto h : routines) h.destroy();
  }
  void Frame() {
    for (auto& o : fixed) o->FixedUpdate();
    for (auto& o : update) o->Update();
    for (auto h : routines) h.resume();
  }
};

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  PlainMix plain;
  for (int i = 0; i < objects; ++i) {
    auto& go = GameObject::Create("object");
    go.AddComponent<Spinner>();
    go.AddComponent<Mover>();
    go.AddComponent<Pulser>();
    plain.update.push_back(std::make_unique<PlainSpinner>());
    plain.fixed.push_back(std::make_unique<PlainMover>());
    plain.pulsers.push_back(std::make_unique<PlainPulser>());
    plain.routines.push_back(plain.pulsers.back()->Pulse().handle);
  }
  engine.Tick(1.0 / 60.0);
  {
    bench::SideBySide run(state);
    for (auto _ : state) run.Run([&] { engine.Tick(kOneFixedStep); }, [&] { plain.Frame(); });
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Routines that all wait on game time: the fixed-step and end-of-frame passes have nothing to
// resume, so the frame costs what the routine pass costs.
struct Sleeper : Behaviour {
  void Start() override { StartRoutine(Sleep()); }
  Routine Sleep() { co_await WaitForSeconds{1e6}; }
};

void BM_FrameWithSleepingRoutines(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  for (int i = 0; i < objects; ++i) GameObject::Create("object").AddComponent<Sleeper>();
  engine.Tick(kOneFixedStep);
  for (auto _ : state) engine.Tick(kOneFixedStep);
  state.counters["ns_per_routine"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
