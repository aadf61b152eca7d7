/*
 * Registers a factory that clones the skin manager template on resolve, injects the copy and hands
 * out its manager component under both contracts and its own type.
 */
#include "meta/skins/character_skin_installer.h"

#include <stdexcept>

#include "platform/content/instantiate.h"
#include "platform/di/container_builder.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Meta {

void CharacterSkinInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  builder.RegisterNewComponent<CharacterSkinManager>([this](platform::di::IObjectResolver& resolver) { return Make(resolver); })
      .As<ICharacterSkinManager, IPlayerSkinSource>()
      .AsSelf();
}

CharacterSkinManager* CharacterSkinInstaller::Make(platform::di::IObjectResolver& resolver) {
  if (!_characterSkinManager) throw std::runtime_error("[CharacterSkinInstaller] No skin manager template is set");
  platform::InstantiateParams params;
  params.parent = _dontDestroyOnLoad.Get();
  // Injection runs before the copy's lifecycle, so lifecycle methods already find the account that
  // Construct stores.
  params.beforeLifecycle = [&resolver](platform::GameObject& root) { resolver.InjectGameObject(root); };
  auto copy = platform::InstantiateTemplate(*_characterSkinManager, params);
  auto* manager = copy ? copy->GetComponent<CharacterSkinManager>() : nullptr;
  // A failed copy and a copy without the component both end here, so Make never returns null.
  if (!manager)
    throw std::runtime_error("The skin manager template " + _characterSkinManager->Path() + " has no CharacterSkinManager");
  return manager;
}

}  // namespace Kordel::Script::Meta
