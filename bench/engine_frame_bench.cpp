// Cost of one engine frame for scenes of many objects, each with three components:
// one with Update, one with FixedUpdate, one running a routine.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"

namespace {

using namespace platform;

struct Spinner : Behaviour {
  float angle = 0;
  void Update() override { angle += Time::DeltaTime(); }
};

struct Mover : Behaviour {
  float y = 0;
  void FixedUpdate() override { y += Time::DeltaTime(); }
};

struct Pulser : Behaviour {
  int pulses = 0;
  void Start() override { StartRoutine(Pulse()); }
  Routine Pulse() {
    while (true) {
      ++pulses;
      co_await NextFrame{};
    }
  }
};

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  for (int i = 0; i < objects; ++i) {
    auto& go = GameObject::Create("object");
    go.AddComponent<Spinner>();
    go.AddComponent<Mover>();
    go.AddComponent<Pulser>();
  }
  engine.Tick(1.0 / 60.0);
  for (auto _ : state) {
    engine.Tick(1.0 / 50.0);  // exactly one fixed step per frame
  }
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
