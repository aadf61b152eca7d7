#pragma once

#include <string>
#include <vector>

#include "foundation/scenes/scene_manager.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"

namespace KV::SomeProject::Infrastructure::SceneManager {

// Makes sure the asset packs a scene's environment needs are on the device, then creates the
// environment. Pack failures are logged and never stop the switch.
class EnvironmentLoader final : public platform::Behaviour, public ISceneLoadRequirement {
 public:
  platform::AssetRef<platform::Template> _environmentAssetReference;
  std::vector<std::string> _requiredAssetPacks;
  int _priority = 50;

  int Priority() const override { return _priority; }
  platform::Routine WaitUntilRequirementMet() override;
  platform::GameObject* LoadedEnvironment() const { return _loadedEnvironmentInstance.Get(); }

 private:
  platform::Ref<platform::GameObject> _loadedEnvironmentInstance;
};

}  // namespace KV::SomeProject::Infrastructure::SceneManager
