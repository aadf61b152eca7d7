#include "foundation/currency/currency.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/core/log.h"

namespace Kordel::Script::Currencies {

std::string ToString(CurrencyType type) {
  for (const auto& member : EnumMembers(type))
    if (member.value == type) return std::string(member.name);
  return std::to_string(static_cast<int>(type));
}

bool Currency::Apply(int amount, const std::string& description, const std::string& sourceType,
                     const std::string& itemName, bool sendAnalytics) {
  if (amount == 0) return false;
  return writeThrough_(amount, description, sourceType, itemName, sendAnalytics);
}

bool Currency::TryRemoveCurrency(int amount, const std::string& description, const std::string& sourceType,
                                 const std::string& itemName, bool sendAnalytics) {
  // Wide: the absolute value of the smallest int does not fit an int.
  const long long cost = amount < 0 ? -static_cast<long long>(amount) : amount;
  if (Amount() < cost) return false;
  ChangeCurrency(-static_cast<int>(cost), description, sourceType, itemName, sendAnalytics);
  return true;
}

void Currency::ChangeCurrency(int amount, const std::string& description, const std::string& sourceType,
                              const std::string& itemName, bool sendAnalytics) {
  if (Apply(amount, description, sourceType, itemName, sendAnalytics)) OnCurrencyChanged.Execute(Amount());
}

void Currency::ChangeCurrencyQueue(int amount, const std::string& description, const std::string& sourceType,
                                   const std::string& itemName, bool sendAnalytics) {
  Apply(amount, description, sourceType, itemName, sendAnalytics);
}

void Currency::SendQueueInvoke() { OnCurrencyChanged.Execute(Amount()); }

CurrencyProvider::CurrencyProvider(Data::AccountDataController& account) {
  currencies_.emplace(CurrencyType::Coin,
                      std::make_unique<Currency>(
                          CurrencyType::Coin, [&account] { return account.Currency(); },
                          [&account](int amount, const std::string& description, const std::string& sourceType,
                                     const std::string& itemName, bool sendAnalytics) {
                            return account.ChangeCurrency(amount, description, sourceType, itemName, sendAnalytics);
                          }));
  currencies_.emplace(CurrencyType::Star,
                      std::make_unique<Currency>(
                          CurrencyType::Star, [&account] { return account.StarCurrency(); },
                          [&account](int amount, const std::string& description, const std::string& sourceType,
                                     const std::string& itemName, bool) {
                            return account.ChangeStarCurrency(amount, description, sourceType, itemName);
                          }));
}

Currency& CurrencyProvider::GetCurrency(CurrencyType type) {
  auto it = currencies_.find(type);
  if (it == currencies_.end()) throw std::out_of_range("Currency of type " + ToString(type) + " not found.");
  return *it->second;
}

std::string CurrencyIconConfig::GetSpriteOfType(CurrencyType type) const {
  for (const auto& entry : _currencyIconProviders)
    if (entry._currencyType == type) return entry._sprite;
  platform::Log::Error("icon for currency type " + ToString(type) + " not found");
  return {};
}

}  // namespace Kordel::Script::Currencies
