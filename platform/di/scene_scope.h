#pragma once

// The scope of a scene: built between deserialising the scene and running its lifecycle.

#include <memory>

#include "platform/di/installer.h"
#include "platform/di/lifetime_scope.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace platform::di {

// Runs the installer components on `root` and its descendants that are active in hierarchy,
// in pre-order, except those the builder was told to skip. The list is taken before the first
// one runs.
void RunInstallers(GameObject& root, ContainerBuilder& builder);

// Builds the scene's scope under `parent`: installers of the roots in scene order, the build
// (non-lazy bindings, then build callbacks), then injection of every component of the scene,
// inactive ones included. The scope becomes the scene's attachment and is disposed when the
// scene unloads.
std::shared_ptr<LifetimeScope> BuildSceneScope(Scene& scene, std::shared_ptr<LifetimeScope> parent);
// Under the parent set for the next scene, else the project scope.
std::shared_ptr<LifetimeScope> BuildSceneScope(Scene& scene);

// The scope attached to a scene, or null.
LifetimeScope* SceneScope(const Scene& scene);

}  // namespace platform::di
