#pragma once

#include "meta/skins/character_skin_manager.h"
#include "platform/content/asset.h"
#include "platform/di/installer.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace Kordel::Script::Meta {

// Makes the run's one skin manager from its template under the parent that survives scene
// changes and binds it as the single CharacterSkinManager (and the skin contract).
class CharacterSkinInstaller final : public platform::Component, public platform::di::IInstaller {
 public:
  platform::AssetRef<platform::Template> _characterSkinManager;
  platform::Ref<platform::Transform> _dontDestroyOnLoad;

  void InstallBindings(platform::di::ContainerBuilder& builder) override;

 private:
  CharacterSkinManager* Make(platform::di::IObjectResolver& resolver);
};

}  // namespace Kordel::Script::Meta
