#pragma once

// A built container. Scopes form a tree: the project scope, "Shared" under it, one scope per
// loaded scene under Shared. A scope resolves its own bindings first, then its parent's.
// Singletons are made by the scope that binds them, from its own bindings and its parents';
// transients are made from the scope that asked.
//
// Dispose (also on destruction) disposes the children first, newest first, then the
// singletons this scope made that are disposable, in reverse creation order.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/container_builder.h"
#include "platform/di/object_resolver.h"
#include "platform/di/registration.h"

namespace platform::di {

class LifetimeScope final : public IObjectResolver, public std::enable_shared_from_this<LifetimeScope> {
 public:
  ~LifetimeScope() override;
  LifetimeScope(const LifetimeScope&) = delete;
  LifetimeScope& operator=(const LifetimeScope&) = delete;

  // A root scope (the project scope), filled by `install`.
  static std::shared_ptr<LifetimeScope> CreateRoot(std::string name,
                                                   const std::function<void(ContainerBuilder&)>& install = {});
  // A child of this built scope; may be called while another builder is being filled.
  std::shared_ptr<LifetimeScope> CreateChild(std::string name,
                                             const std::function<void(ContainerBuilder&)>& install = {});

  const std::string& Name() const override { return name_; }
  const std::shared_ptr<LifetimeScope>& Parent() const { return parent_; }
  bool IsDisposed() const { return disposed_; }
  void Dispose();

  Resolved ResolveRaw(std::type_index type) override;
  std::vector<Resolved> ResolveAllRaw(std::type_index type) override;

  // Process-wide slots the scene loader reads: the scope the next scene's scope goes under,
  // and the project scope it falls back to.
  static void SetParentForNextScene(std::shared_ptr<LifetimeScope> parent);
  static const std::shared_ptr<LifetimeScope>& ParentForNextScene();
  static void ClearParentForNextScene();
  static void SetProjectScope(std::shared_ptr<LifetimeScope> project);
  static const std::shared_ptr<LifetimeScope>& ProjectScope();

 private:
  friend class ContainerBuilder;
  LifetimeScope(std::string name, std::shared_ptr<LifetimeScope> parent);

  void Adopt(std::vector<std::unique_ptr<detail::Registration>> registrations);
  void MakeEager();
  std::shared_ptr<void> Produce(detail::Registration& reg, IObjectResolver& requester);
  Resolved Produce(detail::Registration& reg, IObjectResolver& requester, std::type_index contract);
  void CheckUsable() const;

  std::string name_;
  std::shared_ptr<LifetimeScope> parent_;
  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::unordered_map<std::type_index, std::vector<detail::Registration*>> byContract_;  // binding order
  std::vector<std::weak_ptr<LifetimeScope>> children_;                                  // creation order
  struct Made {
    std::shared_ptr<void> object;
    void (*dispose)(void*);
  };
  std::vector<Made> disposables_;  // creation order
  bool disposed_ = false;
};

}  // namespace platform::di
