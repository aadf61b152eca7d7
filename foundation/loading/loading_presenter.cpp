#include "foundation/loading/loading_presenter.h"

#include <exception>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace Kordel::Script::Services::Modules::Loading::Presentation {

using platform::tween::Tween;

namespace {

// A workload that fails still ends the loading screen; its fault is logged here.
platform::Routine RunWorkload(platform::Routine workload, bool& done) {
  try {
    co_await std::move(workload);
  } catch (const std::exception& error) {
    platform::Log::Exception(error, LoadingPresenter::kWorkloadFailed);
  } catch (...) {
    platform::Log::Exception(std::string(LoadingPresenter::kWorkloadFailed) + "unknown error");
  }
  done = true;
}

}  // namespace

LoadingPresenter::LoadingPresenter(Corvane::PanelManager::IPanelManager& panels)
    : _overlay(panels.LoadPanel<UI::Controller::LoadingOverlayController>()) {}

platform::Routine LoadingPresenter::ShowWithPattern(platform::Routine workload,
                                                    Runtime::Abstractions::LoadingPattern pattern) {
  auto overlay = _overlay;
  overlay->Open();
  platform::Ref<UI::View::LoadingOverlay> view(&overlay->Panel());

  view->ResetProgress();
  view->SetProgressGroupAlpha(0);
  Tween fadeIn = view->FadeIn();
  co_await fadeIn.AwaitCompletion();
  if (pattern.BeforeProgressDelay > 0) co_await platform::WaitForSecondsRealtime{pattern.BeforeProgressDelay};
  if (view) {
    Tween group = view->FadeInProgressGroup(pattern.ProgressGroupFadeDuration);
    co_await group.AwaitCompletion();
  }

  _script.Kill(false);
  _script = Tween{};
  if (view) {
    Tween script = Tween::Sequence();
    for (const auto& step : pattern.Steps) {
      script.Append(view->SetProgress(step.Target, step.Duration));
      if (step.WaitAfter > 0) script.AppendInterval(step.WaitAfter);
    }
    script.SetAutoKill(false).SetUpdate(platform::tween::UpdateMode::Unscaled).SetLink(view->GetGameObject());
    script.Pause();
    script.Play();
    _script = script;
  }

  bool done = false;
  co_await RunWorkload(std::move(workload), done);

  std::exchange(_script, Tween{}).Kill(false);
  if (!view) co_return;
  Tween complete = view->SetProgress(1, pattern.CompleteDuration);
  co_await complete.AwaitCompletion();
  if (!view) co_return;

  bool fadedOut = false;
  auto subscription = view->FadeOutComplete.Subscribe([&fadedOut](auto) { fadedOut = true; });
  Tween fadeOut = overlay->CloseWithAnimation();
  // The fade may be killed without completing (a later fade, a kill of all tweens), so its end
  // is awaited, and at most a second past its length in any case.
  const double deadline =
      platform::Time::RealtimeSinceStartup() + view->_contentFadeDuration + view->_dimmerFadeDuration + kFadeOutSlack;
  // Named: GCC 12 mishandles a temporary holding a lambda inside co_await.
  platform::WaitUntil fadeOutEnded{[&fadedOut, view, fadeOut, deadline] {
    return fadedOut || !view || !fadeOut.IsActive() || platform::Time::RealtimeSinceStartup() >= deadline;
  }};
  co_await fadeOutEnded;
  subscription.Dispose();
  if (!fadedOut && view) platform::Log::Warning("[LoadingPresenter] The fade-out ended without completing");
}

void LoadingPresenter::Dismiss() {
  std::exchange(_script, Tween{}).Kill(false);
  if (_overlay->IsOpen()) _overlay->Close();
}

}  // namespace Kordel::Script::Services::Modules::Loading::Presentation
