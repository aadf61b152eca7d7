#include "foundation/loading/loading_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/loading/loading_content_types.h"
#include "foundation/loading/loading_flow.h"
#include "foundation/loading/loading_module_installer.h"
#include "foundation/loading/loading_pattern_catalog.h"
#include "foundation/panels/panel_manager_installer.h"
#include "foundation/runtime/input_blocker_service.h"
#include "platform/content/content.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::Services::Modules::Loading {
namespace {

using Runtime::Abstractions::ILoadingFlow;
using Runtime::Abstractions::ILoadingPresenter;
using Runtime::Abstractions::LoadingPattern;
using Runtime::Abstractions::Step;
using UI::View::LoadingOverlay;

TEST(LoadingOverlayText, PercentIsRoundedUpWithoutFloatNoise) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {{0.0f, "0%"},   {0.001f, "1%"},  {0.07f, "7%"},    {0.5f, "50%"},
                                   {0.99f, "99%"}, {0.991f, "100%"}, {1.0f, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingOverlay::ProgressText(c.value), c.text) << c.value;
}

// The shipped overlay template and catalogue, built through the game's installers.
class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() {
    platform::Content::ResetRoot();
    RegisterLoadingContentTypes();
    auto& installers = platform::GameObject::Create("Installers");
    auto& panelsInstaller = installers.AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    auto& loadingInstaller = installers.AddComponent<Runtime::Installers::LoadingModuleInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      panelsInstaller.InstallBindings(builder);
      loadingInstaller.InstallBindings(builder);
    });
    presenter = &dynamic_cast<Presentation::LoadingPresenter&>(scope->Resolve<ILoadingPresenter>());
    view = &presenter->Overlay().Panel();
    closes = view->OnCloseCommand.Subscribe([this](auto) { ++closeCount; });
    fadeIns = view->FadeInComplete.Subscribe([this](auto) { ++fadeInCount; });
  }
  ~LoadingScreenTest() override { platform::Time::SetTimeScale(1); }

  double Now() const { return platform::Time::UnscaledTime(); }
  void Frame() { engine.Tick(1.0 / 60.0); }
  void RunUntil(double time) {
    while (Now() < time) Frame();
  }
  // Runs until the routine ends; false when it is still running after `limit` seconds.
  bool Finish(platform::RoutineHandle& handle, double limit = 30) {
    double end = Now() + limit;
    while (handle.IsRunning() && Now() < end) Frame();
    return !handle.IsRunning();
  }
  float Bar() const { return view->_progressBar->Value(); }
  std::string Text() const { return view->_progressText->GetText(); }

  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  platform::Engine engine;
  std::shared_ptr<platform::di::LifetimeScope> scope;
  Presentation::LoadingPresenter* presenter = nullptr;
  LoadingOverlay* view = nullptr;
  int closeCount = 0;
  int fadeInCount = 0;
  platform::reactive::Disposable closes, fadeIns;
};

platform::Routine OneFrame(double& startedAt) {
  startedAt = platform::Time::UnscaledTime();
  co_await platform::NextFrame{};
}

TEST_F(LoadingScreenTest, OneFrameWorkloadShowsTheWholeScreenOnUnscaledTime) {
  platform::Time::SetTimeScale(0);
  LoadingPattern pattern{.BeforeProgressDelay = 0.5f, .ProgressGroupFadeDuration = -1, .CompleteDuration = 0, .Steps = {}};
  double startedAt = -1;
  double begin = Now();
  auto handle = platform::StartRoutine(nullptr, presenter->ShowWithPattern(OneFrame(startedAt), pattern));
  EXPECT_EQ(view->State(), Corvane::PanelManager::PanelState::OPENED);
  EXPECT_EQ(blocker->BlockCount(), 1);

  RunUntil(begin + 1.0);
  EXPECT_NEAR(view->_dimmerGroup->alpha, 1.0f, 0.05f) << "dimmer covers the screen at mid fade-in";
  RunUntil(begin + 2.1);
  EXPECT_FLOAT_EQ(view->_contentGroup->alpha, 1.0f);
  EXPECT_FLOAT_EQ(view->_dimmerGroup->alpha, 0.0f);
  EXPECT_EQ(Text(), "0%");
  EXPECT_LT(startedAt, 0) << "the workload waits for the delay and the bar group";
  RunUntil(begin + 3.0);
  EXPECT_NEAR(view->_progressGroup->alpha, 0.5f, 0.05f);

  RunUntil(begin + 4.1);
  EXPECT_NEAR(startedAt - begin, 3.5, 0.05);
  EXPECT_FLOAT_EQ(Bar(), 1.0f) << "an empty script runs the bar from 0 over the default 0.5 s";
  EXPECT_EQ(Text(), "100%");
  ASSERT_TRUE(Finish(handle));
  EXPECT_NEAR(Now() - begin, 6.0, 0.1);
  EXPECT_EQ(closeCount, 1);
  EXPECT_EQ(fadeInCount, 2) << "the open-time fade-in is completed by the presenter's own";
  EXPECT_EQ(view->State(), Corvane::PanelManager::PanelState::CLOSED);
  EXPECT_FALSE(presenter->Overlay().IsOpen());
  EXPECT_EQ(blocker->BlockCount(), 0);
}

platform::Routine UntilReleased(const bool& release, double& startedAt) {
  startedAt = platform::Time::UnscaledTime();
  platform::WaitUntil released{[&release] { return release; }};
  co_await released;
}

TEST_F(LoadingScreenTest, ScriptedBarHitsItsStepsAndWaitsForALongWorkload) {
  LoadingPattern pattern{.BeforeProgressDelay = 0,
                         .ProgressGroupFadeDuration = 0,
                         .CompleteDuration = 1,
                         .Steps = {Step{.Target = 0.5f, .Duration = 1, .WaitAfter = 1},
                                   Step{.Target = 0.8f, .Duration = 0, .WaitAfter = 0}}};
  bool release = false;
  double t0 = -1;
  auto handle = platform::StartRoutine(nullptr, presenter->ShowWithPattern(UntilReleased(release, t0), pattern));
  while (t0 < 0) Frame();

  struct Point {
    double at;
    float bar;
    const char* text;
  };
  const std::vector<Point> points = {
      {1.1, 0.5f, "50%"}, {1.9, 0.5f, "50%"}, {2.6, 0.8f, "80%"}, {5.0, 0.8f, "80%"}};
  for (const auto& p : points) {
    RunUntil(t0 + p.at);
    EXPECT_FLOAT_EQ(Bar(), p.bar) << "at " << p.at;
    EXPECT_EQ(Text(), p.text) << "at " << p.at;
  }
  int completed = 0;
  auto subscription = view->ProgressCompleted.Subscribe([&](auto) { ++completed; });
  release = true;
  double released = Now();
  RunUntil(released + 0.5);
  EXPECT_GT(Bar(), 0.8f);
  EXPECT_LT(Bar(), 1.0f);
  RunUntil(released + 1.1);
  EXPECT_FLOAT_EQ(Bar(), 1.0f);
  EXPECT_EQ(Text(), "100%");
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Finish(handle));
  EXPECT_EQ(closeCount, 1);
}

platform::Routine Failing() {
  co_await platform::NextFrame{};
  throw std::runtime_error("scene missing");
}

TEST_F(LoadingScreenTest, FailingWorkloadIsLoggedAndTheScreenStillCloses) {
  platform::LogCapture capture(/*muteConsole=*/true);
  LoadingPattern pattern{.BeforeProgressDelay = 0, .ProgressGroupFadeDuration = 0, .CompleteDuration = 0, .Steps = {}};
  auto handle = platform::StartRoutine(nullptr, presenter->ShowWithPattern(Failing(), pattern));
  ASSERT_TRUE(Finish(handle));
  EXPECT_TRUE(capture.Contains("Loading workload failed: "));
  EXPECT_TRUE(capture.Contains("scene missing"));
  EXPECT_EQ(closeCount, 1);
  EXPECT_EQ(view->State(), Corvane::PanelManager::PanelState::CLOSED);
  EXPECT_EQ(blocker->BlockCount(), 0);
}

platform::Routine HidesTheScreen(LoadingOverlay& view, bool& finished) {
  view.GetGameObject().SetActive(false);
  co_await platform::WaitForSecondsRealtime{1};
  finished = true;
}

TEST_F(LoadingScreenTest, HidingTheViewDoesNotStopTheWorkload) {
  LoadingPattern pattern{.BeforeProgressDelay = 0, .ProgressGroupFadeDuration = 0, .CompleteDuration = 0, .Steps = {}};
  bool finished = false;
  auto handle = platform::StartRoutine(nullptr, presenter->ShowWithPattern(HidesTheScreen(*view, finished), pattern));
  ASSERT_TRUE(Finish(handle));
  EXPECT_TRUE(finished);
  EXPECT_EQ(view->State(), Corvane::PanelManager::PanelState::CLOSED);
}

platform::Routine Counts(int& runs) {
  ++runs;
  co_return;
}

// Killing the fade-out without completing it (a later fade, a kill of all tweens) must not leave
// the loading routine waiting for ever.
TEST_F(LoadingScreenTest, AFadeOutKilledHalfwayStillEndsTheRoutine) {
  platform::LogCapture capture(/*muteConsole=*/true);
  LoadingPattern pattern{.BeforeProgressDelay = 0, .ProgressGroupFadeDuration = 0, .CompleteDuration = 0, .Steps = {}};
  bool barFull = false;
  auto full = view->ProgressCompleted.Subscribe([&](auto) { barFull = true; });
  int runs = 0;
  auto handle = platform::StartRoutine(nullptr, presenter->ShowWithPattern(Counts(runs), pattern));
  for (int i = 0; i < 600 && !barFull; ++i) Frame();
  ASSERT_TRUE(barFull);
  for (int i = 0; i < 10; ++i) Frame();  // well into the fade-out
  ASSERT_TRUE(handle.IsRunning());
  platform::tween::TweenManager::Current().KillAll(false);
  ASSERT_TRUE(Finish(handle, 5));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "fade-out ended without completing"));
}

TEST_F(LoadingScreenTest, FlowUsesTheShippedPatternsAndTheOverlayIsReused) {
  auto& flow = scope->Resolve<ILoadingFlow>();
  auto& catalog = scope->Resolve<Runtime::Abstractions::ILoadingPatternCatalog>();
  ASSERT_FALSE(catalog.Startup().Steps.empty());
  ASSERT_FALSE(catalog.Transition().Steps.empty());
  EXPECT_FLOAT_EQ(catalog.Startup().Steps.back().Target, 0.9f);

  int runs = 0;
  auto startup = platform::StartRoutine(nullptr, flow.Startup(Counts(runs)));
  ASSERT_TRUE(Finish(startup));
  auto transition = platform::StartRoutine(nullptr, flow.Transition(Counts(runs)));
  ASSERT_TRUE(Finish(transition));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(closeCount, 2);
  EXPECT_EQ(&presenter->Overlay().Panel(), view);
  EXPECT_EQ(engine.FindObjectsOfType<LoadingOverlay>(true).size(), 1u);
}

TEST_F(LoadingScreenTest, CloseWithAnimationFadesOutOverBothDurationsAndClosesOnce) {
  auto& overlay = presenter->Overlay();
  overlay.OpenWithAnimation();
  overlay.Open();
  double begin = Now();
  RunUntil(begin + 2.1);
  ASSERT_FLOAT_EQ(view->_contentGroup->alpha, 1.0f);
  int fadedOut = 0;
  auto subscription = view->FadeOutComplete.Subscribe([&](auto) { ++fadedOut; });
  overlay.CloseWithAnimation();
  begin = Now();
  RunUntil(begin + 1.9);
  EXPECT_EQ(closeCount, 0);
  EXPECT_TRUE(overlay.IsOpen());
  RunUntil(begin + 2.1);
  EXPECT_EQ(closeCount, 1);
  EXPECT_EQ(fadedOut, 1);
  EXPECT_FALSE(overlay.IsOpen());
  EXPECT_FLOAT_EQ(view->_contentGroup->alpha, 0.0f);
}

}  // namespace
}  // namespace Kordel::Script::Services::Modules::Loading
