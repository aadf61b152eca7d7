#include "platform/di/container_builder.h"

#include <algorithm>

#include "platform/di/lifetime_scope.h"
#include "platform/engine/game_object.h"

namespace platform::di {

ContainerBuilder::ContainerBuilder(std::shared_ptr<LifetimeScope> parent, std::string name)
    : parent_(std::move(parent)), name_(std::move(name)) {}

ContainerBuilder::~ContainerBuilder() = default;

detail::Registration& ContainerBuilder::Add(std::unique_ptr<detail::Registration> reg) {
  if (built_) throw ContainerError("The container of " + name_ + " is already built");
  registrations_.push_back(std::move(reg));
  return *registrations_.back();
}

std::shared_ptr<LifetimeScope> ContainerBuilder::Build() {
  if (built_) throw ContainerError("The container of " + name_ + " is already built");
  built_ = true;
  if (parent_ && parent_->IsDisposed()) throw ContainerError("The parent of " + name_ + " is disposed");
  std::shared_ptr<LifetimeScope> scope(new LifetimeScope(name_, parent_));
  scope->Adopt(std::move(registrations_));
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [](const auto& c) { return c.expired(); }),
                   siblings.end());
    siblings.push_back(scope);
  }
  scope->MakeEager();
  for (auto& callback : buildCallbacks_) callback(*scope);
  return scope;
}

bool ContainerBuilder::SkipsInstallersOf(const GameObject& object) const {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const GameObject* go = &t->GetGameObject();
    if (std::find(skippedInstallerRoots_.begin(), skippedInstallerRoots_.end(), go) != skippedInstallerRoots_.end())
      return true;
  }
  return false;
}

}  // namespace platform::di
