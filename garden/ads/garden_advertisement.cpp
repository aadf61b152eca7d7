#include "garden/ads/garden_advertisement.h"

#include <exception>

#include "garden/events/garden_events.h"
#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

using Kordel::Script::Advertisement::AdsEnum;
using Kordel::Script::Advertisement::IAdsPresenter;
using Kordel::Script::Advertisement::IAdvertisementManager;

std::string GardenAdvertisementUtils::ToText(GardenAdvertisementPlacement placement) {
  switch (placement) {
    case GardenAdvertisementPlacement::InteractQuestPut: return "Garden__Interact_QuestPut";
    case GardenAdvertisementPlacement::InteractQuestUpdate: return "Garden__Interact_QuestUpdate";
    case GardenAdvertisementPlacement::InteractGrow: return "Garden__Interact_Grow";
    case GardenAdvertisementPlacement::InteractBuy: return "Garden__Interact_Buy";
    case GardenAdvertisementPlacement::InteractSell: return "Garden__Interact_Sell";
    case GardenAdvertisementPlacement::None: break;
  }
  return "placement";
}

GardenAdvertisementController::GardenAdvertisementController(platform::di::IObjectResolver& resolver,
                                                             GardenEventBus& bus)
    : _advertisementManager(resolver.TryResolve<IAdvertisementManager>()), _bus(&bus) {}

GardenAdvertisementController::~GardenAdvertisementController() { Dispose(); }

platform::Routine GardenAdvertisementController::InitializeAsync() {
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  _presenter = _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Interstitial) : nullptr;
  _disposables->Add(_bus->Subscribe<GardenBuildingInteractEvent>(
      [this](const GardenBuildingInteractEvent& event) { OnBuildingInteract(event); }));
  co_await platform::NextFrame{};
}

void GardenAdvertisementController::OnBuildingInteract(const GardenBuildingInteractEvent& event) {
  const int type = static_cast<int>(event.InteractType);
  const auto placement = type >= 1 && type <= 5 ? static_cast<GardenAdvertisementPlacement>(type)
                                                : GardenAdvertisementPlacement::None;
  ShowInterstitial(placement);
}

IAdsPresenter* GardenAdvertisementController::Presenter() {
  // The presenters are made once the ads SDK is ready, which may be after the garden started.
  if (!_presenter && _advertisementManager && _advertisementManager->Initialized())
    _presenter = _advertisementManager->GetPresenter(AdsEnum::Interstitial);
  return _presenter;
}

void GardenAdvertisementController::ShowInterstitial(GardenAdvertisementPlacement placement) {
  IAdsPresenter* presenter = Presenter();
  if (!presenter) return;
  // The request comes from inside a building's interaction; an ads fault must not end it.
  try {
    presenter->ShowAds(GardenAdvertisementUtils::ToText(placement), false);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("[Garden] Interstitial request failed: ") + e.what());
  }
}

void GardenAdvertisementController::Dispose() {
  if (_disposables) _disposables->Dispose();
}

platform::Routine GardenAdvertisementModule::ReleaseAsync() {
  _controller->Dispose();
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden
