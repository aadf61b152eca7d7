/*
 * Builds one CharacterSkin per configured GUID and keeps the worn skin in step with the account.
 * Initialize must run after Construct: it builds the skins, then grants the defaults and settles
 * on a skin to wear. The account holds the saved id, while _currentSkin is the skin in use and may
 * be a temporary one. CharacterSkin::Unlock reaches the account through a subscription made here,
 * and changes of skin go out through _onSkinChanged and _onSkinSelected.
 */
#include "meta/skins/character_skin_manager.h"

#include <set>

#include "foundation/account/account_data_controller.h"
#include "meta/rewards/meta_analytics.h"
#include "meta/rewards/reward_configs.h"
#include "platform/core/log.h"

namespace Kordel::Script::Meta {

// The flag is set before the command runs, so subscribers already see the skin as unlocked. A
// repeated call reports and notifies again, so the callers here check ownership first.
void CharacterSkin::Unlock(const std::string& whereGetting, bool sendEvent) {
  isUnlocked_ = true;
  if (sendEvent) IMetaAnalytics::Current().SendOpenSkinEvent(Name(), whereGetting);
  OnIsUnlockedChanged.Execute(true);
}

void CharacterSkinsConfig::Validate(std::vector<std::string>& errors) const {
  // With three skins the valid indexes are 0 to 2, so 3 and -1 each add an error; nothing is
  // thrown or corrected.
  for (int index : _defaultSkinsIndex)
    if (index < 0 || index >= static_cast<int>(_skins.size()))
      errors.push_back("default skin index " + std::to_string(index) + " is outside the skin list");
  if (_defaultSkinsIndex.empty()) errors.push_back("no default skin: a new player would wear nothing");
}

void CharacterSkinManager::Initialize() {
  if (_initialized) return;
  // Set before the account check, so a start without an account is logged once and not tried
  // again.
  _initialized = true;
  if (!_accountDataController) {
    platform::Log::Error("[CharacterSkinManager] No account to read the skins from");
    return;
  }
  BuildSkins();
  ValidateSkins();
}

void CharacterSkinManager::BuildSkins() {
  const CharacterSkinsConfig* config = _characterSkinsConfig.Get();
  if (!config) {
    platform::Log::Error("[CharacterSkinManager] No skins configuration is set");
    return;
  }
  for (const auto& entry : config->Skins()) {
    const CharacterSkinAssetData* asset = entry.Get();
    if (!asset) continue;
    const std::string& guid = asset->Guid();
    // The GUID decides what a duplicate is. The first asset keeps its place; later ones are only
    // logged.
    if (auto it = _skins.find(guid); it != _skins.end()) {
      platform::Log::Error("Skin with id " + guid + " already exists");
      platform::Log::Error("Skin name " + asset->AssetName() + " already exists, exits skin " + it->second->Name());
      continue;
    }
    auto skin = std::make_unique<CharacterSkin>(*asset, GetSkinData(guid) != nullptr);
    auto* account = _accountDataController;
    // The lambda holds its own copy of guid, since the local is only a reference. It updates the
    // account but does not save it.
    _disposable.Add(skin->OnIsUnlockedChanged.Subscribe([account, guid](bool unlocked) {
      if (unlocked) account->OpenSkin(guid);
    }));
    // _skins points at what _ordered owns, so the raw pointer is taken before the move empties
    // skin.
    _skins.emplace(guid, skin.get());
    _ordered.push_back(std::move(skin));
  }
}

CharacterSkin* CharacterSkinManager::FirstDefaultSkin() const {
  const CharacterSkinsConfig* config = _characterSkinsConfig.Get();
  if (!config) return nullptr;
  for (int index : config->_defaultSkinsIndex) {
    if (index < 0 || index >= static_cast<int>(config->_skins.size()) || !config->_skins[index]) continue;
    return FindSkin(config->_skins[index]->Guid());
  }
  return nullptr;
}

void CharacterSkinManager::ValidateSkins() {
  const CharacterSkinsConfig* config = _characterSkinsConfig.Get();
  if (!config) return;
  for (int index : config->_defaultSkinsIndex) {
    if (index < 0 || index >= static_cast<int>(config->_skins.size()) || !config->_skins[index]) {
      platform::Log::Error("[CharacterSkinManager] Default skin index " + std::to_string(index) + " names no skin");
      continue;
    }
    CharacterSkin* skin = FindSkin(config->_skins[index]->Guid());
    // No report goes out for a default skin, but the subscription still records it in the account.
    if (skin && !skin->IsUnlocked()) skin->Unlock("default_skin", false);
  }
  CharacterSkin* first = FirstDefaultSkin();
  const auto& saved = _accountDataController->CurrentCharacterSkinId();
  // On a first start this saves the default skin together with the unlocks made above, so
  // SavedSkin finds it next.
  if ((!saved || saved->empty()) && first) SetCurrentSkin(first->Id(), false);
  CharacterSkin* worn = SavedSkin();
  if (!worn && first) {
    // A content update removed the worn skin: wear the first default one instead of failing.
    platform::Log::Error("[CharacterSkinManager] The saved skin " + saved.value_or("") +
                         " names no skin; wearing " + first->Name());
    _accountDataController->SetCurrentCharacterSkinId(first->Id());
    _accountDataController->Save();
    worn = first;
  }
  if (!worn) platform::Log::Error("[CharacterSkinManager] There is no skin to wear");
  // A plain assignment: no event is raised here, and the pointer may stay null.
  _currentSkin = worn;
}

std::vector<CharacterSkin*> CharacterSkinManager::Skins() const {
  std::vector<CharacterSkin*> out;
  out.reserve(_ordered.size());
  for (const auto& skin : _ordered) out.push_back(skin.get());
  return out;
}

CharacterSkin* CharacterSkinManager::FindSkin(const std::string& guid) const {
  auto it = _skins.find(guid);
  return it == _skins.end() ? nullptr : it->second;
}

CharacterSkin* CharacterSkinManager::SavedSkin() const {
  if (!_accountDataController) return nullptr;
  const auto& saved = _accountDataController->CurrentCharacterSkinId();
  return saved ? FindSkin(*saved) : nullptr;
}

void CharacterSkinManager::Apply(CharacterSkin* skin) {
  _currentSkin = skin;
  _onSkinChanged.Execute(skin);
}

void CharacterSkinManager::SetCurrentSkin(const std::string& skinId, bool sendEvent) {
  if (!_accountDataController) return;
  const auto& saved = _accountDataController->CurrentCharacterSkinId();
  if (saved && *saved == skinId) return;
  CharacterSkin* skin = FindSkin(skinId);
  if (!skin) {
    platform::Log::Error("[CharacterSkinManager] No skin has id " + skinId);
    return;
  }
  // Sent before Apply, while _currentSkin is still the skin being taken off: going from Ninja to
  // Pirate reports Pirate, then Ninja.
  if (sendEvent && saved && !saved->empty())
    IMetaAnalytics::Current().SendSetSkinEvent(skin->Name(), _currentSkin ? _currentSkin->Name() : std::string());
  _accountDataController->SetCurrentCharacterSkinId(skinId);
  _accountDataController->Save();
  Apply(skin);
  _onSkinSelected.Execute();
}

void CharacterSkinManager::ApplyTemporarySkin(const std::string& skinId) {
  CharacterSkin* skin = FindSkin(skinId);
  if (!skin) {
    platform::Log::Error("[CharacterSkinManager] No skin has id " + skinId);
    return;
  }
  // The account is left alone, so ResetTemporarySkin can return to the saved skin.
  Apply(skin);
  _onSkinSelected.Execute();
}

void CharacterSkinManager::ResetTemporarySkin() {
  if (CharacterSkin* worn = SavedSkin()) Apply(worn);
}

void CharacterSkinManager::SetSkinView(const std::string& skinId) {
  // Only the event is raised; _currentSkin stays, so the spawner's template does not change.
  if (CharacterSkin* skin = FindSkin(skinId)) _onSkinChanged.Execute(skin);
}

void CharacterSkinManager::ResetSkinView() {
  if (CharacterSkin* worn = SavedSkin()) _onSkinChanged.Execute(worn);
}

void CharacterSkinManager::OpenSkin(const std::string& whereGetting, const std::string& guid) {
  platform::Log::Info(whereGetting + " " + guid);
  if (CheckUnlockSkin(guid)) return;
  CharacterSkin* skin = FindSkin(guid);
  if (!skin) {
    platform::Log::Error("[CharacterSkinManager] No skin has id " + guid + "; nothing granted");
    return;
  }
  // Nothing is saved here; the grant lasts past this run only if a later Save follows.
  skin->Unlock(whereGetting, true);
}

// Writes to the account directly and sends no report itself. The account is given the id even when
// no skin has it.
void CharacterSkinManager::UnlockSkin(const std::string& guid) {
  if (!_accountDataController) return;
  _accountDataController->OpenSkin(guid);
  if (CharacterSkin* skin = FindSkin(guid)) skin->MarkUnlocked();
}

bool CharacterSkinManager::CheckUnlockSkin(const std::string& guid) { return GetSkinData(guid) != nullptr; }

const Data::CharacterSkinData* CharacterSkinManager::GetSkinData(const std::string& guid) {
  return _accountDataController ? _accountDataController->GetSkin(guid) : nullptr;
}

const League::Config::RewardConfigBase* CharacterSkinManager::CheckCollectedSkin(
    const League::Config::RewardConfigBase* reward) {
  // The cast gives null for a null reward and for other reward types, and both come back
  // unchanged. The swap needs a skin, a consolation and ownership in the account.
  const auto* skinReward = dynamic_cast<const League::Config::SkinRewardConfig*>(reward);
  if (!skinReward || !skinReward->characterSkin || !skinReward->onSkinCollected) return reward;
  return CheckUnlockSkin(skinReward->characterSkin->Guid()) ? skinReward->onSkinCollected.Get() : reward;
}

CharacterSkin* CharacterSkinManager::GetSkin(const std::string& skinName) const {
  for (const auto& skin : _ordered)
    if (skin->Name() == skinName) return skin.get();
  return nullptr;
}

}  // namespace Kordel::Script::Meta
