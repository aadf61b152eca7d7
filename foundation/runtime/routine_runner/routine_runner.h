#pragma once

#include <functional>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace Kordel::Script::Services::RoutineRunner {

// The handle Run returns: the running routine (cleared once it completes) and the cancel callback.
struct RoutineToken {
  platform::RoutineHandle Routine;
  std::function<void()> Canceled;
  bool completed = false;
};

class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  // Either callback may be empty.
  virtual std::shared_ptr<RoutineToken> Run(platform::Routine routine, std::function<void()> completed = {},
                                            std::function<void()> canceled = {}) = 0;
  virtual void Cancel(const std::shared_ptr<RoutineToken>& token) = 0;
};

// A scene component that runs routines and reports their completion or cancellation.
class RoutineRunner final : public platform::Component, public IRoutineRunner {
 public:
  std::shared_ptr<RoutineToken> Run(platform::Routine routine, std::function<void()> completed = {},
                                    std::function<void()> canceled = {}) override;
  void Cancel(const std::shared_ptr<RoutineToken>& token) override;
};

}  // namespace Kordel::Script::Services::RoutineRunner
