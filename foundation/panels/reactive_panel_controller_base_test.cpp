#include "foundation/panels/reactive_panel_controller_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/panels/panel_manager_installer.h"
#include "foundation/panels/progress_reveal_panel_base.h"
#include "foundation/panels/testing/panel_test_types.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/reactive/subject.h"
#include "platform/ui/canvas.h"

namespace Kordel::Script::UI::Controller::Base {
namespace {

using Corvane::PanelManager::IPanelManager;
using Corvane::PanelManager::PanelAttribute;
using Corvane::PanelManager::PanelType;

class ReactiveTestView : public View::Base::ReactivePanelBase {};

class RevealTestView : public View::Base::ProgressRevealPanelBase {};
class ExtendedRevealTestView : public View::Base::ProgressRevealPanelBase {
 protected:
  bool UseExtendedHold() const override { return true; }
};

// What the screens' open-time subscriptions listen to.
platform::reactive::Subject<int>& Source() {
  static platform::reactive::Subject<int> source;
  return source;
}

template <int N, bool Blocking>
class ReactiveProbe : public ReactivePanelControllerBase<ReactiveTestView> {
 public:
  static constexpr PanelAttribute PanelDeclaration{
      .PanelType = PanelType::Overlay, .AssetId = Blocking ? "Overlay/BlockingPanel" : "Overlay/PlainPanel"};
  using ReactivePanelControllerBase::ReactivePanelControllerBase;
  int received = 0;
  int opens = 0;

 protected:
  void OnOpenPanel() override {
    ++opens;
    ReactivePanelControllerBase::OnOpenPanel();
    _compositeDisposable.Add(Source().Subscribe([this](int) { ++received; }));
  }
};
using BlockingA = ReactiveProbe<1, true>;
using BlockingB = ReactiveProbe<2, true>;
using Plain = ReactiveProbe<3, false>;

template <typename TView>
class RevealProbe : public ReactivePanelControllerBase<TView> {
 public:
  static constexpr PanelAttribute PanelDeclaration{
      .PanelType = PanelType::Overlay,
      .AssetId = std::is_same_v<TView, RevealTestView> ? "Overlay/RevealPanel" : "Overlay/ExtendedRevealPanel"};
  using ReactivePanelControllerBase<TView>::ReactivePanelControllerBase;
};

// The analytics hub as the screens reach it, through its instance.
class FakeAnalytics : public Analytics::IAnalyticsHub {
 public:
  FakeAnalytics() { SetInstance(this); }
  ~FakeAnalytics() override { SetInstance(nullptr); }
  void SendPanelShowEvent(const std::string& panelName) override { shown.push_back(panelName); }
  void SetCurrentView(const std::string& viewName) override { currentView = viewName; }
  const std::string& CurrentView() const override { return currentView; }
  void Initialize(platform::DateTime) override {}
  void SendAppLoadingEvent(const std::string&, double, float) override {}
  bool IsFirstLaunch() const override { return false; }
  void TrackStartGame() override {}
  void SendCurrencyChangedEvent(const std::string&, const std::string&, int, const std::string&, const std::string&,
                                const std::string&) override {}
  void SendSetEmotionEvent(const std::string&) override {}
  void SendOpenEmotionEvent(const std::string&, const std::string&) override {}
  void SendAddTicketEvent(const std::string&, int) override {}
  void SendCollectedMapItemEvent(const std::string&, Data::ProgressCollectableItemType, const std::string&) override {}
  std::vector<std::string> shown;
  std::string currentView;
};

class FakePlayer : public Services::IInputLockable {
 public:
  void LockInput(bool locked) override { this->locked = locked; }
  bool locked = false;
};

void RegisterReactiveTestTypes() {
  static const bool once = [] {
    Corvane::PanelManager::testing::RegisterPanelTestTypes();
    platform::TypeRegistry::Component<ReactiveTestView>("Test.Panels.ReactiveTestView")
        .Base<View::Base::ReactivePanelBase>();
    platform::TypeRegistry::Component<RevealTestView>("Test.Panels.RevealTestView")
        .Base<View::Base::ProgressRevealPanelBase>();
    platform::TypeRegistry::Component<ExtendedRevealTestView>("Test.Panels.ExtendedRevealTestView")
        .Base<View::Base::ProgressRevealPanelBase>();
    return true;
  }();
  (void)once;
}

std::string ReactiveTemplate(bool blocking, bool sendAnalytics) {
  return std::string(R"({"objects": [{"name": "Panel", "transform": {"type": "Platform.UI.RectTransform"},
      "components": [{"type": "Test.Panels.ReactiveTestView", "fields": {"ShouldBlockInput": )") +
         (blocking ? "true" : "false") + R"(, "_sendAnalytics": )" + (sendAnalytics ? "true" : "false") +
         R"(, "_analyticsPanelName": "pause"}}]}]})";
}

std::string RevealTemplate(const char* type) {
  return std::string(R"({"objects": [{"name": "Reveal", "transform": {"type": "Platform.UI.RectTransform"},
      "components": [{"type": "Platform.UI.CanvasGroup", "id": 2},
                     {"type": ")") +
         type + R"(", "fields": {"_canvasGroup": {"ref": 2}}}]}]})";
}

// Screens made through the game's installer, so the controllers receive the input blocker.
class ReactivePanelTest : public ::testing::Test {
 protected:
  ReactivePanelTest() {
    RegisterReactiveTestTypes();
    content.Write("Overlay/BlockingPanel", ReactiveTemplate(true, true));
    content.Write("Overlay/PlainPanel", ReactiveTemplate(false, false));
    content.Write("Overlay/RevealPanel", RevealTemplate("Test.Panels.RevealTestView"));
    content.Write("Overlay/ExtendedRevealPanel", RevealTemplate("Test.Panels.ExtendedRevealTestView"));
    blocker->Initialize(&player);
    auto& installer = platform::GameObject::Create("Installers")
                          .AddComponent<KV::SomeProject::Installers::PanelManagerInstaller>();
    scope = platform::di::LifetimeScope::CreateRoot("Project", [&](platform::di::ContainerBuilder& builder) {
      builder.RegisterInstance(blocker).As<Services::IInputBlockerService>();
      installer.InstallBindings(builder);
    });
    panels = &scope->Resolve<IPanelManager>();
  }
  ~ReactivePanelTest() override {
    platform::Time::SetTimeScale(1);
  }

  void Frames(double seconds) { engine.AdvanceSeconds(seconds); }

  platform::testing::TempContent content;
  FakeAnalytics analytics;
  FakePlayer player;
  std::shared_ptr<Services::InputBlockerService> blocker = std::make_shared<Services::InputBlockerService>();
  platform::Engine engine;
  std::shared_ptr<platform::di::LifetimeScope> scope;
  IPanelManager* panels = nullptr;
};

struct BlockCase {
  const char* label;
  // 1 and 2 blocking screens, 3 a plain one; +n opens, -n closes, 10 + n releases.
  std::vector<int> steps;
  std::vector<int> blocksAfterEach;
};

TEST_F(ReactivePanelTest, InputIsBlockedExactlyWhileABlockingScreenIsOpen) {
  const std::vector<BlockCase> cases = {
      {"opened twice holds one block", {1, 1, -1}, {1, 1, 0}},
      {"closing a closed screen changes nothing", {-1, -1}, {0, 0}},
      {"locked until both blocking screens close", {1, 2, -1, -2}, {1, 2, 1, 0}},
      {"a plain screen holds none", {3, 1, -3, -1}, {0, 1, 1, 0}},
      {"a released open screen gives its block back", {1, 11, 1, -1}, {1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto screen = [&](int n) -> std::shared_ptr<Corvane::PanelManager::IPanelController> {
      if (n == 1) return panels->LoadPanel<BlockingA>();
      if (n == 2) return panels->LoadPanel<BlockingB>();
      return panels->LoadPanel<Plain>();
    };
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      int step = c.steps[i];
      if (step > 10) {
        screen(step - 10)->Release();
      } else if (step > 0) {
        screen(step)->Open();
      } else {
        screen(-step)->Close();
      }
      EXPECT_EQ(blocker->BlockCount(), c.blocksAfterEach[i]) << "after step " << i;
      EXPECT_EQ(player.locked, c.blocksAfterEach[i] > 0) << "after step " << i;
    }
  }
}

TEST_F(ReactivePanelTest, OpenReportsTheViewAndSetsTheScreenModeAndCloseEndsItsSubscriptions) {
  auto& scaler = *panels->GetPanelDispatcher().Scaler();
  scaler.screenMatchMode = platform::ui::ScreenMatchMode::Shrink;
  auto blocking = panels->LoadPanel<BlockingA>();
  auto plain = panels->LoadPanel<Plain>();

  blocking->Open();
  plain->Open();
  EXPECT_EQ(analytics.currentView, "ReactiveTestView");
  EXPECT_EQ(analytics.shown, std::vector<std::string>{"pause"});
  EXPECT_EQ(scaler.screenMatchMode, platform::ui::ScreenMatchMode::Expand);
  EXPECT_TRUE(blocking->IsOpened());

  Source().OnNext(1);
  EXPECT_EQ(blocking->received, 1);
  blocking->Close();
  EXPECT_FALSE(blocking->IsOpened());
  Source().OnNext(2);
  EXPECT_EQ(blocking->received, 1);
  EXPECT_EQ(plain->received, 2);

  blocking->Open();
  Source().OnNext(3);
  EXPECT_EQ(blocking->received, 2);
  EXPECT_EQ(blocking->opens, 2);
  EXPECT_EQ(analytics.shown, (std::vector<std::string>{"pause", "pause"}));
  plain->Close();
  blocking->Close();
}

TEST_F(ReactivePanelTest, ReleasingAnOpenScreenEndsItsSubscriptionsAndCommands) {
  auto blocking = panels->LoadPanel<BlockingA>();
  blocking->Open();
  ASSERT_EQ(blocker->BlockCount(), 1);
  blocking->Release();
  EXPECT_EQ(blocker->BlockCount(), 0);
  EXPECT_FALSE(blocking->IsOpened());
  Source().OnNext(1);
  EXPECT_EQ(blocking->received, 0);
  EXPECT_FALSE(panels->IsLoaded(typeid(BlockingA)));
}

struct RevealCase {
  const char* label;
  bool extended;
  double hold;
};

TEST_F(ReactivePanelTest, RevealFadesOnUnscaledTimeAndHoldsOnGameTime) {
  const std::vector<RevealCase> cases = {{"normal hold", false, 3.0}, {"extended hold", true, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::shared_ptr<Corvane::PanelManager::IPanelController> controller;
    View::Base::ProgressRevealPanelBase* view = nullptr;
    if (c.extended) {
      auto typed = panels->LoadPanel<RevealProbe<ExtendedRevealTestView>>();
      view = &typed->Panel();
      controller = typed;
    } else {
      auto typed = panels->LoadPanel<RevealProbe<RevealTestView>>();
      view = &typed->Panel();
      controller = typed;
    }
    auto& group = *view->_canvasGroup;
    controller->Open();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Frames(1.0);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f) << "not revealed: stays transparent";

    int completed = 0;
    auto subscription = view->RevealCompleted().Subscribe([&](auto) { ++completed; });
    view->PlayReveal();
    Frames(0.3);
    EXPECT_NEAR(group.alpha, 0.5f, 0.05f);
    Frames(0.35);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    Frames(c.hold - 0.1);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "holding";
    Frames(0.45);
    EXPECT_LT(group.alpha, 1.0f) << "fading out";
    EXPECT_EQ(completed, 0);
    Frames(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_EQ(completed, 1);
    subscription.Dispose();
    controller->Close();
  }
}

TEST_F(ReactivePanelTest, PausedGameTimeStopsTheHoldButNotTheFade) {
  auto controller = panels->LoadPanel<RevealProbe<RevealTestView>>();
  controller->Open();
  auto& group = *controller->Panel()._canvasGroup;
  int completed = 0;
  auto subscription = controller->Panel().RevealCompleted().Subscribe([&](auto) { ++completed; });
  platform::Time::SetTimeScale(0);
  controller->Panel().PlayReveal();
  Frames(0.7);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
  EXPECT_EQ(completed, 0);
  platform::Time::SetTimeScale(1);
  Frames(3.7);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(ReactivePanelTest, RevealRestartsFromTheFadeIn) {
  auto controller = panels->LoadPanel<RevealProbe<RevealTestView>>();
  controller->Open();
  auto& view = controller->Panel();
  int completed = 0;
  auto subscription = view.RevealCompleted().Subscribe([&](auto) { ++completed; });
  view.PlayReveal();
  Frames(2.0);
  view.PlayReveal();
  Frames(3.0);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(view._canvasGroup->alpha, 1.0f);
  Frames(1.5);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Kordel::Script::UI::Controller::Base
