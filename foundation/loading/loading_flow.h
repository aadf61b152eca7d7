#pragma once

#include "foundation/loading/loading_pattern.h"
#include "platform/di/object_resolver.h"

namespace Kordel::Script::Services::Modules::Loading::Facade {

// The start-up and scene-transition loading screens, each with its pattern from the catalogue.
class LoadingFlow : public Runtime::Abstractions::ILoadingFlow {
 public:
  using InjectConstructor = platform::di::Constructor<Runtime::Abstractions::ILoadingPresenter&,
                                                      Runtime::Abstractions::ILoadingPatternCatalog&>;
  LoadingFlow(Runtime::Abstractions::ILoadingPresenter& presenter,
              Runtime::Abstractions::ILoadingPatternCatalog& patterns)
      : _presenter(presenter), _patterns(patterns) {}

  platform::Routine Startup(platform::Routine workload) override {
    return _presenter.ShowWithPattern(std::move(workload), _patterns.Startup());
  }
  platform::Routine Transition(platform::Routine workload) override {
    return _presenter.ShowWithPattern(std::move(workload), _patterns.Transition());
  }
  void Dismiss() override { _presenter.Dismiss(); }

 private:
  Runtime::Abstractions::ILoadingPresenter& _presenter;
  Runtime::Abstractions::ILoadingPatternCatalog& _patterns;
};

}  // namespace Kordel::Script::Services::Modules::Loading::Facade
