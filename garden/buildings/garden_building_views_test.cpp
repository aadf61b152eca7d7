/*
 * Runs the small building components on hand-built scene objects and checks what they leave
 * behind: colours, fill amounts, sprites, materials, active flags and a journal of trigger
 * reports. The base fixture registers the garden types, captures the log and holds the engine. The
 * trigger tests extend it with a zone, a tagged and an untagged collider and a fake clock. The
 * board animation is driven by engine frames, while the other components have their methods called
 * directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "garden/buildings/garden_building_views.h"
#include "garden/buildings/garden_trigger_box_collider.h"
#include "garden/garden_types.h"
#include "platform/codec/json.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"
#include "ui/widgets/texts.h"

namespace Torvel::MiniGame::Garden {
namespace {

class GardenBuildingViewsTest : public ::testing::Test {
 protected:
  // The body runs after the members below are constructed, so the types are registered with the
  // engine already in place.
  GardenBuildingViewsTest() { RegisterGardenTypes(); }

  // Declared before the engine and so destroyed after it: the capture is still there while the
  // engine is torn down.
  platform::LogCapture capture{true};
  platform::Engine engine;
};

TEST_F(GardenBuildingViewsTest, ThePricePlateShowsOnlyAPriceAboveZero) {
  auto& view = platform::GameObject::Create("Zone").AddComponent<GardenInteractBoxView>();
  auto& plate = platform::GameObject::Create("Plate", &view.GetTransform());
  // The view is handed the text but not the plate. The label sits under the plate, whose own
  // active flag has to follow the price.
  auto& label = platform::GameObject::Create("Price", &plate.GetTransform());
  auto& text = label.AddComponent<Kordel::Script::UI::View::Component::Texts::TextWrapper>();
  text._text = &label.AddComponent<platform::ui::Text>();
  view._priceText = &text;
  auto& outline = platform::GameObject::Create("Outline", &view.GetTransform()).AddComponent<platform::ui::Image>();
  view.Outline = &outline;

  struct Case {
    int price;
    bool shown;
    const char* text;
  };
  // The order matters: 120 comes after two hidden prices, so the plate must also come back and not
  // just disappear.
  for (const Case& c : {Case{7, true, "7"}, Case{0, false, "0"}, Case{-2, false, "-2"}, Case{120, true, "120"}}) {
    SCOPED_TRACE(c.price);
    view.SetPrice(c.price);
    EXPECT_EQ(plate.ActiveSelf(), c.shown);
    EXPECT_EQ(text.GetText(), c.text) << "the text is set either way";
  }

  view.ColorNormal = platform::Color{1, 1, 1, 1};
  view.ColorInteract = platform::Color{0, 1, 0, 1};
  view.SetInteract(true);
  EXPECT_EQ(outline.color, view.ColorInteract);
  view.SetInteract(false);
  EXPECT_EQ(outline.color, view.ColorNormal);
  view.SetVisibleOutline(false);
  EXPECT_FALSE(outline.GetGameObject().ActiveSelf());
}

TEST_F(GardenBuildingViewsTest, TheProgressBarRefusesValuesOutOfRangeWithAWarning) {
  auto& bar = platform::GameObject::Create("Bar").AddComponent<GardenProgressBar>();
  auto& fill = platform::GameObject::Create("Fill", &bar.GetTransform()).AddComponent<platform::ui::Image>();
  bar.FillImage = &fill;
  bar.SetTotal(4);
  // The total goes in first, so 1 is checked against 4 and the fill becomes 1 / 4 = 0.25.
  bar.SetCurrent(1);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);

  struct Case {
    const char* what;
    float total, current;
    const char* warning;
  };
  for (const Case& c : {Case{"a total of 0", 0, -1, "Total must be greater than zero."},
                        Case{"a negative total", -3, -1, "Total must be greater than zero."},
                        Case{"a negative current", -1, -0.5f, "Current value cannot be negative."},
                        Case{"a current past the total", -1, 5, "Current value cannot exceed total value."}}) {
    SCOPED_TRACE(c.what);
    capture.Clear();
    // A -1 in a case means that the setter is not called. That is why the negative current is
    // tried with -0.5: a -1 there would skip the call and no warning could appear.
    if (c.total != -1) bar.SetTotal(c.total);
    if (c.current != -1) bar.SetCurrent(c.current);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, c.warning));
    // A refused value must leave the state from before the loop untouched, so each case starts
    // again from 1 of 4.
    EXPECT_FLOAT_EQ(bar.Total(), 4);
    EXPECT_FLOAT_EQ(bar.Current(), 1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
  }
  bar.SetCurrent(4);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
  // A total lowered under the current value draws full.
  bar.SetTotal(2);
  // The current value was last set to 4, and 4 / 2 would give 2, but the fill must stop at 1.
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
}

TEST_F(GardenBuildingViewsTest, TheSeedBoxShowsTheIconEverywhereAndOnePreviewAtItsContainer) {
  auto& box = platform::GameObject::Create("Box").AddComponent<GardenSeedBox>();
  for (int i = 0; i < 3; ++i)
    box.ItemIcons.emplace_back(&platform::GameObject::Create("Icon", &box.GetTransform()).AddComponent<platform::ui::Image>());
  auto& container = platform::GameObject::Create("Plant", &box.GetTransform());
  // The container stands off the origin and the model is authored at (5, 5, 5). A copy that kept
  // its authored place, or was put at world zero, would therefore fail the local zero check below.
  container.GetTransform().SetPosition({3, 1, 0});
  box.PlantContainer = &container.GetTransform();
  box.SetupIcon("seed_carrot");
  for (const auto& icon : box.ItemIcons) EXPECT_EQ(icon->sprite, "seed_carrot");

  auto preview = std::make_shared<platform::Template>(
      "Models/Carrot", "Models/Carrot.json", "",
      platform::Json::parse(R"({"objects": [{"name": "Carrot", "position": [5, 5, 5]}]})"));
  box.SetupPreview(platform::AssetRef<platform::Template>(preview));
  ASSERT_EQ(container.GetTransform().ChildCount(), 1);
  platform::Transform& copy = container.GetTransform().GetChild(0);
  EXPECT_EQ(copy.GetGameObject().Name(), "Carrot(Clone)");
  EXPECT_EQ(copy.LocalPosition(), (platform::Vector3{0, 0, 0}));
}

TEST_F(GardenBuildingViewsTest, TheBoardSphereSwitchesMaterialEveryTwoChangeSpeeds) {
  auto& board = platform::GameObject::Create("Board");
  auto& sphere = platform::GameObject::Create("Sphere", &board.GetTransform()).AddComponent<platform::render::MeshRenderer>();
  // Two materials with the same contents: the checks compare pointers, so only the identity tells
  // which one is applied.
  auto on = std::make_shared<platform::render::Material>();
  auto off = std::make_shared<platform::render::Material>();
  auto& animation = board.AddComponent<GardenBoardAnimation>();
  animation._sphereRenderer = &sphere;
  animation._enableArrowMaterial = platform::AssetRef<platform::render::Material>(on);
  animation._disableArrowMaterial = platform::AssetRef<platform::render::Material>(off);
  engine.AdvanceFrames(1, 0.1);
  EXPECT_EQ(sphere.SharedMaterial(), on) << "applied at the start";
  std::vector<bool> phases;
  for (int i = 0; i < 4; ++i) {
    // A switch is due every 2 x 0.5 = 1 second, and ten frames of 0.1 make one second, so each
    // round must end on the other material.
    engine.AdvanceFrames(10, 0.1);
    phases.push_back(sphere.SharedMaterial() == on);
  }
  EXPECT_EQ(phases, (std::vector<bool>{false, true, false, true}));
}

class GardenTriggerBoxTest : public GardenBuildingViewsTest {
 protected:
  GardenTriggerBoxTest() {
    auto& object = platform::GameObject::Create("Zone");
    object.AddComponent<platform::physics::BoxCollider>();
    zone = &object.AddComponent<GardenTriggerBoxCollider>();
    auto& body = platform::GameObject::Create("PlayerBody");
    body.SetTag("Player");
    player = &body.AddComponent<platform::physics::SphereCollider>();
    other = &platform::GameObject::Create("Crate").AddComponent<platform::physics::SphereCollider>();
    // The three streams write into one journal, so the tests can check the order between them as
    // well.
    zone->OnEnter().Subscribe([this](platform::physics::Collider* c) { journal.push_back("enter " + c->GetGameObject().Name()); });
    zone->OnStay().Subscribe([this](platform::physics::Collider* c) { journal.push_back("stay " + c->GetGameObject().Name()); });
    zone->OnExit().Subscribe([this](platform::physics::Collider* c) { journal.push_back("exit " + c->GetGameObject().Name()); });
  }

  platform::ScopedFakeClock clock;
  GardenTriggerBoxCollider* zone = nullptr;
  platform::physics::Collider* player = nullptr;
  platform::physics::Collider* other = nullptr;
  std::vector<std::string> journal;
};

TEST_F(GardenTriggerBoxTest, TheZoneIsATriggerAndReportsOnlyTheRequiredTag) {
  // The fixture never sets this flag on the box; the zone is expected to have it without being
  // asked.
  EXPECT_TRUE(zone->Collider()->IsTrigger());
  zone->OnTriggerEnter(*other);
  zone->OnTriggerStay(*other);
  zone->OnTriggerEnter(*player);
  zone->OnTriggerStay(*player);
  zone->OnTriggerExit(*player);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter PlayerBody", "stay PlayerBody", "exit PlayerBody"}));
  journal.clear();
  // Cleared on a live zone, so the tag has to be read at each report and not just once at the
  // start.
  zone->requiredTag.clear();
  zone->OnTriggerStay(*other);
  EXPECT_EQ(journal, std::vector<std::string>{"stay Crate"}) << "no tag: any collider";
}

TEST_F(GardenTriggerBoxTest, AnEnterSoonerThanTheDelayIsIgnoredButStaysAndExitsAreNot) {
  zone->delayToEnterSeconds = 2;
  zone->OnTriggerEnter(*player);
  zone->OnTriggerExit(*player);
  clock->AdvanceSeconds(1);
  zone->OnTriggerEnter(*player);
  zone->OnTriggerStay(*player);
  zone->OnTriggerExit(*player);
  // The clock now stands at 2.5 s. The enter at 1 s was inside the 2 s delay and dropped; this one
  // passes because the wait counts from the accepted enter at 0. Had the dropped enter restarted
  // it, only 1.5 s would have gone by.
  clock->AdvanceSeconds(1.5);
  zone->OnTriggerEnter(*player);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter PlayerBody", "exit PlayerBody", "stay PlayerBody",
                                               "exit PlayerBody", "enter PlayerBody"}));
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
