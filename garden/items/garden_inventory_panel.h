#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/panels/panel_base.h"
#include "foundation/panels/panel_controller_base.h"
#include "garden/framework/garden_module.h"
#include "garden/items/garden_items_controller.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/object_pool.h"
#include "platform/reactive/disposable.h"
#include "platform/ui/graphic.h"

namespace Torvel::MiniGame::Garden {

class GardenInventoryController;
class GardenInventoryItem;
using GardenInventoryItemPool = platform::ObjectPool<GardenInventoryItem*>;

// One stack's view in the inventory overlay; pooled.
class GardenInventoryItem : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::Image> Icon;
  platform::Ref<platform::ui::Text> Count;

  void SetupPool(GardenInventoryItemPool* pool) { _pool = pool; }
  // The stack's icon, and its count as decimal digits on every change.
  void Initialize(GardenItemModelPtr model);
  // Back to the pool.
  void Release();
  const GardenItemModelPtr& Model() const { return _model; }

  void OnDestroy() override;

 private:
  GardenInventoryItemPool* _pool = nullptr;
  GardenItemModelPtr _model;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

// The overlay of the stacks: seeds with water on one row, plants on the other.
class GardenInventoryPanel : public Corvane::PanelManager::PanelBase {
 public:
  platform::Ref<platform::Transform> SeedsContainer;
  platform::Ref<platform::Transform> SellsContainer;
  platform::Ref<GardenInventoryItem> ItemSeedTemplate;
  platform::Ref<GardenInventoryItem> ItemSellTemplate;
};

class GardenInventoryPanelController final
    : public Corvane::PanelManager::PanelControllerBase<GardenInventoryPanel> {
 public:
  static constexpr Corvane::PanelManager::PanelAttribute PanelDeclaration{
      .PanelType = Corvane::PanelManager::PanelType::Overlay, .Order = -1, .AssetId = "Overlays/GardenInventoryPanel"};

  GardenInventoryController* _inventory = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenInventoryPanelController::_inventory>
      MarkedMembers{};

  explicit GardenInventoryPanelController(GardenInventoryPanel& panel);
  ~GardenInventoryPanelController() override;

  // A view for every stack, then the rows follow the stacks.
  void Initialize();
  // The view of a stack, or null.
  GardenInventoryItem* ViewOf(GardenItemType type, const std::string& id) const;

 protected:
  void OnUnload() override;

 private:
  void MakeView(const GardenItemModelPtr& model);
  void ForgetView(const GardenItemModelPtr& model);
  GardenInventoryItemPool* PoolFor(GardenItemType type);

  std::map<GardenItemType, std::map<std::string, GardenInventoryItem*>> _views;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
  std::unique_ptr<GardenInventoryItemPool> _seedsPool;
  std::unique_ptr<GardenInventoryItemPool> _sellsPool;
};

}  // namespace Torvel::MiniGame::Garden
