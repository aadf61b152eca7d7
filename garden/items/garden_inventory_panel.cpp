/*
 * Shows the inventory's stacks as pooled item views on two rows. The panel controller makes a view
 * for each stack it finds at start, then follows the collection: an added stack takes a view from
 * a pool, and a removed one gives its view back. A view follows its stack's count by itself, while
 * the controller hides a row whose collection is empty. The injected inventory must be set before
 * Initialize.
 */
#include "garden/items/garden_inventory_panel.h"

#include "garden/items/garden_inventory_controller.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"

namespace Torvel::MiniGame::Garden {

void GardenInventoryItem::Initialize(GardenItemModelPtr model) {
  // Views are reused, so this runs once per stack shown and starts with a new composite; Release
  // disposed the previous one.
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _model = std::move(model);
  if (auto* icon = Icon.Get()) icon->sprite = _model->Info().Icon;
  platform::Ref<platform::ui::Text> count = Count;
  _disposables->Add(_model->Count().AsObservable().Subscribe([count](int value) {
    if (auto* text = count.Get()) text->SetText(std::to_string(value));
  }));
}

void GardenInventoryItem::Release() {
  // The count subscription ends before the view goes back to the pool. Otherwise the old stack
  // could still write its count into a view that now shows another.
  if (_disposables) _disposables->Dispose();
  _model = nullptr;
  if (_pool) _pool->Release(this);
}

void GardenInventoryItem::OnDestroy() {
  // Covers a view destroyed without Release; it ends the subscription but does not return the view
  // to the pool.
  if (_disposables) _disposables->Dispose();
}

namespace {
// The callbacks create a view, show it when taken, hide it when returned and destroy it when the
// pool discards it. They keep copies of both references because they outlive this call. Without a
// template the pool yields null, hence the null checks here and in MakeView.
std::unique_ptr<GardenInventoryItemPool> MakePool(const platform::Ref<GardenInventoryItem>& itemTemplate,
                                                  const platform::Ref<platform::Transform>& row) {
  auto pool = std::make_unique<GardenInventoryItemPool>(
      [itemTemplate, row]() -> GardenInventoryItem* {
        if (!itemTemplate) return nullptr;
        return platform::Instantiate(*itemTemplate, row.Get(), false).Get();
      },
      [](GardenInventoryItem*& view) {
        if (view) view->GetGameObject().SetActive(true);
      },
      [](GardenInventoryItem*& view) {
        if (view) view->GetGameObject().SetActive(false);
      },
      [](GardenInventoryItem*& view) {
        if (view) platform::Object::Destroy(&view->GetGameObject());
      });
  return pool;
}
}  // namespace

GardenInventoryPanelController::GardenInventoryPanelController(GardenInventoryPanel& panel)
    : PanelControllerBase(panel) {
  for (GardenItemType type : {GardenItemType::Seed, GardenItemType::Plant, GardenItemType::BucketOfWater})
    _views[type] = {};
  _seedsPool = MakePool(panel.ItemSeedTemplate, panel.SeedsContainer);
  _sellsPool = MakePool(panel.ItemSellTemplate, panel.SellsContainer);
}

GardenInventoryPanelController::~GardenInventoryPanelController() {
  if (_disposables) _disposables->Dispose();
}

GardenInventoryItemPool* GardenInventoryPanelController::PoolFor(GardenItemType type) {
  switch (type) {
    case GardenItemType::Seed:
    // Water shares the seeds' pool, and with it their template and row.
    case GardenItemType::BucketOfWater:
      return _seedsPool.get();
    case GardenItemType::Plant:
      return _sellsPool.get();
  }
  // Reached by a value outside the enum, such as 3; MakeView then logs a warning and makes no
  // view.
  return nullptr;
}

void GardenInventoryPanelController::Initialize() {
  if (_disposables) _disposables->Dispose();
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  if (!_inventory) return;
  GardenItemsController& items = _inventory->Items();
  // Stacks that already exist get their views here, and the subscriptions below handle later
  // changes.
  for (const auto& model : items.All) MakeView(model);
  _disposables->Add(items.All.ObserveAdd().Subscribe(
      [this](const platform::reactive::CollectionAddEvent<GardenItemModelPtr>& added) { MakeView(added.Value); }));
  _disposables->Add(items.All.ObserveRemove().Subscribe(
      [this](const platform::reactive::CollectionRemoveEvent<GardenItemModelPtr>& removed) {
        ForgetView(removed.Value);
      }));
  // Builds a count handler for one row: the row is hidden at 0 and shown from 1 up.
  auto showWhileAny = [](platform::Ref<platform::Transform> row) {
    return [row](int count) {
      if (auto* transform = row.Get()) transform->GetGameObject().SetActive(count > 0);
    };
  };
  // Passing true also reports the current count on subscribing, so a row that starts empty is
  // hidden at once.
  _disposables->Add(items.Sells.ObserveCountChanged(true).Subscribe(showWhileAny(Panel().SellsContainer)));
  _disposables->Add(items.Seeds.ObserveCountChanged(true).Subscribe(showWhileAny(Panel().SeedsContainer)));
}

void GardenInventoryPanelController::MakeView(const GardenItemModelPtr& model) {
  const GardenItemType type = model->Info().Type;
  GardenInventoryItemPool* pool = PoolFor(type);
  if (!pool) {
    platform::Log::Warning("Not found items views pool for target type: " + std::to_string(static_cast<int>(type)));
    return;
  }
  GardenInventoryItem* view = pool->Get();
  if (!view) return;
  // The view remembers which pool it came from, so Release returns it to the same one.
  view->SetupPool(pool);
  view->Initialize(model);
  _views[type][model->Id()] = view;
}

void GardenInventoryPanelController::ForgetView(const GardenItemModelPtr& model) {
  auto& table = _views[model->Info().Type];
  const auto it = table.find(model->Id());
  // Nothing to forget when MakeView made no view, for want of a pool or a template.
  if (it == table.end()) return;
  // The pointer is copied out because erasing invalidates the iterator. The entry goes before the
  // release, so ViewOf cannot return a view that is back in the pool.
  GardenInventoryItem* view = it->second;
  table.erase(it);
  view->Release();
}

GardenInventoryItem* GardenInventoryPanelController::ViewOf(GardenItemType type, const std::string& id) const {
  const auto table = _views.find(type);
  if (table == _views.end()) return nullptr;
  const auto it = table->second.find(id);
  return it == table->second.end() ? nullptr : it->second;
}

void GardenInventoryPanelController::OnUnload() {
  PanelControllerBase::OnUnload();
  if (_disposables) _disposables->Dispose();
}

}  // namespace Torvel::MiniGame::Garden
