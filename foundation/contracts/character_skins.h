#pragma once

#include <string>

#include "platform/content/asset.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Meta {

// One skin as the layers below the meta layer read it.
class ICharacterSkin {
 public:
  virtual ~ICharacterSkin() = default;
  // The skin asset's GUID.
  virtual const std::string& Id() const = 0;
  virtual const std::string& Name() const = 0;
  // The playable character spawned with this skin.
  virtual const platform::AssetRef<platform::Template>& CharacterShooterControllerTemplate() const = 0;
};

// The owner of every skin for the run. The meta layer implements it; the player spawner, the
// boosters and the analytics hub reach it through this contract.
class ICharacterSkinManager {
 public:
  virtual ~ICharacterSkinManager() = default;
  // Builds the skins and picks the worn one; once, before any skin is read.
  virtual void Initialize() = 0;
  // The worn skin, or the one lent for this climb; null before Initialize.
  virtual const ICharacterSkin* CurrentSkin() const = 0;
  // Wears an owned skin and saves it; nothing when it is already worn.
  virtual void SetCurrentSkin(const std::string& skinId, bool sendEvent) = 0;
  // Shows and spawns a skin for one climb without saving it as worn.
  virtual void ApplyTemporarySkin(const std::string& skinId) = 0;
  virtual void ResetTemporarySkin() = 0;
  virtual bool CheckUnlockSkin(const std::string& guid) = 0;
  virtual void OpenSkin(const std::string& whereGetting, const std::string& guid) = 0;
  virtual void InvokeCharacterDestroyed() = 0;
  // Fired after the worn skin changed and after a temporary skin was applied.
  virtual platform::reactive::ReactiveCommand<>& OnSkinSelected() = 0;
  // Fired just before the player is re-made for a new skin.
  virtual platform::reactive::ReactiveCommand<>& OnCharacterDestroyed() = 0;

  // The current skin's name, empty while there is none (analytics reports carry it).
  const std::string& CurrentSkinName() const {
    static const std::string none;
    const ICharacterSkin* skin = CurrentSkin();
    return skin ? skin->Name() : none;
  }
};

}  // namespace Kordel::Script::Meta
