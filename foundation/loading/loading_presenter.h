#pragma once

#include <memory>

#include "foundation/loading/loading_overlay.h"
#include "foundation/loading/loading_pattern.h"
#include "foundation/panels/panel_manager.h"
#include "platform/di/object_resolver.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Services::Modules::Loading::Presentation {

// Plays the loading screen over a workload: fade in, delay, bar group, scripted bar while the
// workload runs, the bar to 100 %, fade out. The workload runs as a child of the returned
// routine, so it lives as long as the caller's routine does, not as long as the view is shown.
class LoadingPresenter : public Runtime::Abstractions::ILoadingPresenter {
 public:
  static constexpr const char* kWorkloadFailed = "Loading workload failed: ";
  // How long past the fade-out's length the screen waits for it at most.
  static constexpr double kFadeOutSlack = 1.0;
  using InjectConstructor = platform::di::Constructor<Corvane::PanelManager::IPanelManager&>;
  explicit LoadingPresenter(Corvane::PanelManager::IPanelManager& panels);

  platform::Routine ShowWithPattern(platform::Routine workload, Runtime::Abstractions::LoadingPattern pattern) override;
  void Dismiss() override;
  UI::Controller::LoadingOverlayController& Overlay() const { return *_overlay; }

 private:
  std::shared_ptr<UI::Controller::LoadingOverlayController> _overlay;
  // The scripted bar of the screen that is up; kept here so that Dismiss can stop it.
  platform::tween::Tween _script;
};

}  // namespace Kordel::Script::Services::Modules::Loading::Presentation
