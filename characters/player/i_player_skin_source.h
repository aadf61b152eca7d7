#pragma once

#include "platform/content/asset.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Meta {

// What the player manager and the mini-game builder need of the skins owner: the current skin's
// character template and the two skin-change commands (the skins owner implements it).
class IPlayerSkinSource {
 public:
  virtual ~IPlayerSkinSource() = default;
  // The current skin's character template; none when no skin is set.
  virtual const platform::Template* CurrentCharacterTemplate() const = 0;
  // Fired after the current skin changed or a temporary skin was applied.
  virtual platform::reactive::ReactiveCommand<>& SkinSelectedCommand() = 0;
  // The player manager fires it just before it re-creates the player for a new skin.
  virtual platform::reactive::ReactiveCommand<>& CharacterDestroyedCommand() = 0;
};

}  // namespace Kordel::Script::Meta
