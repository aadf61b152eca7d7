#pragma once

#include <vector>

#include "platform/engine/routine.h"

namespace Kordel::Script::Services::Modules::Loading::Runtime::Abstractions {

// One stretch of the scripted progress bar.
struct Step {
  float Target = 0;  // bar value at the end, 0 to 1
  float Duration = 0;  // seconds; 0 or less: the view's default
  float WaitAfter = 0;  // seconds of pause after it; only values above 0 pause
};

struct LoadingPattern {
  float BeforeProgressDelay = 0;  // only values above 0 wait
  float ProgressGroupFadeDuration = -1;  // exactly -1: the view's default
  float CompleteDuration = 0;  // 0 or less: the view's default
  std::vector<Step> Steps;
};

class ILoadingPatternCatalog {
 public:
  virtual ~ILoadingPatternCatalog() = default;
  virtual const LoadingPattern& Startup() const = 0;
  virtual const LoadingPattern& Transition() const = 0;
};

// Shows the loading screen over a workload; run the returned routine and go on when it ends.
class ILoadingPresenter {
 public:
  virtual ~ILoadingPresenter() = default;
  virtual platform::Routine ShowWithPattern(platform::Routine workload, LoadingPattern pattern) = 0;
  // Takes the screen down at once, for a routine that put it up and was stopped before its end.
  virtual void Dismiss() = 0;
};

class ILoadingFlow {
 public:
  virtual ~ILoadingFlow() = default;
  virtual platform::Routine Startup(platform::Routine workload) = 0;
  virtual platform::Routine Transition(platform::Routine workload) = 0;
  // Takes the loading screen down at once (a switch stopped behind it); nothing when it is down.
  virtual void Dismiss() = 0;
};

}  // namespace Kordel::Script::Services::Modules::Loading::Runtime::Abstractions
