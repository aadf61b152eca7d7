#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "garden/framework/garden_module.h"
#include "garden/runtime/garden_host.h"
#include "platform/di/lifetime_scope.h"
#include "platform/engine/routine.h"
#include "platform/reactive/subject.h"
#include "platform/reactive/unit.h"

namespace Torvel::MiniGame::Garden {

class GardenConfig;

// Discovers, orders, starts and releases the garden's modules, each in a child scope of the
// garden scope. Start routines run strictly one after another, so a later module may rely on
// what an earlier one set up.
class GardenModulesManager {
 public:
  using InjectConstructor =
      platform::di::Constructor<platform::di::IObjectResolver&, IGardenHost&, GardenConfig&>;
  GardenModulesManager(platform::di::IObjectResolver& gardenScope, IGardenHost& host, GardenConfig& config);

  platform::Routine InitializeAsync(bool isRestart);
  // In registration order (the facade first), not the reverse of the start order.
  platform::Routine ReleaseAsync();
  platform::Routine RestartAsync();
  // Ends a release now, before the garden scene goes: every module not yet released gets the
  // first step of its release (where panels and subscriptions go), its scope disposed and its
  // record removed; a release routine still running stops there. Nothing when nothing runs.
  void ReleaseNow();

  // The running instance of module type T; null for a record without one (skipped on restart).
  // An unregistered type fails with std::out_of_range.
  template <typename T>
  T* GetModule() const {
    return dynamic_cast<T*>(Find(typeid(T)).Instance.get());
  }
  platform::reactive::Observable<platform::reactive::Unit> OnReleased() const { return _onReleased.AsObservable(); }

  const std::vector<GardenModuleInfo>& Registry() const { return _registry; }
  IGardenHost& Host() const { return *_host; }
  GardenConfig& Config() const { return *_config; }
  // Indices into `modules`: groups in ascending order, in each group every module after its
  // same-group dependencies. A cycle fails with "Cycle detected at " + the module's name.
  static std::vector<std::size_t> SortByGroupAndDependencies(const std::vector<GardenModuleInfo>& modules);

 private:
  void Discover(bool isRestart);
  void StartModule(GardenModuleInfo& info);
  void InjectModule(GardenModuleInfo& info);
  const GardenModuleInfo& Find(std::type_index type) const;
  GardenModuleInfo* TryFind(std::type_index type);
  void RemoveReleased();

  platform::di::LifetimeScope* _scope;
  // Held for the modules that start through this manager; none of today's reads them.
  [[maybe_unused]] IGardenHost* _host;
  [[maybe_unused]] GardenConfig* _config;
  const GardenModuleCatalog* _catalog;
  std::vector<GardenModuleInfo> _registry;
  platform::reactive::Subject<platform::reactive::Unit> _onReleased;
  // Counts ReleaseNow calls, so a release routine it overtook stops.
  int _releaseGeneration = 0;
};

}  // namespace Torvel::MiniGame::Garden
