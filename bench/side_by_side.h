#pragma once

// A project case and its plain-C++ counterpart timed in turn within one benchmark loop, so
// that both meet the same machine state (caches, other jobs on a shared machine). The
// benchmark reports the project's time (register it with UseManualTime()) and the counters
// `ratio_to_plain` (project over plain) and `plain_us` (plain time per iteration).

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

inline double SecondsSince(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Sums the time of each side; turns about who goes first so neither always runs warm.
class SideBySide {
 public:
  explicit SideBySide(benchmark::State& state) : state_(state) {}
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;
  ~SideBySide() { Report(); }

  // One iteration: `ours` and `plain` each run once (untimed set-up belongs in neither).
  template <typename Ours, typename Plain>
  void Run(Ours&& ours, Plain&& plain) {
    if (plainFirst_) plain_ += Time(plain);
    const double seconds = Time(ours);
    ours_ += seconds;
    state_.SetIterationTime(seconds);
    if (!plainFirst_) plain_ += Time(plain);
    plainFirst_ = !plainFirst_;
  }

  double OursSeconds() const { return ours_; }

  template <typename F>
  static double Time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return SecondsSince(start);
  }

 private:
  void Report() {
    const double iterations = static_cast<double>(state_.iterations());
    if (iterations <= 0) return;
    state_.counters["ratio_to_plain"] = plain_ > 0 ? ours_ / plain_ : 0;
    state_.counters["plain_us"] = plain_ * 1e6 / iterations;
  }

  benchmark::State& state_;
  double ours_ = 0, plain_ = 0;
  bool plainFirst_ = true;
};

}  // namespace bench
