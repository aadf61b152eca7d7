// One frame of the tween pass, side by side with plain eased lerps doing the same: the same
// eases, yoyo loops and durations, written straight into the values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/side_by_side.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace {

using platform::Engine;
using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;

struct PlainTween {
  float* value;
  float from, to, duration;
  bool outQuad;
  float elapsed = 0;
  bool forward = true;
  void Advance(float dt) {
    elapsed += dt;
    while (elapsed >= duration) {
      elapsed -= duration;
      forward = !forward;
    }
    float t = elapsed / duration;
    if (!forward) t = 1.0f - t;
    const float eased = outQuad ? t * (2.0f - t) : -(std::cos(3.14159265f * t) - 1.0f) / 2.0f;
    *value = from + (to - from) * eased;
  }
};

void BM_TweenFrame10kFloats(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  std::vector<float> plainValues(static_cast<std::size_t>(count), 0.0f);
  std::vector<PlainTween> plain;
  Engine engine;
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    const float duration = 2.0f + 0.001f * static_cast<float>(i);
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, duration)
        .SetEase(i % 2 ? Ease::OutQuad : Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    plain.push_back({&plainValues[static_cast<std::size_t>(i)], 0.0f, 1.0f, duration, i % 2 != 0});
  }
  engine.Tick(1.0 / 60.0);
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      run.Run([&] { engine.Tick(1.0 / 60.0); },
              [&] {
                for (auto& t : plain) t.Advance(1.0f / 60.0f);
              });
      benchmark::DoNotOptimize(values.data());
      benchmark::DoNotOptimize(plainValues.data());
    }
  }
  state.counters["tweens"] = static_cast<double>(platform::tween::TweenManager::Current().ActiveCount());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame10kFloats)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
