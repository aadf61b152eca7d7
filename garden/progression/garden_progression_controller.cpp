/*
 * Turns building purchases into progress: a purchase event may complete the current step, which
 * stores the next index and unlocks that step's buildings, whose purchases arrive over the bus in
 * turn. InitializeAsync has to run first, because it loads the steps and the index and makes the
 * subscription; until then no step counts as completed.
 */
#include "garden/progression/garden_progression_controller.h"

#include <algorithm>

#include "garden/events/garden_events.h"
#include "garden/framework/garden_config.h"

namespace Torvel::MiniGame::Garden {

GardenProgressionController::GardenProgressionController(GardenConfig& config, GardenDataController& data,
                                                         GardenEventBus& bus, IGardenBuildingsController& buildings)
    : _config(&config), _data(&data), _bus(&bus), _buildings(&buildings) {}

GardenProgressionController::~GardenProgressionController() {
  // The subscription captures this, so it must end with the object. The pointer is null if
  // InitializeAsync never ran.
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenProgressionController::InitializeAsync() {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _steps = _config->ProgressionModuleSettings.ProgressionSteps;
  _index = _data->GetProgressionIndex();
  // Subscribed first: the purchases below are progression too.
  _disposables->Add(_bus->Subscribe<GardenBuildingPurchasedEvent>(
      [this](const GardenBuildingPurchasedEvent& event) { OnBuildingPurchased(event.BuildingId); }));
  if (_index == 0 && !_steps.empty()) {
    // A copy: a purchase may move the index on while the first step is walked.
    const std::vector<std::string> first = _steps.front().UnlockBuildingsIds;
    for (const auto& id : first) {
      // A building unlocked at an earlier start is not bought here.
      if (_buildings->TryUnlockBuildingById(id)) _buildings->TryPurchaseBuildingById(id);
    }
  }
  co_await platform::NextFrame{};
}

platform::Routine GardenProgressionController::ReleaseAsync() {
  if (_disposables) _disposables->Dispose();
  co_await platform::NextFrame{};
}

bool GardenProgressionController::IsCompletedCurrentStep() const {
  // Past this check, a step with an empty id list counts as completed, because all_of is true for
  // an empty range.
  if (_index < 0 || _index >= static_cast<int>(_steps.size())) return false;
  const auto& ids = _steps[static_cast<std::size_t>(_index)].UnlockBuildingsIds;
  return std::all_of(ids.begin(), ids.end(), [&](const std::string& id) { return _buildings->IsPurchasedBuildingById(id); });
}

void GardenProgressionController::OnBuildingPurchased(const std::string&) {
  // The id is not needed, as the whole step is checked again. One event moves the index by one
  // step at most.
  if (IsCompletedCurrentStep()) Next();
}

void GardenProgressionController::Next() {
  ++_index;
  _data->SetProgressionIndex(_index);
  // With three steps, completing index 2 stores 3 and unlocks nothing; from then on
  // IsCompletedCurrentStep is false, so the index stays at 3.
  if (_index >= static_cast<int>(_steps.size())) return;
  const std::vector<std::string> ids = _steps[static_cast<std::size_t>(_index)].UnlockBuildingsIds;
  for (const auto& id : ids) _buildings->TryUnlockBuildingById(id);
}

}  // namespace Torvel::MiniGame::Garden
