#include "foundation/bootstrap/game_start.h"

#include "foundation/bootstrap/foundation_types.h"
#include "foundation/runtime/runtime_constants.h"
#include "platform/content/scene_loader.h"
#include "platform/di/lifetime_scope.h"
#include "platform/di/scene_scope.h"

namespace Kordel::Script {

struct GameStart::State {
  std::shared_ptr<platform::di::LifetimeScope> project;
};

GameStart::GameStart() : state_(std::make_unique<State>()) {
  RegisterFoundationTypes();
  state_->project = platform::di::LifetimeScope::CreateRoot("Project");
  platform::di::LifetimeScope::SetProjectScope(state_->project);
  platform::di::LifetimeScope::ClearParentForNextScene();
  // Every activated scene gets its scope (installers, build, injection) before its hooks.
  platform::SetSceneActivationHook([](platform::Scene& scene) { platform::di::BuildSceneScope(scene); });
}

GameStart::~GameStart() {
  platform::SetSceneActivationHook({});
  platform::di::LifetimeScope::ClearParentForNextScene();
  platform::di::LifetimeScope::SetProjectScope(nullptr);
}

void GameStart::Begin() { platform::LoadScene(RuntimeConstants::Scenes::Bootstrap, platform::LoadSceneMode::Single); }

}  // namespace Kordel::Script
