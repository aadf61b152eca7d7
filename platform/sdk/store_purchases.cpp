/*
 * Answers purchases from a list of known products and picks the process's store. Purchase records
 * the call before anything else and returns an operation that is still pending; either the view or
 * a frame delay answers it later, completing the operation first and then invoking the shared
 * result event.
 */
#include "platform/sdk/store_purchases.h"

#include "platform/codec/json.h"

namespace platform::sdk {

namespace {
IStorePurchases* g_store = nullptr;
}

StorePurchasesStandIn& StorePurchasesStandInInstance() {
  static StorePurchasesStandIn standIn;
  return standIn;
}
IStorePurchases& StorePurchases() { return g_store ? *g_store : StorePurchasesStandInInstance(); }
void SetStorePurchases(IStorePurchases* store) { g_store = store; }

const char* PurchaseResultName(PurchaseResult result) {
  switch (result) {
    case PurchaseResult::Done: return "Done";
    case PurchaseResult::Cancelled: return "Cancelled";
    case PurchaseResult::Failed: return "Failed";
  }
  return "Failed";
}

// Returns a copy, so Purchase can set a TransactionId without touching the list; among duplicate
// ids the first added wins.
std::optional<StoreProduct> StorePurchasesStandIn::FindProduct(std::string_view id) const {
  for (const auto& product : _products)
    if (product.Id == id) return product;
  return std::nullopt;
}

AsyncOp<PurchaseResult> StorePurchasesStandIn::Purchase(std::string_view id) {
  _record.Write("Purchase", {{"product_id", std::string(id)}, {"answer", StandInAnswerName(Answer)}});
  AsyncOp<PurchaseResult> op;
  if (Answer == StandInAnswer::NeverAnswer) return op;
  std::optional<StoreProduct> product = FindProduct(id);
  // Cancelled and failed purchases use up a number too, while unknown ids and NeverAnswer do not.
  if (product) product->TransactionId = "stand-in-" + std::to_string(++_transactions);
  if (_view && Answer == StandInAnswer::Answer) {
    // The view alone decides when and how this ends; FramesToAnswer plays no part here.
    _view->Confirm(std::string(id), [event = _result, op, product](PurchaseResult result) {
      op.Complete(result);
      event->Invoke(product, result);
    });
    return op;
  }
  const PurchaseResult result = Answer == StandInAnswer::Answer   ? PurchaseResult::Done
                                : Answer == StandInAnswer::Cancel ? PurchaseResult::Cancelled
                                                                  : PurchaseResult::Failed;
  // The answer may come after this stand-in is gone: it reaches the shared event only.
  AnswerAfterFrames(FramesToAnswer, [event = _result, op, product, result] {
    op.Complete(result);
    event->Invoke(product, result);
  });
  return op;
}

}  // namespace platform::sdk
