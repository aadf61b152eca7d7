#pragma once

#include <memory>

#include "garden/framework/garden_config.h"
#include "garden/framework/garden_module.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/di/marked_injection.h"
#include "platform/engine/routine.h"
#include "platform/reactive/disposable.h"

namespace Torvel::MiniGame::Garden::Analytics {

// Marks the garden as a core scene for analytics and forwards the garden's analytics events to
// the hub as custom events. While no hub runs, events are dropped.
class GardenAnalyticsController {
 public:
  using InjectConstructor = platform::di::Constructor<GardenEventBus&, GardenConfig&>;
  GardenAnalyticsController(GardenEventBus& bus, GardenConfig& config) : _bus(&bus), _config(&config) {}
  // A restart makes a new controller: the old one's subscriptions must not forward a second copy.
  ~GardenAnalyticsController();

  void Initialize();

 private:
  template <typename E>
  void Forward();

  GardenEventBus* _bus;
  GardenConfig* _config;
  std::unique_ptr<platform::reactive::CompositeDisposable> _disposables;
};

// Starts in the data group, before any module that publishes: the first unlocks, purchases and
// coin changes of a start, and each start's quests, happen inside the later modules' starts.
class GardenAnalyticsModule final : public IGardenModule {
 public:
  GardenAnalyticsController* _controller = nullptr;
  static inline const platform::di::Marked<GardenModuleInjectAttribute, &GardenAnalyticsModule::_controller>
      MarkedMembers{};

  void OnBinding(platform::di::ContainerBuilder& builder) override;
  platform::Routine InitializeAsync() override;
};

}  // namespace Torvel::MiniGame::Garden::Analytics
