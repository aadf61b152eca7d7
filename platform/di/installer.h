#pragma once

#include "platform/di/container_builder.h"

namespace platform::di {

// Adds bindings to the container being built. Installer components are components that also
// implement this; side effects while binding are allowed.
class IInstaller {
 public:
  virtual ~IInstaller() = default;
  virtual void InstallBindings(ContainerBuilder& builder) = 0;
};

}  // namespace platform::di
