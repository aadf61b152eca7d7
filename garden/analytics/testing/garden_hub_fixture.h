#pragma once

// The garden scope built over a run with the analytics hub and an ads manager, for the tests of
// the garden's ads and analytics glue.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/contracts/advertisement.h"
#include "garden/framework/garden_config.h"
#include "garden/framework/garden_module.h"
#include "garden/framework/garden_modules_manager.h"
#include "garden/framework/garden_scope.h"
#include "garden/runtime/garden_event_bus.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/game_object.h"
#include "services/analytics/testing/analytics_test_support.h"

namespace Torvel::MiniGame::Garden::Testing {

class GardenHubTest : public Kordel::Script::Analytics::testing::HubTest {
 protected:
  GardenHubTest() {
    Start();
    map->_mapName = "Garden";
    config->MapViewDataConfig = platform::AssetRef<Kordel::Script::Core::Ascendo::MapViewDataConfig>(map);
  }

  // The shipped declaration of module T (its group and dependencies as the game has them).
  template <typename T>
  static GardenModuleDeclaration Shipped() {
    for (const auto& declaration : GardenModuleCatalog::Shipped().Modules())
      if (declaration.Target == std::type_index(typeid(T))) return declaration;
    throw std::logic_error("not a shipped module");
  }

  // Builds the garden scope with these modules and runs frames until it has started.
  void StartGarden(std::vector<GardenModuleDeclaration> modules) {
    catalog = std::make_shared<GardenModuleCatalog>(std::move(modules));
    shared = platform::di::LifetimeScope::CreateRoot("Shared", [this](platform::di::ContainerBuilder& b) {
      b.RegisterInstance(catalog).AsSelf();
      if (withAdsManager) b.RegisterInstance(ads).As<Kordel::Script::Advertisement::IAdvertisementManager>();
    });
    scope = &platform::GameObject::Create("GardenScope").AddComponent<GardenScope>();
    scope->_config = config;
    platform::di::ContainerBuilder builder(shared, "Garden");
    scope->InstallBindings(builder);
    garden = builder.Build();
    for (int i = 0; i < 60 && !scope->IsInitialized() && !scope->Failure(); ++i) engine->AdvanceFrames(1);
    ASSERT_TRUE(scope->IsInitialized()) << scope->Failure().value_or("not started");
  }

  // Runs a routine of the garden to its end.
  void Run(platform::Routine routine) {
    bool done = false;
    auto wrap = [](platform::Routine inner, bool* flag) -> platform::Routine {
      co_await inner;
      *flag = true;
    };
    scope->StartRoutine(wrap(std::move(routine), &done));
    for (int i = 0; i < 120 && !done; ++i) engine->AdvanceFrames(1);
    ASSERT_TRUE(done);
  }

  GardenEventBus& Bus() { return garden->Resolve<GardenEventBus>(); }

  std::shared_ptr<Kordel::Script::Core::Ascendo::MapViewDataConfig> map =
      std::make_shared<Kordel::Script::Core::Ascendo::MapViewDataConfig>();
  std::shared_ptr<GardenConfig> config = std::make_shared<GardenConfig>();
  bool withAdsManager = true;
  std::shared_ptr<GardenModuleCatalog> catalog;
  std::shared_ptr<platform::di::LifetimeScope> shared;
  std::shared_ptr<platform::di::LifetimeScope> garden;
  GardenScope* scope = nullptr;
};

}  // namespace Torvel::MiniGame::Garden::Testing
