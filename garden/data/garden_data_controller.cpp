/*
 * Loads the garden record, supplies its JSON settings and writes it back after changes. Initialize
 * comes first, since it stores the settings and fills Data; the setters then change Data in memory
 * and call Save. A failed write leaves the change in memory, where the next successful save picks
 * it up.
 */
#include "garden/data/garden_data_controller.h"

#include "foundation/save/json_serialiser.h"
#include "foundation/save/save_exception.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

using KV::Lumo::SaveSystem::CompressionType;
using KV::Lumo::SaveSystem::SaveException;

GardenDataJsonSerializer::GardenDataJsonSerializer(std::shared_ptr<const KV::Lumo::SaveSystem::TypedJsonRegistry> types)
    : _types(std::move(types)) {
  _settings = KV::Lumo::SaveSystem::JsonSerialiser::Settings();
  _settings.Converters.push_back(std::make_shared<KV::Lumo::SaveSystem::TypeNamedRecordConverter<GardenData>>(_types));
}

const platform::codec::JsonSettings* GardenDataController::SerializerSettings() const {
  if (_serializer) return &_serializer->Settings();
  // Built on the first request and then kept, so the returned pointer stays valid while the
  // controller lives.
  if (!_ownSerializer) _ownSerializer = std::make_unique<GardenDataJsonSerializer>();
  return &_ownSerializer->Settings();
}

GardenData GardenDataController::CreateDefaultDataState() {
  GardenData data;
  data.Coins = _settings.CoinsStartCount;
  return data;
}

void GardenDataController::Initialize(const Settings& settings) {
  SetCompressionMode(CompressionType::Gzip);
  // Must precede Load, which on a first start builds the default record from CoinsStartCount: with
  // 50 there, the new record starts at 50 coins.
  _settings = settings;
  Load();
}

void GardenDataController::Save() {
  try {
    // Only a SaveException is turned into a log line; other exceptions still reach the caller.
    DataController::Save();
  } catch (const SaveException& error) {
    platform::Log::Error("[Garden] The garden record was not saved: " +
                         KV::Lumo::SaveSystem::detail::DescribeFailure(error));
  }
}

void GardenDataController::SetCoinsCount(int count) {
  Data.Coins = count;
  Save();
  platform::Log::Info(std::to_string(count));
}

void GardenDataController::AddItemData(std::shared_ptr<GardenItemData> data) {
  Data.Items.push_back(std::move(data));
  Save();
}

void GardenDataController::RemoveItemData(const std::string& id) {
  // Null entries are passed over, and of two stacks with the same id the later one stays.
  const auto it = std::find_if(Data.Items.begin(), Data.Items.end(),
                               [&](const auto& item) { return item && item->Id == id; });
  if (it != Data.Items.end()) Data.Items.erase(it);
  Save();
}

void GardenDataController::SetProgressionIndex(int index) {
  Data.Progression.ProgressIndex = index;
  Save();
}

}  // namespace Torvel::MiniGame::Garden
