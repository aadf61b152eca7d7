#include "foundation/panels/panel_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/panels/screen_slot.h"
#include "foundation/panels/testing/panel_test_types.h"
#include "platform/content/testing/content_test_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace Corvane::PanelManager {
namespace {

using testing::Journal;
using testing::ProbeController;

using OverlayA = ProbeController<1>;
using OverlayB = ProbeController<2>;
using OverlayTop = ProbeController<3, PanelType::Overlay, 100>;
using OverlayUnder = ProbeController<4, PanelType::Overlay, -1>;
using WindowA = ProbeController<5, PanelType::Window>;
using WindowTop = ProbeController<6, PanelType::Window, 1000>;
using CachedOnly = ProbeController<7, PanelType::Cached>;
using Lookalike1 = ProbeController<8>;
using Lookalike2 = ProbeController<9>;

class MissingTemplate : public PanelControllerBase<testing::JournalView> {
 public:
  static constexpr PanelAttribute PanelDeclaration{.PanelType = PanelType::Window, .AssetId = "Window/Missing"};
  using PanelControllerBase::PanelControllerBase;
};

class NeverDeclared : public PanelControllerBase<testing::JournalView> {
 public:
  using PanelControllerBase::PanelControllerBase;
};

// A screen interface as a lower layer declares it, and a controller that implements it.
class IGreeting {
 public:
  virtual ~IGreeting() = default;
  virtual std::string Text() const = 0;
};
class GreetingController : public ProbeController<10>, public IGreeting {
 public:
  using ProbeController::ProbeController;
  std::string Text() const override { return "hi"; }
};
enum class GreetingKind { Short, Long };

class PanelManagerTest : public ::testing::Test {
 protected:
  PanelManagerTest() {
    testing::RegisterPanelTestTypes();
    content.Write("Overlay/TestPanel", testing::kJournalViewTemplate);
    content.Write("Window/TestPanel", testing::kJournalViewTemplate);
    Journal().clear();
  }
  ~PanelManagerTest() override { Journal().clear(); }

  std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

  // The view objects under a container, in sibling order.
  static std::vector<platform::GameObject*> ChildrenOf(platform::Transform& container) {
    std::vector<platform::GameObject*> out;
    for (int i = 0; i < container.ChildCount(); ++i) out.push_back(&container.GetChild(i).GetGameObject());
    return out;
  }

  platform::testing::TempContent content;
  platform::Engine engine;
  PanelManager manager;
};

TEST_F(PanelManagerTest, LoadMakesOnePairParkedClosedInTheCache) {
  auto first = manager.LoadPanel<OverlayA>();
  auto second = manager.LoadPanel<OverlayA>();
  EXPECT_EQ(first, second);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"view.Constructor", "c1.OnLoad"}));

  IPanel& view = first->GetPanel();
  EXPECT_EQ(view.State(), PanelState::CLOSED);
  EXPECT_FALSE(view.GetSceneObject().ActiveSelf());
  EXPECT_EQ(view.GetSceneObject().GetTransform().Parent(), &manager.GetPanelDispatcher().CachedContent());
  EXPECT_EQ(view.Meta().Order, 0);
  EXPECT_EQ(view.Meta().AssetId, "Overlay/TestPanel");
  EXPECT_EQ(engine.FindObjectsOfType<testing::JournalView>(true).size(), 1u);
}

TEST_F(PanelManagerTest, OpenCloseAndReopenRunEachHookOnceAndIgnoreRepeats) {
  auto controller = manager.LoadPanel<OverlayA>();
  TakeJournal();
  IPanel& view = controller->GetPanel();
  PanelDispatcher& dispatcher = manager.GetPanelDispatcher();

  controller->Open();
  controller->Open();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c1.OnOpen", "view.OnOpen"}));
  EXPECT_EQ(view.State(), PanelState::OPENED);
  EXPECT_TRUE(view.GetSceneObject().ActiveSelf());
  EXPECT_EQ(view.GetSceneObject().GetTransform().Parent(), &dispatcher.OverlayContent());
  EXPECT_EQ(dispatcher.PanelsIn(PanelType::Overlay), std::vector<IPanel*>{&view});
  EXPECT_TRUE(dispatcher.PanelsIn(PanelType::Cached).empty());

  controller->Close();
  controller->Close();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c1.OnClose", "view.OnClose"}));
  EXPECT_EQ(view.State(), PanelState::CLOSED);
  EXPECT_EQ(view.GetSceneObject().GetTransform().Parent(), &dispatcher.CachedContent());
  EXPECT_TRUE(dispatcher.PanelsIn(PanelType::Overlay).empty());
  EXPECT_EQ(dispatcher.PanelsIn(PanelType::Cached), std::vector<IPanel*>{&view});

  controller->Open();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"c1.OnOpen", "view.OnOpen"}));
  EXPECT_EQ(&controller->GetPanel(), &view);
  EXPECT_EQ(engine.FindObjectsOfType<testing::JournalView>(true).size(), 1u);
}

struct OrderCase {
  const char* label;
  // Positive: open that controller (1 A, 2 B, 3 order 100, 4 order -1); negative: close it.
  std::vector<int> steps;
  std::vector<int> bottomToTop;
};

TEST_F(PanelManagerTest, OverlaysDrawByOrderThenByOpeningTime) {
  const std::vector<OrderCase> cases = {
      {"equal orders: the later opened on top", {1, 2}, {1, 2}},
      {"order 100 above both whatever the opening order", {3, 1, 2}, {1, 2, 3}},
      {"order -1 below order 0", {1, 4}, {4, 1}},
      {"a reopened view goes on top of its peers", {1, 2, -1, 1}, {2, 1}},
      {"a close leaves the others in order", {4, 1, 3, -1}, {4, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::shared_ptr<IPanelController>> controllers = {
        manager.LoadPanel<OverlayA>(), manager.LoadPanel<OverlayB>(), manager.LoadPanel<OverlayTop>(),
        manager.LoadPanel<OverlayUnder>()};
    for (int step : c.steps) {
      auto& controller = controllers[static_cast<std::size_t>(std::abs(step) - 1)];
      step > 0 ? controller->Open() : controller->Close();
    }
    std::vector<platform::GameObject*> expected;
    for (int n : c.bottomToTop) expected.push_back(&controllers[static_cast<std::size_t>(n - 1)]->GetPanel().GetSceneObject());
    EXPECT_EQ(ChildrenOf(manager.GetPanelDispatcher().OverlayContent()), expected);
    std::vector<IPanel*> listed;
    for (auto* go : expected) listed.push_back(go->GetComponent<IPanel>());
    EXPECT_EQ(manager.GetPanelDispatcher().PanelsIn(PanelType::Overlay), listed);
    for (auto& controller : controllers) controller->Close();
  }
}

TEST_F(PanelManagerTest, EveryOverlayDrawsOverEveryWindow) {
  auto overlay = manager.LoadPanel<OverlayUnder>();
  auto window = manager.LoadPanel<WindowTop>();
  overlay->Open();
  window->Open();
  engine.Tick(1.0 / 60.0);
  std::vector<platform::GameObject*> drawn;
  for (const auto& item : platform::ui::UISystem::Get().DrawList()) drawn.push_back(&item.graphic->GetGameObject());
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0], &window->GetPanel().GetSceneObject());
  EXPECT_EQ(drawn[1], &overlay->GetPanel().GetSceneObject());
}

TEST_F(PanelManagerTest, CachedLayerOpenFailsBeforeAnyHook) {
  auto controller = manager.LoadPanel<CachedOnly>();
  TakeJournal();
  EXPECT_THROW(controller->Open(), std::out_of_range);
  EXPECT_TRUE(TakeJournal().empty());
  EXPECT_EQ(controller->GetPanel().State(), PanelState::CLOSED);
  EXPECT_EQ(manager.GetPanelDispatcher().PanelsIn(PanelType::Cached), std::vector<IPanel*>{&controller->GetPanel()});
}

TEST_F(PanelManagerTest, ReleaseOfAnOpenPairSkipsCloseHooksAndTheNextLoadBuildsAnew) {
  auto controller = manager.LoadPanel<OverlayA>();
  controller->Open();
  TakeJournal();
  platform::Ref<platform::GameObject> object(&controller->GetPanel().GetSceneObject());

  controller->Release();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"view.Dispose", "c1.OnUnload"}));
  EXPECT_FALSE(object);
  EXPECT_FALSE(manager.IsLoaded(typeid(OverlayA)));
  EXPECT_TRUE(manager.GetPanelDispatcher().PanelsIn(PanelType::Overlay).empty());

  auto fresh = manager.LoadPanel<OverlayA>();
  EXPECT_NE(fresh, controller);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"view.Constructor", "c1.OnLoad"}));
  fresh->Open();
  EXPECT_EQ(manager.GetPanelDispatcher().PanelsIn(PanelType::Overlay), std::vector<IPanel*>{&fresh->GetPanel()});
}

TEST_F(PanelManagerTest, TypesWhoseNameHashesCollideKeepTheirOwnControllers) {
  // "Aa" and "BB" give the same 31-based hash, so these full names share a 16-bit key.
  platform::TypeNames::Register<Lookalike1>("Test.Panels.Aa");
  platform::TypeNames::Register<Lookalike2>("Test.Panels.BB");
  auto first = manager.LoadPanel<Lookalike1>();
  auto second = manager.LoadPanel<Lookalike2>();
  EXPECT_NE(static_cast<IPanelController*>(first.get()), static_cast<IPanelController*>(second.get()));
  EXPECT_NE(&first->GetPanel(), &second->GetPanel());
  EXPECT_EQ(manager.LoadPanel<Lookalike2>(), second);
}

TEST_F(PanelManagerTest, OpenPanelsByTypeLoadsAndOpensInArrayOrder) {
  manager.LoadPanel<OverlayB>();
  TakeJournal();
  manager.OpenPanels({PanelTypeOf<OverlayA>(), PanelTypeOf<OverlayB>(), PanelTypeOf<WindowA>()});
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"view.Constructor", "c1.OnLoad", "c1.OnOpen", "view.OnOpen",
                                                      "c2.OnOpen", "view.OnOpen", "view.Constructor", "c5.OnLoad",
                                                      "c5.OnOpen", "view.OnOpen"}));
  manager.ClosePanels<OverlayA, WindowA>();
  EXPECT_EQ(TakeJournal(),
            (std::vector<std::string>{"c1.OnClose", "view.OnClose", "c5.OnClose", "view.OnClose"}));
}

TEST_F(PanelManagerTest, LoadFailuresNameTheCauseAndCacheNothing) {
  platform::LogCapture capture(/*muteConsole=*/true);
  std::size_t objectsBefore = engine.FindObjectsOfType<testing::JournalView>(true).size();
  try {
    manager.LoadPanel<MissingTemplate>();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not found asset in Resources for path: Window/Missing");
  }
  EXPECT_FALSE(manager.IsLoaded(typeid(MissingTemplate)));
  EXPECT_EQ(engine.FindObjectsOfType<testing::JournalView>(true).size(), objectsBefore);

  try {
    manager.LoadPanel(std::type_index(typeid(NeverDeclared)));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Not found Attribute.Panel for controller: NeverDeclared");
  }
}

TEST_F(PanelManagerTest, AScreenSlotLoadsTheNamedControllerOnlyWhenItImplementsTheScreen) {
  platform::LogCapture capture(/*muteConsole=*/true);
  RegisterPanel<GreetingController>();
  using Slot = ScreenSlot<IGreeting>;
  EXPECT_FALSE(Slot::Load(&manager, "[Test]", "greeting")) << "nothing named yet";
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "[Test] No greeting to load"));

  Slot::SetPanelType(PanelTypeOf<GreetingController>());
  EXPECT_FALSE(Slot::Load(nullptr, "[Test]", "greeting")) << "no panel manager";
  auto handle = Slot::Load(&manager, "[Test]", "greeting");
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->Text(), "hi");
  EXPECT_EQ(handle.controller, manager.LoadPanel<GreetingController>()) << "the manager's one controller";
  handle.Open();
  EXPECT_EQ(handle.controller->GetPanel().State(), PanelState::OPENED);

  Slot::SetPanelType(PanelTypeOf<OverlayA>());
  EXPECT_FALSE(Slot::Load(&manager, "[Test]", "greeting"));
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Error, "[Test] The controller loaded as greeting does not implement it"));

  Slot::SetPanelType(std::nullopt);
  EXPECT_FALSE(Slot::PanelType());
  EXPECT_TRUE(Slot::Load(&manager, "[Test]", "greeting", PanelTypeOf<GreetingController>())) << "the fallback";
}

TEST_F(PanelManagerTest, AControllerKeptPastItsViewDoesNothingOnCloseOrOpen) {
  auto kept = manager.LoadPanel<OverlayA>();
  kept->Open();
  TakeJournal();
  platform::Object::DestroyNow(&kept->GetPanel().GetSceneObject());
  kept->Close();
  kept->Open();
  EXPECT_TRUE(TakeJournal().empty()) << "no hook of a view that is gone";
}

TEST(ScreenSlotTest, KeyedSlotsNameOneTypePerKey) {
  using Slot = ScreenSlot<IGreeting, GreetingKind>;
  Slot::SetPanelType(GreetingKind::Long, PanelTypeOf<GreetingController>());
  EXPECT_EQ(Slot::PanelType(GreetingKind::Long), PanelTypeOf<GreetingController>());
  EXPECT_FALSE(Slot::PanelType(GreetingKind::Short));
  EXPECT_FALSE(ScreenSlot<IGreeting>::PanelType()) << "the unkeyed slot is apart";
  Slot::SetPanelType(GreetingKind::Long, std::nullopt);
  EXPECT_FALSE(Slot::PanelType(GreetingKind::Long));
}

TEST_F(PanelManagerTest, DefaultDispatcherIsBuiltWithItsContainersAndSurvivesSceneLoads) {
  PanelDispatcher& dispatcher = manager.GetPanelDispatcher();
  platform::GameObject& root = dispatcher.GetGameObject();
  EXPECT_EQ(root.Name(), "[PanelDispatcher]");
  EXPECT_EQ(root.GetScene(), &engine.PersistentScene());
  std::vector<std::string> names;
  for (auto* child : ChildrenOf(root.GetTransform())) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Windows [Content]", "Overlays [Content]", "Cached [Content]",
                                             "[EventSystem]"}));
  ASSERT_NE(dispatcher.Scaler(), nullptr);
  EXPECT_EQ(dispatcher.Scaler()->referenceResolution, platform::Vector2(1920, 1080));
  EXPECT_FLOAT_EQ(dispatcher.Scaler()->matchWidthOrHeight, 0.5f);
  EXPECT_EQ(dispatcher.Scaler()->uiScaleMode, platform::ui::ScaleMode::ScaleWithScreenSize);
  ASSERT_NE(dispatcher.HitTester(), nullptr);
  EXPECT_TRUE(dispatcher.HitTester()->ignoreReversedGraphics);
  EXPECT_NE(root.GetComponentsInChildren<platform::ui::EventSystem>(true).size(), 0u);
  for (auto* child : ChildrenOf(root.GetTransform())) {
    if (child->Name().find("[Content]") == std::string::npos) continue;
    auto& rect = static_cast<platform::ui::RectTransform&>(child->GetTransform());
    EXPECT_EQ(rect.AnchorMin(), platform::Vector2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), platform::Vector2(1, 1));
  }
}

}  // namespace
}  // namespace Corvane::PanelManager
