/*
 * Turns the catalog's rows into a registry of running modules and takes them through start,
 * injection and release. A start refreshes the registry, sorts it, then creates and awaits one
 * module at a time; a release walks the registry in its own order, and ReleaseNow can overtake it
 * from outside. The routines suspend between frames while the registry may change, so they carry
 * type keys across a wait and look the record up again instead of keeping pointers or indices.
 */
#include "garden/framework/garden_modules_manager.h"

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/log.h"

namespace Torvel::MiniGame::Garden {

namespace {
void Log(const std::string& text) { platform::Log::Info("[Garden] " + text); }
}  // namespace

// A module that overrides neither hook still takes one frame to start and one to release.
platform::Routine IGardenModule::InitializeAsync() { co_await platform::NextFrame{}; }
platform::Routine IGardenModule::ReleaseAsync() { co_await platform::NextFrame{}; }

// Child scopes are made from the garden scope, which needs the concrete LifetimeScope, so any
// other resolver is refused. A catalog registered in the scope replaces the shipped one; the scene
// tests use this to run two small modules.
GardenModulesManager::GardenModulesManager(platform::di::IObjectResolver& gardenScope, IGardenHost& host,
                                           GardenConfig& config)
    : _scope(dynamic_cast<platform::di::LifetimeScope*>(&gardenScope)), _host(&host), _config(&config) {
  if (!_scope) throw platform::di::ContainerError("GardenModulesManager is made by the garden scope");
  _catalog = gardenScope.TryResolve<GardenModuleCatalog>();
  if (!_catalog) _catalog = &GardenModuleCatalog::Shipped();
}

// A record already present is overwritten in place: it keeps its position but loses its Instance
// and Container. Records released before a restart are gone by now and are appended again.
void GardenModulesManager::Discover(bool isRestart) {
  for (const GardenModuleDeclaration& declaration : _catalog->Modules()) {
    const GardenModuleAttribute& a = declaration.Attribute;
    GardenModuleInfo fresh{declaration.Target, declaration.Name, declaration.FullName, a.DependsOn, a.Externals,
                           a.Scenes, a.onRestart, a.Group, nullptr, nullptr, &declaration};
    if (GardenModuleInfo* earlier = TryFind(declaration.Target))
      *earlier = std::move(fresh);
    else
      _registry.push_back(std::move(fresh));
  }
  Log(std::string("Starting initialization") + (isRestart ? " (restart)" : ""));
}

// Depth-first walk per group. The map iterates its integer keys in ascending order, which gives
// the group order, and members keep registry order unless a dependency moves one forward.
std::vector<std::size_t> GardenModulesManager::SortByGroupAndDependencies(
    const std::vector<GardenModuleInfo>& modules) {
  std::map<int, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < modules.size(); ++i) groups[static_cast<int>(modules[i].Group)].push_back(i);
  auto indexOf = [&](std::type_index type) -> std::ptrdiff_t {
    for (std::size_t i = 0; i < modules.size(); ++i)
      if (modules[i].Target == type) return static_cast<std::ptrdiff_t>(i);
    // A dependency that is not in the registry gives -1 and is skipped, not treated as an error.
    return -1;
  };
  std::vector<std::size_t> sorted;
  for (const auto& [group, members] : groups) {
    std::set<std::size_t> visited, onPath;
    std::function<void(std::size_t)> visit = [&](std::size_t m) {
      // If A depends on B and B on A, visit(A) calls visit(B), which calls visit(A) while A is
      // still on the path, so the error names A. A module that depends on itself fails the same
      // way.
      if (onPath.count(m)) throw std::runtime_error("Cycle detected at " + modules[m].Name);
      if (visited.count(m)) return;
      onPath.insert(m);
      // Only same-group dependencies count: the group order alone decides between groups.
      for (std::type_index dependency : modules[m].DependsOn) {
        const std::ptrdiff_t d = indexOf(dependency);
        if (d >= 0 && modules[static_cast<std::size_t>(d)].Group == modules[m].Group)
          visit(static_cast<std::size_t>(d));
      }
      visited.insert(m);
      onPath.erase(m);
      // Added after its dependencies have been visited, which is what puts them first.
      sorted.push_back(m);
    };
    for (std::size_t m : members) visit(m);
  }
  return sorted;
}

platform::Routine GardenModulesManager::InitializeAsync(bool isRestart) {
  Discover(isRestart);
  // Sorted before any module is made, so a cycle stops the start-up with nothing created.
  std::vector<std::type_index> order;
  for (std::size_t index : SortByGroupAndDependencies(_registry)) order.push_back(_registry[index].Target);
  for (std::type_index type : order) {
    GardenModuleInfo* info = TryFind(type);
    // ReleaseNow may have removed the record during an earlier module's wait; such a module is not
    // started.
    if (!info) continue;
    const std::string name = info->Name;
    if (isRestart && !info->OnRestart) {
      Log("Skipping " + name + " (shouldRunOnRestart = false)");
      continue;
    }
    Log("Running " + name);
    StartModule(*info);
    // This copy keeps the module alive while its routine is suspended, even if the record is
    // removed meanwhile.
    std::shared_ptr<IGardenModule> module = info->Instance;
    platform::Routine start = module->InitializeAsync();
    co_await start;
    Log("Finished " + name);
  }
  Log("All steps completed.");
}

// Instance is stored before the child scope is built, so if a later step throws, ReleaseNow still
// finds something to release. OnBinding has to come before OnContainerBuilt and injection, which
// use the finished container.
void GardenModulesManager::StartModule(GardenModuleInfo& info) {
  info.Instance = info.Declaration->Create(*_scope);
  IGardenModule* module = info.Instance.get();
  info.Container = _scope->CreateChild(info.FullName, [module](platform::di::ContainerBuilder& builder) {
    module->OnBinding(builder);
  });
  module->OnContainerBuilt(*info.Container);
  InjectModule(info);
}

// The module itself is injected first, then outside objects, which are given both scopes, then
// scene objects, which are given the module's scope alone.
void GardenModulesManager::InjectModule(GardenModuleInfo& info) {
  info.Declaration->InjectSelf(*info.Instance, *info.Container);
  for (const GardenModuleExternal& external : info.Externals) external.inject(*_scope, *info.Container);
  for (const GardenModuleSceneType& scene : info.Scenes) scene.inject(*info.Container);
}

// Modules with OnRestart false are left out and keep their records. Records are only marked here
// and erased together at the end, so subscribers to OnReleased see a registry without them.
platform::Routine GardenModulesManager::ReleaseAsync() {
  const int generation = _releaseGeneration;
  std::vector<std::type_index> order;
  for (const GardenModuleInfo& info : _registry)
    if (info.OnRestart && !info.Released) order.push_back(info.Target);
  for (std::type_index type : order) {
    GardenModuleInfo* info = TryFind(type);
    if (!info || info->Released) continue;
    if (std::shared_ptr<IGardenModule> module = info->Instance) {
      info->Releasing = true;
      platform::Routine release = module->ReleaseAsync();
      co_await release;
      if (generation != _releaseGeneration) co_return;  // ReleaseNow has finished the release
      // The registry may have changed during the wait, so the old pointer cannot be reused.
      info = TryFind(type);
      if (!info) continue;
    }
    if (info->Container) info->Container->Dispose();
    info->Released = true;
  }
  RemoveReleased();
  _onReleased.OnNext();
}

// A second call finds nothing pending and returns without notifying again. Raising the generation,
// say from 0 to 1, makes a suspended ReleaseAsync that captured 0 return before it disposes or
// notifies a second time.
void GardenModulesManager::ReleaseNow() {
  bool pending = false;
  for (const GardenModuleInfo& info : _registry)
    pending |= info.OnRestart && !info.Released && (info.Instance || info.Container);
  if (!pending) return;
  ++_releaseGeneration;
  for (GardenModuleInfo& info : _registry) {
    if (!info.OnRestart || info.Released) continue;
    // With Releasing set, the first step has already run in ReleaseAsync and must not be repeated.
    if (info.Instance && !info.Releasing) {
      // The first step runs at once; the waits after it would outlive the scene.
      auto step = platform::StartRoutine(nullptr, info.Instance->ReleaseAsync());
      step.Stop();
    }
    if (info.Container) info.Container->Dispose();
    info.Released = true;
  }
  RemoveReleased();
  _onReleased.OnNext();
}

platform::Routine GardenModulesManager::RestartAsync() {
  Log("Restarting...");
  platform::Routine release = ReleaseAsync();
  co_await release;
  platform::Routine start = InitializeAsync(true);
  co_await start;
}

void GardenModulesManager::RemoveReleased() {
  std::erase_if(_registry, [](const GardenModuleInfo& info) { return info.Released; });
}

// The pointer is good only until the registry grows or shrinks.
GardenModuleInfo* GardenModulesManager::TryFind(std::type_index type) {
  for (GardenModuleInfo& info : _registry)
    if (info.Target == type) return &info;
  return nullptr;
}

const GardenModuleInfo& GardenModulesManager::Find(std::type_index type) const {
  for (const GardenModuleInfo& info : _registry)
    if (info.Target == type) return info;
  throw std::out_of_range(platform::TypeNames::Of(type).shortName + " is not a registered garden module");
}

}  // namespace Torvel::MiniGame::Garden
