#pragma once

#include <memory>
#include <string>

#include "foundation/contracts/advertisement.h"
#include "garden/framework/garden_module.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden {

// Numbered like the building interactions, so an interaction turns into its placement by number.
enum class GardenAdvertisementPlacement {
  None = 0,
  InteractQuestPut = 1,
  InteractQuestUpdate = 2,
  InteractGrow = 3,
  InteractBuy = 4,
  InteractSell = 5,
};

class GardenAdvertisementUtils {
 public:
  // "placement" for None and for any number outside the list.
  static std::string ToText(GardenAdvertisementPlacement placement);
};

struct GardenBuildingInteractEvent;

// One interstitial request after every finished building interaction. The presenter decides by
// its own rules whether an ad shows; nothing in the garden waits for it.
class GardenAdvertisementController {
 public:
  // The ads manager lives in the run's scope; a garden without one (a test, a sandbox) asks for no ads.
  using InjectConstructor = platform::di::Constructor<platform::di::IObjectResolver&, GardenEventBus&>;
  GardenAdvertisementController(platform::di::IObjectResolver& resolver, GardenEventBus& bus);
  ~GardenAdvertisementController();

  platform::Routine InitializeAsync();
  // Skipped while no interstitial presenter exists; an error of the request is logged and stays here.
  void ShowInterstitial(GardenAdvertisementPlacement placement);
  void Dispose();

 private:
  void OnBuildingInteract(const GardenBuildingInteractEvent& event);
  Kordel::Script::Advertisement::IAdsPresenter* Presenter();

  Kordel::Script::Advertisement::IAdvertisementManager* _advertisementManager;
  GardenEventBus* _bus;
  Kordel::Script::Advertisement::IAdsPresenter* _presenter = nullptr;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

class GardenAdvertisementModule final : public IGardenModule {
 public:
  using InjectConstructor = platform::di::Constructor<GardenAdvertisementController&>;
  explicit GardenAdvertisementModule(GardenAdvertisementController& controller) : _controller(&controller) {}

  platform::Routine InitializeAsync() override { return _controller->InitializeAsync(); }
  platform::Routine ReleaseAsync() override;

 private:
  GardenAdvertisementController* _controller;
};

}  // namespace Torvel::MiniGame::Garden
