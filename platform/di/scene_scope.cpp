#include "platform/di/scene_scope.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace platform::di {

void RunInstallers(GameObject& root, ContainerBuilder& builder) {
  std::vector<Ref<Component>> installers;
  for (IInstaller* installer : root.GetComponentsInChildren<IInstaller>(false))
    installers.emplace_back(dynamic_cast<Component*>(installer));
  for (auto& installer : installers) {
    Component* live = installer.Get();
    if (!live || builder.SkipsInstallersOf(live->GetGameObject())) continue;
    dynamic_cast<IInstaller&>(*live).InstallBindings(builder);
  }
}

std::shared_ptr<LifetimeScope> BuildSceneScope(Scene& scene, std::shared_ptr<LifetimeScope> parent) {
  ContainerBuilder builder(std::move(parent), scene.Name());
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : scene.GetRootObjects()) roots.emplace_back(root);
  for (auto& root : roots)
    if (GameObject* live = root.Get()) RunInstallers(*live, builder);
  std::shared_ptr<LifetimeScope> scope = builder.Build();
  scene.SetAttachment(scope);
  std::weak_ptr<LifetimeScope> weak = scope;
  scene.OnUnloaded([weak] {
    if (auto alive = weak.lock()) alive->Dispose();
  });
  for (GameObject* root : scene.GetRootObjects()) scope->InjectGameObject(*root);
  return scope;
}

std::shared_ptr<LifetimeScope> BuildSceneScope(Scene& scene) {
  const auto& next = LifetimeScope::ParentForNextScene();
  return BuildSceneScope(scene, next ? next : LifetimeScope::ProjectScope());
}

LifetimeScope* SceneScope(const Scene& scene) { return scene.Attachment<LifetimeScope>(); }

}  // namespace platform::di
