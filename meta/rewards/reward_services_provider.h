/*
 * Carries the account, currency, skin and panel services from the installer to the rewards. The
 * service types are only forward declared, so including this header does not pull theirs in.
 * Rewards read through the interface, while the code that sets things up fills the concrete class.
 */
#pragma once

namespace Kordel::Script::Data {
class AccountDataController;
}
namespace Kordel::Script::Currencies {
class ICurrencyProvider;
}
namespace Corvane::PanelManager {
class IPanelManager;
}

namespace Kordel::Script::Meta {

class CharacterSkinManager;

// The account services every reward works with.
class IRewardServicesProvider {
 public:
  virtual ~IRewardServicesProvider() = default;
  // This getter and the three below return null until the service is set, and also when the
  // container had none to resolve, so callers must allow for it.
  virtual Data::AccountDataController* DataController() const = 0;
  virtual Currencies::ICurrencyProvider* CurrencyProvider() const = 0;
  virtual CharacterSkinManager* SkinManager() const = 0;
  virtual Corvane::PanelManager::IPanelManager* PanelManager() const = 0;
  // Travels with the services; the reward application itself never reads it.
  virtual bool AutoBuy() const = 0;
  virtual void SetAutoBuy(bool autoBuy) = 0;
};

// The service setters exist only here, so code holding the interface cannot swap a service;
// AutoBuy is the one value it can change.
class RewardServicesProvider final : public IRewardServicesProvider {
 public:
  Data::AccountDataController* DataController() const override { return dataController_; }
  Currencies::ICurrencyProvider* CurrencyProvider() const override { return currencyProvider_; }
  CharacterSkinManager* SkinManager() const override { return skinManager_; }
  Corvane::PanelManager::IPanelManager* PanelManager() const override { return panelManager_; }
  bool AutoBuy() const override { return autoBuy_; }
  void SetAutoBuy(bool autoBuy) override { autoBuy_ = autoBuy; }

  void SetDataController(Data::AccountDataController* value) { dataController_ = value; }
  void SetCurrencyProvider(Currencies::ICurrencyProvider* value) { currencyProvider_ = value; }
  void SetSkinManager(CharacterSkinManager* value) { skinManager_ = value; }
  void SetPanelManager(Corvane::PanelManager::IPanelManager* value) { panelManager_ = value; }

 private:
  // None of these four is owned; each service must outlive its use through this provider.
  Data::AccountDataController* dataController_ = nullptr;
  Currencies::ICurrencyProvider* currencyProvider_ = nullptr;
  CharacterSkinManager* skinManager_ = nullptr;
  Corvane::PanelManager::IPanelManager* panelManager_ = nullptr;
  // Off until RewardInstaller::Start turns it on.
  bool autoBuy_ = false;
};

}  // namespace Kordel::Script::Meta
