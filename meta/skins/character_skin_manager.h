#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/player/i_player_skin_source.h"
#include "foundation/account/account_data.h"
#include "foundation/contracts/character_skins.h"
#include "meta/skins/character_skin.h"
#include "platform/content/asset.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/component.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Meta::League::Config {
class RewardConfigBase;
}

namespace Kordel::Script::Meta {

class MenuCharacterSkinViewer;

// The owner of every skin for the whole run: ownership from the account, the default skins,
// the worn skin and the events that the player spawner, the menu viewers and the shop follow.
class CharacterSkinManager final : public platform::Component, public ICharacterSkinManager, public IPlayerSkinSource {
 public:
  platform::AssetRef<CharacterSkinsConfig> _characterSkinsConfig;

  void Construct(Data::AccountDataController& accountDataController) { _accountDataController = &accountDataController; }
  static inline const platform::di::Members<&CharacterSkinManager::Construct> InjectMembers{};

  void Initialize() override;
  bool IsInitialized() const { return _initialized; }
  // Every skin in the configuration's order.
  std::vector<CharacterSkin*> Skins() const;
  const CharacterSkin* CurrentSkin() const override { return _currentSkin; }

  void SetCurrentSkin(const std::string& skinId, bool sendEvent) override;
  void ApplyTemporarySkin(const std::string& skinId) override;
  void ResetTemporarySkin() override;
  void SetSkinView(const std::string& skinId);
  void ResetSkinView();
  void OpenSkin(const std::string& whereGetting, const std::string& guid) override;
  void UnlockSkin(const std::string& guid);
  bool CheckUnlockSkin(const std::string& guid) override;
  // An owned skin reward becomes its consolation; anything else is returned as it is.
  const League::Config::RewardConfigBase* CheckCollectedSkin(const League::Config::RewardConfigBase* reward);
  // The first skin with that name, or null.
  CharacterSkin* GetSkin(const std::string& skinName) const;
  // The skin with that GUID, or null.
  CharacterSkin* FindSkin(const std::string& guid) const;
  const Data::CharacterSkinData* GetSkinData(const std::string& guid);
  void SetSkinViewer(MenuCharacterSkinViewer* viewer) { _skinViewer = viewer; }
  MenuCharacterSkinViewer* SkinViewer() const { return _skinViewer; }
  void InvokeCharacterDestroyed() override { _onCharacterDestroyed.Execute(); }

  // The skin to show.
  platform::reactive::ReactiveCommand<const CharacterSkin*>& OnSkinChanged() { return _onSkinChanged; }
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return _onSkinSelected; }
  platform::reactive::ReactiveCommand<>& OnCharacterDestroyed() override { return _onCharacterDestroyed; }

  // What the player spawner reads.
  const platform::Template* CurrentCharacterTemplate() const override {
    return _currentSkin ? _currentSkin->CharacterShooterControllerTemplate().Get() : nullptr;
  }
  platform::reactive::ReactiveCommand<>& SkinSelectedCommand() override { return _onSkinSelected; }
  platform::reactive::ReactiveCommand<>& CharacterDestroyedCommand() override { return _onCharacterDestroyed; }

  void OnDestroy() override { _disposable.Clear(); }

 private:
  void BuildSkins();
  void ValidateSkins();
  // The saved worn skin, or null when its id names none.
  CharacterSkin* SavedSkin() const;
  CharacterSkin* FirstDefaultSkin() const;
  void Apply(CharacterSkin* skin);

  Data::AccountDataController* _accountDataController = nullptr;
  bool _initialized = false;
  std::vector<std::unique_ptr<CharacterSkin>> _ordered;
  std::map<std::string, CharacterSkin*> _skins;
  CharacterSkin* _currentSkin = nullptr;
  MenuCharacterSkinViewer* _skinViewer = nullptr;
  platform::reactive::ReactiveCommand<const CharacterSkin*> _onSkinChanged;
  platform::reactive::ReactiveCommand<> _onSkinSelected;
  platform::reactive::ReactiveCommand<> _onCharacterDestroyed;
  platform::reactive::CompositeDisposable _disposable;
};

}  // namespace Kordel::Script::Meta
