#include "platform/di/lifetime_scope.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform::di {
namespace {

// Registrations being made on this thread, innermost last.
thread_local std::vector<const detail::Registration*> tBuilding;

class BuildingGuard {
 public:
  explicit BuildingGuard(const detail::Registration& reg) {
    if (std::find(tBuilding.begin(), tBuilding.end(), &reg) != tBuilding.end())
      throw ContainerError("Cycle detected at " + reg.typeName);
    tBuilding.push_back(&reg);
  }
  ~BuildingGuard() { tBuilding.pop_back(); }
  BuildingGuard(const BuildingGuard&) = delete;
  BuildingGuard& operator=(const BuildingGuard&) = delete;
};

std::shared_ptr<LifetimeScope>& NextSceneParentSlot() {
  static std::shared_ptr<LifetimeScope> slot;
  return slot;
}
std::shared_ptr<LifetimeScope>& ProjectSlot() {
  static std::shared_ptr<LifetimeScope> slot;
  return slot;
}

}  // namespace

LifetimeScope::LifetimeScope(std::string name, std::shared_ptr<LifetimeScope> parent)
    : name_(std::move(name)), parent_(std::move(parent)) {}

LifetimeScope::~LifetimeScope() { Dispose(); }

std::shared_ptr<LifetimeScope> LifetimeScope::CreateRoot(std::string name,
                                                         const std::function<void(ContainerBuilder&)>& install) {
  ContainerBuilder builder(nullptr, std::move(name));
  if (install) install(builder);
  return builder.Build();
}

std::shared_ptr<LifetimeScope> LifetimeScope::CreateChild(std::string name,
                                                          const std::function<void(ContainerBuilder&)>& install) {
  ContainerBuilder builder(shared_from_this(), std::move(name));
  if (install) install(builder);
  return builder.Build();
}

void LifetimeScope::Adopt(std::vector<std::unique_ptr<detail::Registration>> registrations) {
  registrations_ = std::move(registrations);
  for (auto& reg : registrations_) {
    if (reg->contracts.empty()) reg->contracts.push_back({reg->type, reg->selfCast});
    for (const auto& contract : reg->contracts) byContract_[contract.type].push_back(reg.get());
  }
}

void LifetimeScope::MakeEager() {
  for (auto& reg : registrations_)
    if (reg->eager) Produce(*reg, *this);
}

void LifetimeScope::CheckUsable() const {
  if (disposed_) throw ContainerError("The scope " + name_ + " is disposed");
}

std::shared_ptr<void> LifetimeScope::Produce(detail::Registration& reg, IObjectResolver& requester) {
  if (reg.instance) {
    if (reg.life && !reg.life->target) throw StaleRefError(reg.typeName);
    return reg.instance;
  }
  BuildingGuard guard(reg);
  IObjectResolver& from = reg.lifetime == Lifetime::Singleton ? static_cast<IObjectResolver&>(*this) : requester;
  std::shared_ptr<void> made = reg.make(from);
  if (!made) throw ContainerError(reg.typeName + " factory returned nothing");
  if (reg.lifetime == Lifetime::Singleton) {
    if (reg.lifelineOf) reg.life = reg.lifelineOf(made.get());
    reg.instance = made;
    if (reg.dispose) disposables_.push_back({made, reg.dispose});
  }
  return made;
}

IObjectResolver::Resolved LifetimeScope::Produce(detail::Registration& reg, IObjectResolver& requester,
                                                 std::type_index contract) {
  std::shared_ptr<void> made = Produce(reg, requester);
  bool kept = reg.instance != nullptr;
  for (const auto& c : reg.contracts)
    if (c.type == contract) return {std::shared_ptr<void>(made, c.cast(made.get())), kept};
  return {made, kept};  // unreachable: the index only lists bound contracts
}

IObjectResolver::Resolved LifetimeScope::ResolveRaw(std::type_index type) {
  CheckUsable();
  for (LifetimeScope* scope = this; scope; scope = scope->parent_.get()) {
    auto it = scope->byContract_.find(type);
    if (it != scope->byContract_.end() && !it->second.empty()) {
      scope->CheckUsable();
      return scope->Produce(*it->second.back(), *this, type);
    }
  }
  return {};
}

std::vector<IObjectResolver::Resolved> LifetimeScope::ResolveAllRaw(std::type_index type) {
  CheckUsable();
  std::vector<Resolved> out;
  for (LifetimeScope* scope = this; scope; scope = scope->parent_.get()) {
    auto it = scope->byContract_.find(type);
    if (it == scope->byContract_.end() || it->second.empty()) continue;
    scope->CheckUsable();
    // Copied: making one may not disturb the walk.
    auto bindings = it->second;
    for (auto* reg : bindings) out.push_back(scope->Produce(*reg, *this, type));
    break;
  }
  return out;
}

void LifetimeScope::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  auto children = std::move(children_);
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto child = it->lock()) child->Dispose();
  auto made = std::move(disposables_);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    try {
      it->dispose(it->object.get());
    } catch (const std::exception& e) {
      Log::Exception(e, "Dispose in scope " + name_);
    }
  }
  made.clear();
  for (auto& reg : registrations_) reg->instance.reset();
}

void LifetimeScope::SetParentForNextScene(std::shared_ptr<LifetimeScope> parent) {
  NextSceneParentSlot() = std::move(parent);
}
const std::shared_ptr<LifetimeScope>& LifetimeScope::ParentForNextScene() { return NextSceneParentSlot(); }
void LifetimeScope::ClearParentForNextScene() { NextSceneParentSlot().reset(); }
void LifetimeScope::SetProjectScope(std::shared_ptr<LifetimeScope> project) { ProjectSlot() = std::move(project); }
const std::shared_ptr<LifetimeScope>& LifetimeScope::ProjectScope() { return ProjectSlot(); }

}  // namespace platform::di
