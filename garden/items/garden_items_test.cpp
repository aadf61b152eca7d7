/*
 * Exercises the item stacks through the inventory facade, then the inventory panel and the icon
 * renderer, with an in-memory record list and a fake scene loader in place of real storage and
 * scenes. The fixture joins the parts by hand: the facade points at the items controller, which
 * writes to the memory list. Tests of stacks load the catalogue first, since an id without an info
 * cannot be added. Routines move on only as the test advances the engine's frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/panels/panel_manager.h"
#include "garden/garden_types.h"
#include "garden/items/garden_inventory_controller.h"
#include "garden/items/garden_inventory_panel.h"
#include "garden/items/garden_item_rendering.h"
#include "garden/items/garden_items_controller.h"
#include "platform/core/log.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Torvel::MiniGame::Garden {
namespace {

// The save record's item list in memory, counting saves.
class MemoryItems final : public IGardenItemsDataController {
 public:
  std::vector<std::shared_ptr<GardenItemData>>& ItemsData() override { return items; }
  void AddItemData(std::shared_ptr<GardenItemData> data) override {
    items.push_back(std::move(data));
    ++saves;
  }
  void RemoveItemData(const std::string& id) override {
    // The flag lives in the predicate's own state, so after the first match further records with
    // the same id are kept.
    std::erase_if(items, [&, removed = false](const auto& item) mutable {
      if (removed || item->Id != id) return false;
      return removed = true;
    });
    ++saves;
  }
  void Save() override { ++saves; }
  std::vector<std::shared_ptr<GardenItemData>> items;
  // Creating one stack counts twice: once in AddItemData and once in Save, when the new
  // subscription replays the count. Tests therefore compare with an earlier reading instead of a
  // fixed total.
  int saves = 0;
};

std::shared_ptr<const GardenItemInfo> Info(const std::string& id, GardenItemType type) {
  auto info = std::make_shared<GardenItemInfo>();
  info->SetIdentity(id, "Configs/Items/" + id, id);
  info->Type = type;
  // The text is derived from the id so that the panel test can tell which item a view shows.
  info->Icon = "icon-" + id;
  return info;
}

std::vector<std::shared_ptr<const GardenItemInfo>> Catalogue() {
  std::vector<std::shared_ptr<const GardenItemInfo>> infos;
  // Seven of each kind is one more than the default limit of 6, which leaves seed6 and plant6 to
  // be refused. The kinds alternate, so index 0 is seed0, index 1 is plant0 and index 3 is seed1.
  for (int i = 0; i < 7; ++i) {
    infos.push_back(Info("seed" + std::to_string(i), GardenItemType::Seed));
    infos.push_back(Info("plant" + std::to_string(i), GardenItemType::Plant));
    infos.push_back(Info("water" + std::to_string(i), GardenItemType::BucketOfWater));
  }
  return infos;
}

class GardenItemsTest : public ::testing::Test {
 protected:
  GardenItemsTest() {
    scope = platform::di::LifetimeScope::CreateRoot("Garden", [](platform::di::ContainerBuilder&) {});
    inventory = std::make_unique<GardenInventoryController>(panels, bus, *scope);
    // Set directly, since the scope is built with no registrations to supply the items.
    inventory->_items = &items;
  }
  // Adds one unit each of prefix0 up to prefix(count - 1), so Own("seed", 6) leaves seed6 as the
  // first unowned kind. A fatal assertion here leaves only this helper, not the calling test.
  void Own(const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(inventory->TryAddItem(prefix + std::to_string(i)));
  }

  platform::LogCapture capture{true};
  platform::Engine engine;
  // Declared before the items controller, which keeps a pointer to it. Members are destroyed in
  // reverse order, so the facade goes first, then the items, then this list.
  MemoryItems data;
  GardenItemsController items{GardenItemsController::Settings{}, data};
  Corvane::PanelManager::PanelManager panels;
  GardenEventBus bus;
  std::shared_ptr<platform::di::LifetimeScope> scope;
  std::unique_ptr<GardenInventoryController> inventory;
};

TEST_F(GardenItemsTest, CapacityRules) {
  struct Case {
    const char* what;
    int seeds, plants, waters;
    std::string item;
    bool fits;
  };
  // The three numbers are the kinds owned beforehand, and the item is what is then asked for. Rows
  // with a full seed or plant row next to an item of another kind show that the limits do not
  // affect each other.
  const Case cases[] = {
      {"a seventh seed kind", 6, 0, 0, "seed6", false},
      {"an owned seed with six kinds", 6, 0, 0, "seed0", true},
      {"water with six seed kinds", 6, 0, 0, "water0", true},
      {"a sixth seed kind beside water buckets", 5, 0, 3, "seed5", true},
      {"a seventh plant kind", 0, 6, 0, "plant6", false},
      {"an owned plant with six kinds", 0, 6, 0, "plant0", true},
      {"a plant with six seed kinds", 6, 0, 0, "plant0", true},
      {"a seed with six plant kinds", 0, 6, 0, "seed0", true},
      {"an id no item has", 0, 0, 0, "nothing", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data = {};
    items.Dispose();
    // Each case gets its own controller and an emptied record list; stacks left from one case
    // would otherwise count towards the next one's limit.
    GardenItemsController fresh{GardenItemsController::Settings{}, data};
    fresh.Load(Catalogue());
    inventory->_items = &fresh;
    Own("seed", c.seeds);
    Own("plant", c.plants);
    Own("water", c.waters);
    // The question comes before the attempt, which may change the stacks. Both must give the same
    // answer.
    EXPECT_EQ(inventory->CanAddItem(c.item), c.fits);
    EXPECT_EQ(inventory->TryAddItem(c.item), c.fits);
  }
  // The last local controller has already been destroyed, so the facade is pointed back at one
  // that outlives it.
  inventory->_items = &items;
}

TEST_F(GardenItemsTest, TheItemsOwnCheckPassesOverOwnedPlantsAndRefusesAnUnknownKind) {
  items.Load(Catalogue());
  Own("plant", 6);
  // Only the facade accepts an owned plant: the items' own check looks at the seed row.
  EXPECT_FALSE(items.CanAddItem(*items.Info().at("plant0")));
  EXPECT_TRUE(inventory->CanAddItem("plant0"));
  auto odd = std::make_shared<GardenItemInfo>();
  odd->SetIdentity("odd", "", "odd");
  // No case of the switch in CanAddItem takes this value, and "odd" has no seed stack that would
  // return true earlier, so the throw is reached.
  odd->Type = static_cast<GardenItemType>(7);
  EXPECT_THROW((void)items.CanAddItem(*odd), std::out_of_range);
}

TEST_F(GardenItemsTest, CountsWriteThroughAndAnEmptyStackGoesWithItsRecord) {
  items.Load(Catalogue());
  ASSERT_TRUE(inventory->TryAddItem("seed0"));
  // The second unit raises the existing stack to 2 instead of making another, hence a single
  // record below.
  ASSERT_TRUE(inventory->TryAddItem("seed0"));
  ASSERT_EQ(data.items.size(), 1u);
  EXPECT_EQ(data.items[0]->Count, 2);
  const int saves = data.saves;
  auto stack = inventory->GetItem("seed0");
  // Asking for 3 of 2 is refused as a whole: nothing is taken in part, and the count is not
  // published.
  stack->Remove(3);
  EXPECT_EQ(stack->CountValue(), 2);
  EXPECT_EQ(data.saves, saves) << "nothing changed, nothing saved";
  // The count goes from 2 to 1 to 0. At 0 the subscriber takes the stack from the lists and its
  // record from the saved data, so the third attempt further down finds nothing to remove.
  ASSERT_TRUE(inventory->TryRemoveItem("seed0"));
  ASSERT_TRUE(inventory->TryRemoveItem("seed0"));
  EXPECT_FALSE(inventory->HasItem("seed0"));
  EXPECT_EQ(items.Seeds.Count(), 0);
  EXPECT_TRUE(data.items.empty());
  EXPECT_FALSE(inventory->TryRemoveItem("seed0"));
  EXPECT_EQ(inventory->FirstItemId(GardenItemType::Seed), std::nullopt);

  ASSERT_TRUE(inventory->TryAddItem("plant1"));
  ASSERT_TRUE(inventory->TryAddItem("plant2"));
  // plant2 now holds 5 units against 1 of plant1, yet plant1 is still expected first, so the size
  // of a stack does not decide the answer.
  inventory->GetItem("plant2")->Add(4);
  EXPECT_EQ(inventory->FirstItemId(GardenItemType::Plant), "plant1");
  // An id without a stack is passed over, and plant2 goes with all 5 of its units.
  inventory->RemoveItemsByIds({"plant2", "nothing"});
  EXPECT_FALSE(inventory->HasItem("plant2"));
  ASSERT_EQ(data.items.size(), 1u);
  EXPECT_EQ(data.items[0]->Id, "plant1");
}

TEST_F(GardenItemsTest, LoadingKeepsRecordsOfMissingItemsAndDropsEmptyOrRepeatedStacks) {
  // One record for each path through Load: an id without an info, a stack with no units, a good
  // stack, and a second stack of the same item.
  data.items = {std::make_shared<GardenItemData>(GardenItemData{"gone", 4}),
                std::make_shared<GardenItemData>(GardenItemData{"seed1", 0}),
                std::make_shared<GardenItemData>(GardenItemData{"plant1", 2}),
                std::make_shared<GardenItemData>(GardenItemData{"plant1", 9})};
  auto infos = Catalogue();
  // Comes after the catalogue's plant1 and has another kind, so the kind that remains shows which
  // of the two was kept.
  infos.push_back(Info("plant1", GardenItemType::Seed));
  items.Load(infos);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Duplicate GardenItemInfo GUID: plant1"));
  EXPECT_EQ(items.Info().at("plant1")->Type, GardenItemType::Plant) << "the first asset wins";
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Item info not found for id: gone"));
  ASSERT_EQ(items.All.Count(), 1);
  EXPECT_EQ(items.All[0]->Id(), "plant1");
  EXPECT_EQ(items.All[0]->CountValue(), 2);
  // Of four records only the empty seed1 is removed, by the count replayed on subscribing. The
  // second plant1 gets no model, but its record with 9 units stays beside "gone" and the first
  // plant1.
  ASSERT_EQ(data.items.size(), 3u);
  EXPECT_EQ(data.items[0]->Id, "gone") << "kept for when its asset comes back";
}

// Builds an item view whose count text sits on a child object. The object is left inactive, so a
// view made from it has to be switched on before it shows, which the panel test checks.
GardenInventoryItem& ItemTemplate(const char* name) {
  auto& object = platform::GameObject::Create(name);
  auto& item = object.AddComponent<GardenInventoryItem>();
  item.Icon = object.AddComponent<platform::ui::Image>();
  auto& count = platform::GameObject::Create("Count");
  count.GetTransform().SetParent(&object.GetTransform());
  item.Count = count.AddComponent<platform::ui::Text>();
  object.SetActive(false);
  return item;
}

TEST_F(GardenItemsTest, ThePanelKeepsOneViewPerStackAndShowsARowOnlyWhileItHasStacks) {
  RegisterGardenTypes();
  items.Load(Catalogue());
  // Added before the panel is initialized, so the view found below proves that existing stacks are
  // shown and not only later additions.
  ASSERT_TRUE(inventory->TryAddItem("seed0"));
  auto& view = platform::GameObject::Create("Panel").AddComponent<GardenInventoryPanel>();
  auto& seeds = platform::GameObject::Create("Seeds");
  auto& sells = platform::GameObject::Create("Sells");
  view.SeedsContainer = seeds.GetTransform();
  view.SellsContainer = sells.GetTransform();
  view.ItemSeedTemplate = ItemTemplate("SeedItem");
  view.ItemSellTemplate = ItemTemplate("SellItem");
  GardenInventoryPanelController panel(view);
  // The inventory must be in place before Initialize, which already needs the stacks.
  panel._inventory = inventory.get();
  panel.Initialize();

  GardenInventoryItem* seedView = panel.ViewOf(GardenItemType::Seed, "seed0");
  ASSERT_NE(seedView, nullptr);
  EXPECT_EQ(&seedView->GetTransform().Parent()->GetGameObject(), &seeds);
  EXPECT_TRUE(seedView->GetGameObject().ActiveSelf());
  EXPECT_EQ(seedView->Icon->sprite, "icon-seed0");
  // Another unit of an owned seed makes no new view: the pointer taken earlier has to show the
  // changed text.
  inventory->TryAddItem("seed0");
  EXPECT_EQ(seedView->Count->GetText(), "2");
  EXPECT_TRUE(seeds.ActiveSelf());
  EXPECT_FALSE(sells.ActiveSelf());

  inventory->TryAddItem("plant0");
  GardenInventoryItem* plantView = panel.ViewOf(GardenItemType::Plant, "plant0");
  ASSERT_NE(plantView, nullptr);
  EXPECT_EQ(&plantView->GetTransform().Parent()->GetGameObject(), &sells);
  EXPECT_TRUE(sells.ActiveSelf());
  // This takes the only unit of the only plant, so the view is given up and the whole row is
  // hidden with it.
  inventory->TryRemoveItem("plant0");
  EXPECT_EQ(panel.ViewOf(GardenItemType::Plant, "plant0"), nullptr);
  // The old pointer can still be read because the view is switched off and kept, not destroyed.
  EXPECT_FALSE(plantView->GetGameObject().ActiveSelf()) << "back in its pool";
  EXPECT_FALSE(sells.ActiveSelf());
  // A new stack takes the returned view.
  inventory->TryAddItem("plant1");
  // The same pointer proves reuse, and the text "1" comes from the new stack.
  EXPECT_EQ(panel.ViewOf(GardenItemType::Plant, "plant1"), plantView);
  EXPECT_EQ(plantView->Count->GetText(), "1");
}

// "Loads" the item-rendering scene: objects made in the active scene by the test.
class FakeSceneLoader final : public IGardenSceneLoader {
 public:
  // The address is taken by value, so the routine owns it across its wait. Loading and unloading
  // each wait one frame, which is why the test must advance the engine before it looks at results.
  platform::Routine LoadAsync(std::string address, platform::LoadSceneMode) override {
    loaded = address;
    co_await platform::NextFrame{};
  }
  platform::Routine UnloadAsync() override {
    ++unloads;
    co_await platform::NextFrame{};
  }
  platform::Scene* LoadedScene() const override { return &platform::Engine::Current().ActiveScene(); }
  std::string loaded;
  int unloads = 0;
};

TEST_F(GardenItemsTest, IconsAreRenderedIntoOneLayerEachAndTheirSpritesMadeOnce) {
  auto& sceneRoot = platform::GameObject::Create("ItemScene");
  auto& context = sceneRoot.AddComponent<GardenItemRenderingSceneContext>();
  auto& camera = platform::GameObject::Create("Camera").AddComponent<platform::render::Camera>();
  camera.GetTransform().SetParent(&sceneRoot.GetTransform());
  camera.clearFlags = platform::render::CameraClearFlags::SolidColor;
  // The places hold no models, so this red background is all the camera can draw, and a red pixel
  // in the sprite's texture shows that the picture really came from this camera.
  camera.backgroundColor = {1, 0, 0, 1};
  context.Camera = camera;
  const auto infos = Catalogue();
  for (int i = 0; i < 2; ++i) {
    auto& place = platform::GameObject::Create("Place");
    place.GetTransform().SetParent(&sceneRoot.GetTransform());
    place.GetTransform().SetPosition({static_cast<float>(10 * i), 0, 0});
    // Casting const away is allowed here because Info created the object as non-const.
    auto info = std::const_pointer_cast<GardenItemInfo>(infos[static_cast<std::size_t>(i)]);
    context._itemsRenderInfo.push_back({platform::AssetRef<GardenItemInfo>(info, info->Guid(), info->AssetPath()),
                                        platform::Ref<platform::Transform>(place.GetTransform())});
  }
  FakeSceneLoader loader;
  // The depth is not given and keeps its default of 24, which is checked below. The 4 by 4 slice
  // is small but differs from the default 512, so the sprite's width shows that the setting was
  // used.
  GardenItemRenderingController rendering({.SceneName = "Scenes/GardenItems", .SizeTextureSlice = {4, 4}}, loader);
  std::string error;
  // Turns an exception from the awaited routine into text the test can compare. The lambda
  // captures nothing, and the routine and the pointer are parameters, so the coroutine does not
  // depend on the lambda object staying alive.
  auto run = [](platform::Routine routine, std::string* caught) -> platform::Routine {
    try {
      co_await routine;
    } catch (const std::exception& e) {
      *caught = e.what();
    }
  };
  platform::StartRoutine(nullptr, run(rendering.InitializeAsync(), &error));
  engine.AdvanceFrames(3);
  ASSERT_EQ(error, "");
  EXPECT_EQ(loader.loaded, "Scenes/GardenItems");
  // The scene is already unloaded when the sprites are asked for, so they have to come from the
  // texture array alone.
  EXPECT_EQ(loader.unloads, 1);
  ASSERT_NE(rendering.TextureArray(), nullptr);
  EXPECT_EQ(rendering.TextureArray()->Layers(), 2);
  EXPECT_EQ(rendering.TextureArray()->DepthBits(), 24);

  // Index 1 is plant0, the second item placed, so this reads a layer other than the first.
  const auto sprite = rendering.GetSpriteByItemId(infos[1]->Guid());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite, rendering.GetSpriteByItemId(infos[1]->Guid()));
  EXPECT_EQ(sprite->GetTexture()->Width(), 4);
  EXPECT_EQ(sprite->Pivot().x, 0.5f);
  EXPECT_EQ(sprite->GetTexture()->GetPixel(1, 1).r, 1.0f) << "the camera's picture of the item";
  // plant6 is in the catalogue but has no place in the scene, so no layer was rendered for it.
  EXPECT_EQ(rendering.GetSpriteByItemId("plant6"), nullptr);
  EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "Item plant6 not found rendered texture"));

  platform::StartRoutine(nullptr, rendering.ReleaseAsync());
  engine.AdvanceFrames(1);
  // The test still holds the sprite, so its texture is destroyed by the release itself and not by
  // the last pointer going away.
  EXPECT_TRUE(sprite->GetTexture()->IsDestroyed());
  EXPECT_EQ(rendering.GetSpriteByItemId(infos[1]->Guid()), nullptr);

  // Without items the scene is a configuration fault.
  context._itemsRenderInfo.clear();
  // The same controller is started again after its release. The error text was empty until now, so
  // the message can only come from this run.
  platform::StartRoutine(nullptr, run(rendering.InitializeAsync(), &error));
  engine.AdvanceFrames(3);
  EXPECT_EQ(error, "Item Rendering context not setup");
}

}  // namespace
}  // namespace Torvel::MiniGame::Garden
