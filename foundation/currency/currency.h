#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/account/account_data_controller.h"
#include "platform/codec/json_mapping.h"
#include "platform/reactive/reactive_command.h"

namespace Kordel::Script::Currencies {

enum class CurrencyType { None = 0, Coin = 1, Star = 2, Cash = 3 };
constexpr auto EnumMembers(CurrencyType) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{CurrencyType::None, "None"}, EnumMember{CurrencyType::Coin, "Coin"},
                    EnumMember{CurrencyType::Star, "Star"}, EnumMember{CurrencyType::Cash, "Cash"}};
}
std::string ToString(CurrencyType type);

// One spendable balance. The balance lives in the account only: a currency reads it through, and
// every change through the currency is written to the account at once, so the two never drift.
class Currency {
 public:
  // Writes a change to the account; false when the account refused it.
  using WriteThrough = std::function<bool(int amount, const std::string& description, const std::string& sourceType,
                                          const std::string& itemName, bool sendAnalytics)>;

  Currency(CurrencyType type, std::function<int()> balance, WriteThrough writeThrough)
      : Type(type), balance_(std::move(balance)), writeThrough_(std::move(writeThrough)) {}
  Currency(const Currency&) = delete;
  Currency& operator=(const Currency&) = delete;

  const CurrencyType Type;
  int Amount() const { return balance_(); }
  platform::reactive::ReactiveCommand<int> OnCurrencyChanged;

  bool HasCurrency(int amount) const { return Amount() >= amount; }
  // Takes |amount| when the balance covers it; returns whether it did.
  bool TryRemoveCurrency(int amount, const std::string& description, const std::string& sourceType,
                         const std::string& itemName, bool sendAnalytics);
  void ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                      const std::string& itemName, bool sendAnalytics);
  // Applied and written through at once, published later by SendQueueInvoke (reward screens).
  void ChangeCurrencyQueue(int amount, const std::string& description, const std::string& sourceType,
                           const std::string& itemName, bool sendAnalytics);
  void SendQueueInvoke();

 private:
  bool Apply(int amount, const std::string& description, const std::string& sourceType, const std::string& itemName,
             bool sendAnalytics);
  std::function<int()> balance_;
  WriteThrough writeThrough_;
};

class ICurrencyProvider {
 public:
  virtual ~ICurrencyProvider() = default;
  // Coin or Star; any other type throws std::out_of_range "Currency of type {0} not found.".
  virtual Currency& GetCurrency(CurrencyType type) = 0;
};

class CurrencyProvider final : public ICurrencyProvider {
 public:
  explicit CurrencyProvider(Data::AccountDataController& account);
  Currency& GetCurrency(CurrencyType type) override;

 private:
  std::map<CurrencyType, std::unique_ptr<Currency>> currencies_;
};

// Icons of the currencies, by type.
struct CurrencyIconProvider {
  CurrencyType _currencyType = CurrencyType::None;
  std::string _sprite;
};

struct CurrencyIconConfig {
  std::vector<CurrencyIconProvider> _currencyIconProviders;
  // The first matching entry's icon; an error log and empty when none matches.
  std::string GetSpriteOfType(CurrencyType type) const;
};

}  // namespace Kordel::Script::Currencies
