/*
 * Turns events published on the garden's bus into custom events of the analytics hub. Initialize
 * marks the core scene before it subscribes, so an event arriving through these subscriptions
 * finds the scene already set. The hub is looked up anew for each event instead of being kept, so
 * forwarding holds no pointer to a hub that has gone.
 */
#include "garden/analytics/garden_analytics.h"

#include "garden/events/garden_analytics_events.h"
#include "garden/framework/garden_injection_utils.h"
#include "platform/core/log.h"
#include "services/analytics/analytics_manager.h"

namespace Torvel::MiniGame::Garden::Analytics {

using Kordel::Script::Analytics::AnalyticsManager;

GardenAnalyticsController::~GardenAnalyticsController() {
  if (_disposables) _disposables->Dispose();
}

template <typename E>
void GardenAnalyticsController::Forward() {
  _disposables->Add(_bus->Subscribe<E>([](const E& event) {
    const IGardenAnalyticsEvent& sent = event;
    if (auto* hub = AnalyticsManager::Instance()) hub->SendCustomEvent(sent.Name(), sent.Parameters());
  }));
}

void GardenAnalyticsController::Initialize() {
  // Must come before the first Forward, which adds to this group without a null check. The
  // destructor does check, since a controller may go before it was initialised.
  _disposables = std::make_unique<platform::reactive::CompositeDisposable>();
  if (auto* hub = AnalyticsManager::Instance()) {
    hub->GameType = "Core";
    // A missing map only warns: the start goes on and the subscriptions below are still made.
    if (!_config->MapViewDataConfig) platform::Log::Warning("[Garden] GardenConfig has no MapViewDataConfig");
    hub->SetCoreScene(_config->MapViewDataConfig.Shared());
  }
  Forward<GardenCoinsChangedAnalyticsEvent>();
  Forward<GardenBuildingActionAnalyticsEvent>();
  Forward<GardenBuildingSellAnalyticsEvent>();
  Forward<GardenBuildingBuySeedAnalyticsEvent>();
  Forward<GardenBuildingQuestStartedAnalyticsEvent>();
  Forward<GardenBuildingQuestCompletedAnalyticsEvent>();
  Forward<GardenBuildingQuestEndedAnalyticsEvent>();
  Forward<GardenBuildingQuestPutAnalyticsEvent>();
  Forward<GardenBuildingQuestUpdateAnalyticsEvent>();
  Forward<GardenBuildingGrowingAnalyticsEvent::GrowPlant>();
  Forward<GardenBuildingGrowingAnalyticsEvent::WaterPlant>();
  Forward<GardenBuildingGrowingAnalyticsEvent::HarvestPlant>();
}

void GardenAnalyticsModule::OnBinding(platform::di::ContainerBuilder& builder) {
  GardenInjectionUtils::Bind<GardenAnalyticsController>(builder);
}

platform::Routine GardenAnalyticsModule::InitializeAsync() {
  _controller->Initialize();
  co_await platform::NextFrame{};
}

}  // namespace Torvel::MiniGame::Garden::Analytics
