/*
 * Sets up a small working meta run for tests: an engine, an account kept in a temporary folder,
 * three skins, two emotions and recorders in place of analytics. The constructor points
 * process-wide state at the fixture and ends with a fresh account; the destructor undoes this.
 * Tests adjust the skin list or account, call MakeSkinManager, and may call LoadAccount to see
 * what was really saved. Meta and account reports share one list, so their relative order can be
 * checked.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/account/account_data_controller.h"
#include "foundation/currency/currency.h"
#include "foundation/panels/panel_manager.h"
#include "foundation/panels/screen_slot.h"
#include "foundation/save/save_settings.h"
#include "foundation/stand_ins/chest_window_stand_in.h"
#include "meta/rewards/meta_analytics.h"
#include "meta/rewards/reward_configs.h"
#include "meta/skins/character_skin_manager.h"
#include "meta/testing/fake_screens.h"
#include "platform/core/log.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/testing/temp_folder.h"

namespace Kordel::Script::Meta::testing {

// Every meta report as one line: "collected Currency 50 League".
class RecordingMetaAnalytics final : public IMetaAnalytics {
 public:
  std::vector<std::string> lines;
  void SendCollectedRewardEvent(std::string_view type, std::string_view reward, std::string_view where) override {
    lines.push_back("collected " + std::string(type) + " " + std::string(reward) + " " + std::string(where));
  }
  void SendOpenSkinEvent(std::string_view skin, std::string_view where) override {
    lines.push_back("open_skin " + std::string(skin) + " " + std::string(where));
  }
  // The new skin comes first: Pirate in place of Ninja gives "set_skin Pirate Ninja", and an empty
  // unset leaves a space at the end.
  void SendSetSkinEvent(std::string_view set, std::string_view unset) override {
    lines.push_back("set_skin " + std::string(set) + " " + std::string(unset));
  }
  void SendOfferShowEvent(std::string_view id, std::string_view before) override {
    lines.push_back("offer_show " + std::string(id) + " " + std::string(before));
  }
  void SendOfferCloseEvent(std::string_view id, std::string_view before, std::string_view close) override {
    lines.push_back("offer_close " + std::string(id) + " " + std::string(before) + " " + std::string(close));
  }
};

// The account's own reports, in the same list as the meta ones, so their order shows.
class RecordingAccountAnalytics final : public Data::IAccountAnalytics {
 public:
  // Keeps a reference, so the list must outlive this recorder; the fixture passes analytics.lines.
  explicit RecordingAccountAnalytics(std::vector<std::string>& lines) : lines_(lines) {}
  // The fields follow the parameter order: "Gold", "add", 5, "x", "Shop", "Chest" gives "currency
  // Gold add 5 x Shop Chest".
  void SendCurrencyChangedEvent(const std::string& type, const std::string& op, int count, const std::string& d,
                                const std::string& source, const std::string& item) override {
    lines_.push_back("currency " + type + " " + op + " " + std::to_string(count) + " " + d + " " + source + " " + item);
  }
  void SendSetEmotionEvent(const std::string& name) override { lines_.push_back("set_emotion " + name); }
  void SendOpenEmotionEvent(const std::string& name, const std::string& s) override {
    lines_.push_back("open_emotion " + name + " " + s);
  }
  void SendAddTicketEvent(const std::string& source, int amount) override {
    lines_.push_back("add_ticket " + source + " " + std::to_string(amount));
  }
  // Leaves no line, so a test cannot check map item reports through the list.
  void SendCollectedMapItemEvent(const std::string&, Data::ProgressCollectableItemType, const std::string&) override {}

 private:
  std::vector<std::string>& lines_;
};

// A chest window that records how it was set up.
class FakeChestWindow final : public FakeScreen, public ChestWindowStandIn {
 public:
  std::vector<std::string> calls;
  // Returns itself so that setters can be chained, and calls keeps their order, for example
  // "banner on" before "open".
  IChestWindowController& SetRewardSourceType(RewardSystem::RewardSourceType source) override {
    calls.push_back("source " + RewardSystem::ToString(source));
    return *this;
  }
  IChestWindowController& SetIsActiveBanner(bool active) override {
    calls.push_back(std::string("banner ") + (active ? "on" : "off"));
    return *this;
  }
  IChestWindowController& SetNeedInterstitial(bool need) override {
    calls.push_back(std::string("interstitial ") + (need ? "on" : "off"));
    return *this;
  }
  void Open() override {
    // Keeps isOpen right; the shared log gets a line only when one is set, while calls gets "open"
    // either way.
    FakeScreen::Open();
    calls.push_back("open");
  }
};

// Hands out the fake chest window for its type.
class FakePanelManager final : public Corvane::PanelManager::IPanelManager {
 public:
  std::shared_ptr<FakeChestWindow> chest = std::make_shared<FakeChestWindow>();
  Corvane::PanelManager::PanelDispatcher& GetPanelDispatcher() override { throw std::logic_error("no dispatcher"); }
  // Any PanelTypeInfo gets the chest; the overload below gives null for every type but
  // FakeChestWindow.
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(const Corvane::PanelManager::PanelTypeInfo&) override {
    return chest;
  }
  std::shared_ptr<Corvane::PanelManager::IPanelController> LoadPanel(std::type_index type) override {
    return type == typeid(FakeChestWindow) ? chest : nullptr;
  }
  void OpenPanels(std::initializer_list<std::type_index>) override {}
  void ClosePanels(std::initializer_list<std::type_index>) override {}
  bool IsLoaded(std::type_index) const override { return true; }
};

// T needs a default constructor and SetIdentity. The name "Ninja" becomes the path "Test/Ninja".
template <typename T>
std::shared_ptr<T> MakeAsset(const std::string& guid, const std::string& name) {
  auto asset = std::make_shared<T>();
  asset->SetIdentity(guid, "Test/" + name, name);
  return asset;
}

// A run with an account in a folder of its own, the meta reports recorded, a skin list of
// three (the first one the default) and two emotions.
class MetaTest : public ::testing::Test {
 protected:
  static constexpr const char* NinjaId = "00000000-0000-4000-8000-000000000001";
  static constexpr const char* PirateId = "00000000-0000-4000-8000-000000000002";
  static constexpr const char* RobotId = "00000000-0000-4000-8000-000000000003";
  static constexpr const char* WaveId = "00000000-0000-4000-8000-0000000000e1";
  static constexpr const char* SpinId = "00000000-0000-4000-8000-0000000000e2";

  MetaTest() {
    // Read before it is replaced, because the destructor has to restore it.
    previousDataPath_ = platform::Application::PersistentDataPath();
    platform::Application::SetPersistentDataPath(folder_.Path());
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    // A plain pointer to a member goes into process-wide state, so the destructor must clear it.
    IMetaAnalytics::Set(&analytics);
    Corvane::PanelManager::ScreenSlot<IChestWindowController>::SetPanelType(typeid(FakeChestWindow));
    engine = std::make_unique<platform::Engine>();
    skinsConfig = MakeAsset<CharacterSkinsConfig>("00000000-0000-4000-8000-0000000000c0", "Skins");
    // The order sets the indexes: Ninja 0, Pirate 1, Robot 2. Tests rely on it, as with _skins[2]
    // for Robot.
    for (auto [id, name] : {std::pair{NinjaId, "Ninja"}, std::pair{PirateId, "Pirate"}, std::pair{RobotId, "Robot"}}) {
      auto skin = MakeAsset<CharacterSkinAssetData>(id, name);
      skin->_nameSkin = name;
      skinsConfig->_skins.emplace_back(skin);
    }
    skinsConfig->_defaultSkinsIndex = {0};
    wave = MakeAsset<Core::Emotions::EmotionDataConfig>(WaveId, "Wave");
    wave->ViewName = "Wave";
    spin = MakeAsset<Core::Emotions::EmotionDataConfig>(SpinId, "Spin");
    spin->ViewName = "Spin";
    NewAccount();
  }
  ~MetaTest() override {
    skins = nullptr;
    // The engine goes before the account, so the account is still there while the engine shuts
    // down; the manager holds a plain pointer to it. Both go before folder_, which is destroyed
    // after this body.
    engine.reset();
    account.reset();
    IMetaAnalytics::Set(nullptr);
    Corvane::PanelManager::ScreenSlot<IChestWindowController>::SetPanelType(std::nullopt);
    KV::Lumo::SaveSystem::SaveGlobalSettings::ResetStorageLocation();
    platform::Application::SetPersistentDataPath(previousDataPath_);
  }

  // The account as a fresh process would read it from the save folder.
  void LoadAccount() {
    account = std::make_shared<Data::AccountDataController>();
    account->SetAnalytics(std::make_shared<RecordingAccountAnalytics>(analytics.lines));
    account->Load();
    currencies = std::make_unique<Currencies::CurrencyProvider>(*account);
    provider.SetDataController(account.get());
    provider.SetCurrencyProvider(currencies.get());
    provider.SetPanelManager(&panels);
    // A manager made earlier still points at the replaced account, so it is withdrawn until
    // MakeSkinManager sets a new one.
    provider.SetSkinManager(nullptr);
  }

  // A first start: nothing saved, and no coins or stars, so that balances read as gains.
  void NewAccount() {
    // The account is let go before its files are deleted, and a missing folder is no error for
    // remove_all.
    account.reset();
    std::filesystem::remove_all(std::filesystem::path(folder_.Path()) / "QuickSave");
    LoadAccount();
    // Set in memory only: a LoadAccount with no Save before it does not bring these zeros back.
    account->Data.Currency = 0;
    account->Data.StarCurrency = 0;
  }

  // Does by hand what injection does in a run. Initialize builds the skins at once from the list
  // and the account, so both are set before it, and skins must be added to the list before this
  // call.
  CharacterSkinManager& MakeSkinManager() {
    auto& object = platform::GameObject::Create("CharacterSkinManager");
    skins = &object.AddComponent<CharacterSkinManager>();
    skins->_characterSkinsConfig = platform::AssetRef<CharacterSkinsConfig>(skinsConfig);
    skins->Construct(*account);
    skins->Initialize();
    provider.SetSkinManager(skins);
    return *skins;
  }

  platform::LogCapture log{true};
  // Declared before engine and account, so it is destroyed after them; the account's recorder
  // writes into its lines.
  RecordingMetaAnalytics analytics;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<CharacterSkinsConfig> skinsConfig;
  std::shared_ptr<Core::Emotions::EmotionDataConfig> wave, spin;
  std::shared_ptr<Data::AccountDataController> account;
  std::unique_ptr<Currencies::CurrencyProvider> currencies;
  FakePanelManager panels;
  RewardServicesProvider provider;
  // Not owned through this pointer; null until MakeSkinManager runs.
  CharacterSkinManager* skins = nullptr;

 private:
  platform::testing::TempFolder folder_;
  std::string previousDataPath_;
};

}  // namespace Kordel::Script::Meta::testing
