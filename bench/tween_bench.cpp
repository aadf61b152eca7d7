#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace {

using platform::Engine;
using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;

// One frame of the tween pass with 10,000 float tweens running through getters and setters.
void BM_TweenFrame10kFloats(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  Engine engine;
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f + 0.001f * static_cast<float>(i))
        .SetEase(i % 2 ? Ease::OutQuad : Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  engine.Tick(1.0 / 60.0);
  for (auto _ : state) {
    engine.Tick(1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = static_cast<double>(platform::tween::TweenManager::Current().ActiveCount());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame10kFloats)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
