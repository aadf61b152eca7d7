#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "garden/data/garden_data_controller.h"
#include "garden/framework/garden_module.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/codec/json_mapping.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// What progression asks of the garden's buildings. An id that matches no building counts as
// not bought; a building that cannot be bought counts as bought.
class IGardenBuildingsController {
 public:
  virtual ~IGardenBuildingsController() = default;
  // True when the building was locked and is unlocked now.
  virtual bool TryUnlockBuildingById(const std::string& id) = 0;
  virtual bool TryPurchaseBuildingById(const std::string& id) = 0;
  virtual bool IsPurchasedBuildingById(const std::string& id) const = 0;
};

struct GardenProgressionStep {
  std::vector<std::string> UnlockBuildingsIds;
};

// Walks the configured steps: each step unlocks its buildings, and the index moves on once all
// of them are bought. A purchase of a building outside the current step does not skip the step.
class GardenProgressionController {
 public:
  struct Settings {
    std::vector<GardenProgressionStep> ProgressionSteps;
  };

  using InjectConstructor = platform::di::Constructor<GardenConfig&, GardenDataController&, GardenEventBus&,
                                                      IGardenBuildingsController&>;
  GardenProgressionController(GardenConfig& config, GardenDataController& data, GardenEventBus& bus,
                              IGardenBuildingsController& buildings);
  ~GardenProgressionController();

  platform::Routine InitializeAsync();
  platform::Routine ReleaseAsync();
  void OnBuildingPurchased(const std::string& id);
  // Every building of the current step counts as bought; false once every step is passed.
  bool IsCompletedCurrentStep() const;
  // Index + 1, saved; the new step's buildings are unlocked (not bought).
  void Next();
  int CurrentIndex() const { return _index; }

 private:
  GardenConfig* _config;
  GardenDataController* _data;
  GardenEventBus* _bus;
  IGardenBuildingsController* _buildings;
  std::vector<GardenProgressionStep> _steps;
  int _index = 0;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

class GardenProgressionModule final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenProgressionController&>;
  explicit GardenProgressionModule(GardenProgressionController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override { return _controller->ReleaseAsync(); }

 private:
  GardenProgressionController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
