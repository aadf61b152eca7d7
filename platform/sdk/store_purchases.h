#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/engine/async_op.h"
#include "platform/reactive/event.h"
#include "platform/sdk/stand_in_record.h"

namespace platform::sdk {

// The store's in-app purchases.

struct StoreProduct {
  std::string Id;
  std::string StoreSpecificId;
  std::string LocalizedTitle;
  Decimal LocalizedPrice;
  std::string IsoCurrencyCode;
  std::string TransactionId;
};

enum class PurchaseResult { Done, Cancelled, Failed };
const char* PurchaseResultName(PurchaseResult result);

class IStorePurchases {
 public:
  virtual ~IStorePurchases() = default;
  // The product of an id, none when the store does not know it.
  virtual std::optional<StoreProduct> FindProduct(std::string_view id) const = 0;
  virtual AsyncOp<PurchaseResult> Purchase(std::string_view id) = 0;
  // Every purchase that ends, with its product when the store knows it.
  virtual reactive::Event<const std::optional<StoreProduct>&, PurchaseResult>& OnPurchaseResult() = 0;
};

IStorePurchases& StorePurchases();
void SetStorePurchases(IStorePurchases* store);

// Where a desktop host asks the player to confirm a stand-in purchase ("test store"): it calls
// `answered` later, with Done for a purchase and Cancelled otherwise.
class IStorePurchaseView {
 public:
  virtual ~IStorePurchaseView() = default;
  virtual void Confirm(const std::string& productId, std::function<void(PurchaseResult)> answered) = 0;
};

// Knows the products it is given and answers each purchase after a few frames: done, or
// cancelled when scripted so (Fail fails it, NeverAnswer leaves it pending). With a view set,
// a purchase scripted to answer asks the view instead. Records to analytics/store.jsonl.
class StorePurchasesStandIn final : public IStorePurchases {
 public:
  static constexpr const char* RecordFile = "analytics/store.jsonl";

  void AddProduct(StoreProduct product) { _products.push_back(std::move(product)); }
  std::optional<StoreProduct> FindProduct(std::string_view id) const override;
  AsyncOp<PurchaseResult> Purchase(std::string_view id) override;
  reactive::Event<const std::optional<StoreProduct>&, PurchaseResult>& OnPurchaseResult() override { return *_result; }

  StandInAnswer Answer = StandInAnswer::Answer;
  int FramesToAnswer = 1;
  void SetView(IStorePurchaseView* view) { _view = view; }

 private:
  IStorePurchaseView* _view = nullptr;
  std::vector<StoreProduct> _products;
  std::shared_ptr<reactive::Event<const std::optional<StoreProduct>&, PurchaseResult>> _result =
      std::make_shared<reactive::Event<const std::optional<StoreProduct>&, PurchaseResult>>();
  StandInRecord _record{RecordFile};
  int _transactions = 0;
};

// The process's stand-in, the store unless a test set another.
StorePurchasesStandIn& StorePurchasesStandInInstance();

}  // namespace platform::sdk
