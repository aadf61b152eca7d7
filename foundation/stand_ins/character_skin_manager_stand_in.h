#pragma once

#include <string>
#include <utility>

#include "foundation/contracts/character_skins.h"

namespace Kordel::Script::Meta {

// A skin owner with one named skin, for the layers below the meta layer to test against.
class CharacterSkinManagerStandIn final : public ICharacterSkinManager {
 public:
  void Initialize() override { initialized_ = true; }
  bool IsInitialized() const { return initialized_; }
  const ICharacterSkin* CurrentSkin() const override { return &skin_; }
  void SetCurrentSkinName(std::string name) { skin_.name = std::move(name); }
  void SetCurrentSkin(const std::string& skinId, bool) override { Wear(skinId); }
  void ApplyTemporarySkin(const std::string& skinId) override { Wear(skinId); }
  void ResetTemporarySkin() override {}
  bool CheckUnlockSkin(const std::string&) override { return true; }
  void OpenSkin(const std::string&, const std::string&) override {}
  void InvokeCharacterDestroyed() override { onCharacterDestroyed_.Execute(); }
  platform::reactive::ReactiveCommand<>& OnSkinSelected() override { return onSkinSelected_; }
  platform::reactive::ReactiveCommand<>& OnCharacterDestroyed() override { return onCharacterDestroyed_; }

 private:
  struct Skin final : ICharacterSkin {
    std::string id, name;
    platform::AssetRef<platform::Template> character;
    const std::string& Id() const override { return id; }
    const std::string& Name() const override { return name; }
    const platform::AssetRef<platform::Template>& CharacterShooterControllerTemplate() const override {
      return character;
    }
  };
  void Wear(const std::string& skinId) {
    if (skin_.id == skinId) return;
    skin_.id = skinId;
    onSkinSelected_.Execute();
  }
  bool initialized_ = false;
  Skin skin_;
  platform::reactive::ReactiveCommand<> onSkinSelected_, onCharacterDestroyed_;
};

}  // namespace Kordel::Script::Meta
