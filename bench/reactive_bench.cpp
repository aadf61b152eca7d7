/*
 * Measures what it costs to pass values to handlers through subjects, operator chains, commands
 * and events, and to add and drop a subscription. Each benchmark registers as many handlers as its
 * argument says, outside the timed loop, and then fires from inside it. The handlers add to a
 * local total that is handed to DoNotOptimize, so the work cannot be dropped. Item counts are
 * deliveries to handlers, which lets runs with different numbers of subscribers be compared.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/side_by_side.h"

#include "platform/reactive/event.h"
#include "platform/reactive/reactive_command.h"
#include "platform/reactive/subject.h"

namespace {

using platform::reactive::CompositeDisposable;
using platform::reactive::Event;
using platform::reactive::ReactiveCommand;
using platform::reactive::Subject;

// Delivery of one value to N subscribers of a subject, side by side with a plain list of
// std::function handlers; 1,000 values per iteration.
void BM_SubjectOnNext(benchmark::State& state) {
  Subject<int> subject;
  CompositeDisposable group;
  std::int64_t sum = 0, plainSum = 0;
  std::vector<std::function<void(int)>> plain;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    // The group holds the subscriptions for the whole run, and the handlers point at locals of
    // this function.
    subject.Subscribe([&sum](int value) { sum += value; }).AddTo(group);
    plain.emplace_back([&plainSum](int value) { plainSum += value; });
  }
  constexpr int kValues = 1000;
  {
    bench::SideBySide run(state);
    for (auto _ : state) {
      run.Run(
          [&] {
            // Both sides send the same values to the same number of handlers, so the difference is
            // the cost of the subject itself.
            for (int v = 0; v < kValues; ++v) subject.OnNext(v);
          },
          [&] {
            for (int v = 0; v < kValues; ++v)
              for (auto& handler : plain) handler(v);
          });
    }
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(plainSum);
  // With 10 subscribers an iteration counts 10 * 1000 = 10,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0) * kValues);
}
BENCHMARK(BM_SubjectOnNext)->Arg(1)->Arg(10)->Arg(1000)->UseManualTime();

// The same through a two-operator chain per subscriber, as game code usually subscribes.
void BM_SubjectOnNextThroughChain(benchmark::State& state) {
  Subject<int> subject;
  CompositeDisposable group;
  std::int64_t sum = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    // Values start at 1 and count up, so the filter lets them through and the whole chain runs: 3
    // passes the test, becomes 6 and is added to the sum.
    subject.Where([](int value) { return value >= 0; })
        .Select([](int value) { return value * 2; })
        .Subscribe([&sum](int value) { sum += value; })
        .AddTo(group);
  }
  int value = 0;
  for (auto _ : state) {
    subject.OnNext(++value);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubjectOnNextThroughChain)->Arg(1)->Arg(10)->Arg(1000);

void BM_CommandExecute(benchmark::State& state) {
  ReactiveCommand<> command;
  std::int64_t calls = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) command.Subscribe([&calls] { ++calls; });
  for (auto _ : state) {
    command.Execute();
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommandExecute)->Arg(1)->Arg(10)->Arg(1000);

void BM_EventInvoke(benchmark::State& state) {
  Event<int> event;
  std::int64_t sum = 0;
  for (std::int64_t i = 0; i < state.range(0); ++i) event.Add([&sum](int value) { sum += value; });
  int value = 0;
  for (auto _ : state) {
    event.Invoke(++value);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(10)->Arg(1000);

// Subscribing and disposing one handler while 1,000 others stay subscribed.
void BM_SubscribeDispose(benchmark::State& state) {
  Subject<int> subject;
  CompositeDisposable group;
  // The argument is the number of handlers that stay, so 0 gives the cost on an otherwise empty
  // subject.
  for (std::int64_t i = 0; i < state.range(0); ++i) subject.Subscribe([](int) {}).AddTo(group);
  for (auto _ : state) {
    // The handler is removed in the same iteration, so the list does not grow and the time covers
    // adding and removing together.
    subject.Subscribe([](int) {}).Dispose();
  }
}
BENCHMARK(BM_SubscribeDispose)->Arg(0)->Arg(1000);

}  // namespace
