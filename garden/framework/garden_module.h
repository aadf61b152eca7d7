#pragma once

// The garden's modules: each declares its group, its dependencies inside the group, and which
// services and scene components get their module-injected members from its own child scope.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/di/marked_injection.h"
#include "platform/engine/engine.h"
#include "platform/engine/routine.h"

namespace Torvel::MiniGame::Garden {

// Run order of the groups, by number.
enum class GardenModuleGroup { System = 0, Data = 1, Logic = 2, Facade = 3, UserInsight = 4 };

// The mark of members filled from a module's scope (GardenInjectionUtils::Inject).
struct GardenModuleInjectAttribute {};

class IGardenModule {
 public:
  virtual ~IGardenModule() = default;
  // Bindings of the module's own child scope, before it is built.
  virtual void OnBinding(platform::di::ContainerBuilder&) {}
  virtual void OnContainerBuilt(platform::di::LifetimeScope&) {}
  // Each waits one frame unless the module does more.
  virtual platform::Routine InitializeAsync();
  virtual platform::Routine ReleaseAsync();
};

// A service bound in the garden scope whose module-injected members come from a module's scope.
struct GardenModuleExternal {
  std::type_index type;
  void (*inject)(platform::di::IObjectResolver& garden, platform::di::IObjectResolver& module);
};
template <typename T>
GardenModuleExternal External() {
  return {typeid(T), [](platform::di::IObjectResolver& garden, platform::di::IObjectResolver& module) {
            platform::di::InjectMarked<GardenModuleInjectAttribute>(module, garden.Resolve<T>());
          }};
}

// Scene components (inactive ones included) filled from a module's scope, by their own class.
struct GardenModuleSceneType {
  std::type_index type;
  void (*inject)(platform::di::IObjectResolver& module);
};
template <typename T>
GardenModuleSceneType SceneType() {
  return {typeid(T), [](platform::di::IObjectResolver& module) {
            for (T* found : platform::Engine::Current().FindObjectsOfType<T>(true))
              platform::di::InjectMarkedComponent<GardenModuleInjectAttribute>(module, *found);
          }};
}

// The declaration that makes a class a garden module.
struct GardenModuleAttribute {
  GardenModuleGroup Group = GardenModuleGroup::Logic;
  std::vector<std::type_index> DependsOn{};
  bool onRestart = true;
  std::vector<GardenModuleExternal> Externals{};
  std::vector<GardenModuleSceneType> Scenes{};
};

// One module class as the registry discovers it.
struct GardenModuleDeclaration {
  std::type_index Target;
  std::string Name;      // short, for the log lines
  std::string FullName;  // the child scope's name
  GardenModuleAttribute Attribute;
  // Made through the garden scope (constructor and ordinary injection).
  std::shared_ptr<IGardenModule> (*Create)(platform::di::IObjectResolver& garden);
  // The module's own module-injected members.
  void (*InjectSelf)(IGardenModule& module, platform::di::IObjectResolver& moduleScope);
};

template <typename T>
GardenModuleDeclaration DeclareGardenModule(GardenModuleAttribute attribute) {
  static_assert(std::is_base_of_v<IGardenModule, T>, "a garden module implements IGardenModule");
  return {typeid(T),
          platform::ShortTypeName<T>(),
          platform::FullTypeName<T>(),
          std::move(attribute),
          [](platform::di::IObjectResolver& garden) -> std::shared_ptr<IGardenModule> {
            return garden.Instantiate<T>();
          },
          [](IGardenModule& module, platform::di::IObjectResolver& moduleScope) {
            platform::di::InjectMarked<GardenModuleInjectAttribute>(moduleScope, static_cast<T&>(module));
          }};
}

// The running record of one module.
struct GardenModuleInfo {
  std::type_index Target;
  std::string Name;
  std::string FullName;
  std::vector<std::type_index> DependsOn;
  std::vector<GardenModuleExternal> Externals;
  std::vector<GardenModuleSceneType> Scenes;
  bool OnRestart = true;
  GardenModuleGroup Group = GardenModuleGroup::Logic;
  std::shared_ptr<IGardenModule> Instance{};
  std::shared_ptr<platform::di::LifetimeScope> Container{};
  const GardenModuleDeclaration* Declaration = nullptr;
  bool Releasing = false;
  bool Released = false;
};

// The module classes in registration order (the order that decides inside a group where
// dependencies do not, and the release order). Bind an instance in the garden scope to use
// another list; the shipped one is GardenModuleCatalog::Shipped().
class GardenModuleCatalog {
 public:
  explicit GardenModuleCatalog(std::vector<GardenModuleDeclaration> modules) : _modules(std::move(modules)) {}
  const std::vector<GardenModuleDeclaration>& Modules() const { return _modules; }
  static const GardenModuleCatalog& Shipped();

 private:
  std::vector<GardenModuleDeclaration> _modules;
};

}  // namespace Torvel::MiniGame::Garden
