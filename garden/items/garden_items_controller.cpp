/*
 * Keeps the run-time item stacks and their saved records in step. Load fills the map from id to
 * info and then turns saved records into models, while CreateItem makes a record and a model
 * together. Both end in AddModel, which lists the model and subscribes to its count. After that, a
 * change made through the model writes the shared record first and then publishes, and
 * OnCountChanged saves or takes the stack out. Load has to come before CreateItem, which refuses
 * ids missing from the map.
 */
#include "garden/items/garden_items_controller.h"

#include <algorithm>
#include <stdexcept>

#include "garden/framework/garden_config.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

void GardenItemModel::Add(int count) {
  // The record is written before the count is published, because the subscriber in OnCountChanged
  // saves during that notification and would otherwise store the old number.
  _data->Count += count;
  _count.SetValueAndForceNotify(_data->Count);
}

void GardenItemModel::Remove(int count) {
  // Remove(3) on a stack of 2 leaves 2 and publishes nothing, so no save follows. The second test
  // stops Remove(0) on an empty stack, which the first would let through.
  if (_data->Count < count || _data->Count == 0) return;
  _data->Count -= count;
  _count.SetValueAndForceNotify(_data->Count);
}

GardenItemsController::GardenItemsController(GardenConfig& config, IGardenItemsDataController& data)
    : GardenItemsController(config.InventoryModuleSettings, data) {}

GardenItemsController::GardenItemsController(Settings settings, IGardenItemsDataController& data)
    : _settings(settings), _data(&data), _disposables(std::make_unique<platform::reactive::CompositeDisposable>()) {}

GardenItemsController::~GardenItemsController() { Dispose(); }

platform::Routine GardenItemsController::Initialize() {
  std::vector<std::shared_ptr<const GardenItemInfo>> infos;
  for (auto& info : platform::Resources::LoadAll<GardenItemInfo>(GardenItemInfo::kFolder)) infos.push_back(info);
  Load(infos);
  co_await platform::NextFrame{};
}

void GardenItemsController::Load(const std::vector<std::shared_ptr<const GardenItemInfo>>& infos) {
  for (const auto& info : infos) {
    if (!info) continue;
    if (!_info.emplace(info->Guid(), info).second)
      platform::Log::Warning("Duplicate GardenItemInfo GUID: " + info->Guid());
  }
  // A copy: a stack saved with no units left goes from the list as it is read.
  const std::vector<std::shared_ptr<GardenItemData>> saved = _data->ItemsData();
  for (const auto& data : saved) {
    if (!data) continue;
    const auto it = _info.find(data->Id);
    if (it == _info.end()) {
      // The record stays saved: the item may come back with its asset.
      platform::Log::Warning("Item info not found for id: " + data->Id);
      continue;
    }
    GardenItemModelPtr loaded;
    if (TryGetItem(data->Id, loaded)) {
      // A second stack of one item (an edited file) would share the first one's record.
      platform::Log::Warning("Duplicate saved stack for id: " + data->Id);
      continue;
    }
    AddModel(it->second, data);
  }
}

bool GardenItemsController::CanAddItem(const GardenItemInfo& info) const {
  const std::string& id = info.Guid();
  // An item with a stack in Seeds fits however full the row is, since it needs no new place. Sells
  // is not searched, so a plant is judged by the row's limit alone.
  if (std::any_of(Seeds.begin(), Seeds.end(), [&](const auto& model) { return model->Id() == id; })) return true;
  switch (info.Type) {
    case GardenItemType::BucketOfWater:
      return true;
    case GardenItemType::Plant:
      return Sells.Count() < _settings.CountMaxItems;
    case GardenItemType::Seed: {
      // Water buckets share the Seeds list but take no place in the limit: with 5 seed stacks and
      // 3 buckets the count is 5, and a sixth seed still fits under 6.
      const auto seeds = std::count_if(Seeds.begin(), Seeds.end(), [](const auto& model) {
        return model->Info().Type != GardenItemType::BucketOfWater;
      });
      return seeds < _settings.CountMaxItems;
    }
  }
  throw std::out_of_range("GardenItemType " + std::to_string(static_cast<int>(info.Type)));
}

GardenItemModelPtr GardenItemsController::CreateItem(const std::string& id) {
  const auto it = _info.find(id);
  if (it == _info.end()) {
    platform::Log::Warning("Item info not found for id: " + id);
    return nullptr;
  }
  GardenItemModelPtr existing;
  // CanAddItem says yes to an owned seed or bucket, so the lookup is what prevents a second record
  // for the same id. Null therefore means either full or already owned.
  if (!CanAddItem(*it->second) || TryGetItem(id, existing)) return nullptr;
  auto data = std::make_shared<GardenItemData>();
  data->Id = id;
  data->Count = 1;
  // The record joins the saved list before AddModel, whose subscription replays the count of 1 and
  // saves at once.
  _data->AddItemData(data);
  AddModel(it->second, std::move(data));
  GardenItemModelPtr made;
  TryGetItem(id, made);
  return made;
}

void GardenItemsController::AddModel(const std::shared_ptr<const GardenItemInfo>& info,
                                     std::shared_ptr<GardenItemData> data) {
  auto model = std::make_shared<GardenItemModel>(info, std::move(data));
  All.Add(model);
  if (info->Type == GardenItemType::Plant) {
    Sells.Add(model);
  } else {
    Seeds.Add(model);
  }
  // After the stack is listed, so that a stack saved with no units is taken out again at once.
  std::weak_ptr<GardenItemModel> weak = model;
  // The callback holds the model weakly so that the subscription does not keep a removed stack
  // alive. It also captures this, so Dispose must end it before the controller goes.
  _disposables->Add(model->Count().AsObservable().Subscribe([this, weak](int count) { OnCountChanged(weak, count); }));
}

void GardenItemsController::OnCountChanged(const std::weak_ptr<GardenItemModel>& weak, int count) {
  if (count <= 0) {
    // The locked pointer keeps the model alive while the lists let go of it, as its id is still
    // needed for the record.
    if (GardenItemModelPtr model = weak.lock()) {
      All.Remove(model);
      Seeds.Remove(model);
      Sells.Remove(model);
      _data->RemoveItemData(model->Id());
    }
  }
  _data->Save();
}

bool GardenItemsController::TryGetItem(const std::string& id, GardenItemModelPtr& model) const {
  for (const auto& held : All) {
    if (held->Id() == id) {
      model = held;
      return true;
    }
  }
  // A miss clears the output, so a caller's earlier model cannot be taken for the result.
  model = nullptr;
  return false;
}

// The destructor calls this too, so a call by hand is followed by a second one.
void GardenItemsController::Dispose() {
  All.Dispose();
  Seeds.Dispose();
  Sells.Dispose();
  if (_disposables) _disposables->Dispose();
}

}  // namespace Torvel::MiniGame::Garden
