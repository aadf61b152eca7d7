// The shipped garden scene, configuration and module list, over the analytics hub and an ads
// manager: what the glue reports of a first visit and of a sale.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/panels/on_click_particle.h"
#include "foundation/panels/panel_manager.h"
#include "garden/analytics/testing/garden_hub_fixture.h"
#include "garden/framework/garden_manager.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/player/garden_player_controller.h"
#include "garden/user/garden_user_controller.h"
#include "garden/player/testing/garden_player_fixture.h"
#include "platform/content/content.h"
#include "platform/content/scene_loader.h"
#include "platform/di/scene_scope.h"
#include "platform/engine/time.h"

namespace Torvel::MiniGame::Garden {
namespace {

using Show = Kordel::Script::Analytics::testing::FakePresenter::Show;

// Unlike StartGarden, which builds a scope from a chosen module list, Enter loads the real scene
// and lets its own GardenScope start. Tests call Enter first, since Get resolves from the scope
// that it stores.
class GardenShippedSceneTest : public Testing::GardenHubTest {
 protected:
  GardenShippedSceneTest() {
    Testing::RegisterPlayerTypes();
    platform::Content::ResetRoot();
  }
  // The hook captures this fixture, so it must be cleared before the fixture dies, or the next
  // scene load would call into a destroyed object.
  ~GardenShippedSceneTest() override { platform::SetSceneActivationHook({}); }

  // Loads the garden scene under a run scope and waits for its start-up.
  void Enter() {
    shared = platform::di::LifetimeScope::CreateRoot("Shared", [this](platform::di::ContainerBuilder& b) {
      b.RegisterInstance(ads).As<Kordel::Script::Advertisement::IAdvertisementManager>();
      b.RegisterInstance(panels).As<Corvane::PanelManager::IPanelManager>();
      b.RegisterInstance(particles).AsSelf();
      player.Register(b);
    });
    // The item icons' studio scene is loaded (and built) beside the garden for a moment.
    platform::SetSceneActivationHook([this](platform::Scene& scene) {
      // Every activated scene gets a scope, but just the garden's is kept; otherwise the icon
      // scene's scope could replace it and Get would resolve from the wrong one.
      auto built = platform::di::BuildSceneScope(scene, shared);
      if (scene.Name() == "Garden") sceneScope = built;
    });
    platform::LoadScene("Garden", platform::LoadSceneMode::Additive);
    // The scope component is searched for after each frame because it exists only once the scene
    // has loaded. The limit of 300 frames turns a start that hangs into a failure of the assertion
    // below.
    for (int i = 0; i < 300 && !(scope && scope->IsInitialized()); ++i) {
      engine->AdvanceFrames(1);
      scope = engine->FindFirstObjectOfType<GardenScope>();
    }
    ASSERT_TRUE(scope && scope->IsInitialized()) << (scope ? scope->Failure().value_or("") : "no scope");
  }
  template <typename T>
  T& Get() {
    return sceneScope->Resolve<T>();
  }
  std::string ItemGuid(const std::string& id) {
    // The inventory and the sale report identify an item by its asset's GUID, not by the
    // configuration name used in the tests.
    return platform::Resources::Load<GardenItemInfo>("Configs/Items/" + id)->Guid();
  }
  // Keeps just the events that have an "action" parameter, each as building id and action number:
  // unlocking bed-1 gives "bed-1 2" and buying it "bed-1 1".
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& copy : custom->copies)
      if (const auto* action = copy->Find("action"))
        out.push_back(copy->Find("building_id")->AsText() + " " + std::to_string(action->AsEnum().Value));
    return out;
  }

  std::shared_ptr<Corvane::PanelManager::PanelManager> panels = std::make_shared<Corvane::PanelManager::PanelManager>();
  std::shared_ptr<GardenManager::TapParticles> particles = std::make_shared<GardenManager::TapParticles>();
  Testing::GardenPlayerServices player;
  std::shared_ptr<platform::di::LifetimeScope> sceneScope;
};

TEST_F(GardenShippedSceneTest, TheFirstVisitUnlocksTheFirstTwoStepsAndBuysTheFirstBedInTheCoreScene) {
  std::vector<std::string> context;
  custom->onEvent = [&](std::string_view, const auto&) {
    context.push_back(hub->GameType.value_or("-") + "/" + std::string(hub->CurrentMapName()));
  };
  Enter();
  // Six unlocks (2) come first and then one purchase (1). The order is part of the expectation.
  EXPECT_EQ(Actions(), (std::vector<std::string>{"shop-carrot 2", "well 2", "bed-1 2", "shop-tomato 2", "board-1 2",
                                                 "bed-2 2", "bed-1 1"}));
  EXPECT_EQ(custom->Named("garden_building_quest_started").size(), 1u);
  // Without this check an empty list would pass the loop below unnoticed.
  ASSERT_FALSE(context.empty());
  for (const auto& seen : context) EXPECT_EQ(seen, "Core/Garden");
}

TEST_F(GardenShippedSceneTest, ASaleReportsTheSaleAndThenAsksForTheSellInterstitial) {
  Enter();
  auto& inventory = Get<GardenInventoryController>();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(inventory.TryAddItem(ItemGuid("plant-carrot")));
  // A start value that differs from the expected 0, so the test also fails if the sale event never
  // arrives.
  std::size_t showsAtSale = 99;
  custom->onEvent = [&](std::string_view name, const auto&) {
    // Counts the interstitials shown when the sale is reported; 0 here and one at the end prove
    // that the report comes before the ad.
    if (name == "garden_building_sell_plant") showsAtSale = ads.interstitial.shows.size();
  };
  ClearEvents();
  // Anything shown during the start would spoil both counts.
  ads.interstitial.shows.clear();
  platform::GameObject* zone = engine->Find("SellZone");
  ASSERT_NE(zone, nullptr);
  // Standing in the zone is what sets off the sale; the test calls no selling method.
  Get<GardenPlayerController>().PlayerTransform()->SetPosition(zone->GetTransform().Position());
  // The sale's timer counts 10 ms a frame: its two seconds take longer at 60 frames a second.
  engine->AdvanceSeconds(4.0);
  // Must be fatal: the search loop below has no bound and relies on this event being there.
  ASSERT_EQ(custom->Named("garden_building_sell_plant").size(), 1u);
  std::size_t at = 0;
  while (custom->events[at].name != "garden_building_sell_plant") ++at;
  // The same index serves both lists: events gives the name, copies the parameters that can be
  // looked up by key.
  const auto& sale = *custom->copies[at];
  EXPECT_EQ(sale.Find("coins")->AsInt(), 24);
  // Three carrots bring 24 coins, but their shared id is listed once, not three times.
  EXPECT_EQ(sale.Find("items_ids")->AsText(), ItemGuid("plant-carrot"));
  EXPECT_EQ(showsAtSale, 0u);
  EXPECT_EQ(ads.interstitial.shows, (std::vector<Show>{{"Garden__Interact_Sell", false}}));
  EXPECT_EQ(inventory.Items().Sells.Count(), 0);
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
