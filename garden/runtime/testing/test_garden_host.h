#pragma once

#include <exception>
#include <optional>
#include <string>

#include "garden/runtime/garden_host.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"

namespace Torvel::MiniGame::Garden::Testing {

// A routine host on a plain scene object, for services tested without the garden scope.
class TestGardenHost final : public platform::Behaviour, public IGardenHost {
 public:
  platform::reactive::Observable<float> OnLateTick() const override { return _lateTick.AsObservable(); }
  platform::RoutineHandle StartRoutine(platform::Routine routine) override {
    return Component::StartRoutine(std::move(routine));
  }
  void StopRoutine(platform::RoutineHandle& handle) override { Component::StopRoutine(handle); }
  void StopAllRoutines() override { Component::StopAllRoutines(); }

 private:
  platform::reactive::Subject<float> _lateTick;
};

// Runs a routine to its end and keeps what it threw (a start's errors end its routine).
inline platform::Routine Catching(platform::Routine routine, std::optional<std::string>* error) {
  try {
    co_await routine;
  } catch (const std::exception& e) {
    *error = e.what();
  }
}

}  // namespace Torvel::MiniGame::Garden::Testing
