// Tearing down objects that each run a routine, and unloading a scene of them, side by side
// with plain C++ deleting heap objects that each own a coroutine. Teardown should be linear:
// `ratio_to_1000s` is the time for N objects over N / 1000 teardowns of 1,000 objects, made
// and timed in the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "bench/pulsers.h"
#include "bench/side_by_side.h"
#include "platform/engine/engine.h"

namespace {

using namespace platform;

using bench::PlainRoutine;
using bench::Pulser;

struct PlainPulser {
  int pulses = 0;
  std::coroutine_handle<PlainRoutine::promise_type> routine;
  PlainPulser() { routine = Pulse().handle; }
  virtual ~PlainPulser() { routine.destroy(); }
  virtual void OnDestroy() { pulses = -1; }
  PlainRoutine Pulse() {
    while (true) {
      ++pulses;
      co_await std::suspend_always{};
    }
  }
};

struct PlainNode {
  std::unique_ptr<PlainPulser> pulser = std::make_unique<PlainPulser>();
  std::vector<std::unique_ptr<PlainNode>> children;
  void Destroy() {
    pulser->OnDestroy();
    for (auto& child : children) child->Destroy();
  }
};

std::vector<std::unique_ptr<PlainNode>> MakePlain(int roots, int perRoot) {
  std::vector<std::unique_ptr<PlainNode>> out;
  for (int r = 0; r < roots; ++r) {
    auto root = std::make_unique<PlainNode>();
    for (int c = 1; c < perRoot; ++c) root->children.push_back(std::make_unique<PlainNode>());
    out.push_back(std::move(root));
  }
  return out;
}

void DestroyPlain(std::vector<std::unique_ptr<PlainNode>>& nodes) {
  for (auto& node : nodes) node->Destroy();
  nodes.clear();
}

// `roots` roots of `perRoot` objects each, every object with a running routine.
std::vector<GameObject*> MakeObjects(Engine& engine, int roots, int perRoot) {
  std::vector<GameObject*> out;
  for (int r = 0; r < roots; ++r) {
    auto& root = GameObject::Create("root");
    root.AddComponent<Pulser>();
    for (int c = 1; c < perRoot; ++c) GameObject::Create("child", &root.GetTransform()).AddComponent<Pulser>();
    out.push_back(&root);
  }
  engine.Tick(1.0 / 60.0);  // routines started
  return out;
}

void DestroyAll(Engine& engine, const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) Object::Destroy(root);
  engine.Tick(1.0 / 60.0);
}

// The linear reference: N / 1000 rounds of making 1,000 objects (untimed) and tearing them down.
template <typename Make, typename TearDown>
double ThousandsTime(int objects, Make&& make, TearDown&& tearDown) {
  double seconds = 0;
  for (int k = 0; k < objects / 1000; ++k) {
    auto made = make();
    seconds += bench::SideBySide::Time([&] { tearDown(made); });
  }
  return seconds;
}

void ReportLinearity(benchmark::State& state, int objects, double ours, double reference) {
  state.counters["ratio_to_1000s"] = reference > 0 ? ours / reference : 0;
  state.counters["ns_per_object"] = ours * 1e9 / (static_cast<double>(state.iterations()) * objects);
}

// Destroy every root, then one frame; the time of a 1,000-object teardown taken N / 1000 times
// in the same iteration is the linear reference.
void BM_DestroyObjectsWithRoutines(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  double ours = 0, reference = 0;
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      auto roots = MakeObjects(engine, objects, 1);
      auto plain = MakePlain(objects, 1);
      run.Run([&] { DestroyAll(engine, roots); }, [&] { DestroyPlain(plain); });
      reference += ThousandsTime(
          objects, [&] { return MakeObjects(engine, 1000, 1); },
          [&](const std::vector<GameObject*>& small) { DestroyAll(engine, small); });
    }
    ours = run.OursSeconds();
  }
  ReportLinearity(state, objects, ours, reference);
}
BENCHMARK(BM_DestroyObjectsWithRoutines)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A scene of `count` objects in roots of ten, each with a running routine.
Scene& MakeScene(Engine& engine, int count) {
  Scene& scene = engine.CreateScene("Bench.Unload");
  Scene& previous = engine.ActiveScene();
  engine.SetActiveScene(scene);
  MakeObjects(engine, count / 10, 10);
  engine.SetActiveScene(previous);
  return scene;
}

// A scene of N objects unloaded at once; the same 1,000-object reference.
void BM_UnloadScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  double ours = 0, reference = 0;
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      Scene& scene = MakeScene(engine, objects);
      auto plain = MakePlain(objects / 10, 10);
      run.Run([&] { engine.UnloadSceneNow(scene); }, [&] { DestroyPlain(plain); });
      reference += ThousandsTime(
          objects, [&]() -> Scene* { return &MakeScene(engine, 1000); },
          [&](Scene* small) { engine.UnloadSceneNow(*small); });
    }
    ours = run.OursSeconds();
  }
  ReportLinearity(state, objects, ours, reference);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(16000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
