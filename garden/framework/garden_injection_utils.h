#pragma once

#include <memory>
#include <utility>

#include "garden/framework/garden_module.h"
#include "platform/di/container_builder.h"
#include "platform/di/marked_injection.h"

namespace Torvel::MiniGame::Garden {

class GardenInjectionUtils {
 public:
  // A single instance, made on first resolve, under its own type.
  template <typename T>
  static void Bind(platform::di::ContainerBuilder& builder) {
    builder.Register<T>(platform::di::Lifetime::Singleton).AsSelf();
  }
  template <typename T>
  static void Bind(platform::di::ContainerBuilder& builder, std::shared_ptr<T> instance) {
    builder.RegisterInstance(std::move(instance)).AsSelf();
  }
  // Fills the target's members that carry the mark from the scope.
  template <typename Mark = GardenModuleInjectAttribute, typename T>
  static void Inject(platform::di::IObjectResolver& scope, T& target) {
    platform::di::InjectMarked<Mark>(scope, target);
  }
  // The constructor with the most parameters that the scope and the extras can fill, then the
  // members of the mark; "No suitable constructor found for type ..." when none can be filled.
  template <typename T, typename Mark = GardenModuleInjectAttribute, typename... Extras>
  static std::shared_ptr<T> Construct(platform::di::IObjectResolver& scope, Extras&&... extras) {
    return platform::di::ConstructChoosing<T, Mark>(scope, std::forward<Extras>(extras)...);
  }
};

}  // namespace Torvel::MiniGame::Garden
