#include "services/analytics/analytic_service_base.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/core/type_name.h"

namespace Kordel::Script::Analytics {

namespace {

template <class Call>
void Guarded(IAnalyticsServicesItem& backend, std::string_view what, Call&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    platform::Log::Error("[AnalyticServiceBase] " + platform::TypeNames::Of(typeid(backend)).shortName + " failed on " +
                         std::string(what) + ": " + error.what());
  } catch (...) {
    platform::Log::Error("[AnalyticServiceBase] " + platform::TypeNames::Of(typeid(backend)).shortName + " failed on " +
                         std::string(what));
  }
}

bool Listed(AnalyticsType kind, std::initializer_list<AnalyticsType> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

AnalyticServiceBase::AnalyticServiceBase(AnalyticsParameters& eventParameters, AnalyticsBackends backends)
    : _eventParameters(eventParameters), _backends(std::move(backends)) {}

void AnalyticServiceBase::SendEvent() {
  static const AnalyticsDictionary empty;
  const AnalyticsDictionary* parameters = _eventParameters.MainParameters;
  SendEvent(_eventParameters.EventName, parameters ? *parameters : empty);
}

void AnalyticServiceBase::SendEvent(std::string_view name, const AnalyticsDictionary& parameters) {
  for (const auto& backend : _backends)
    if (backend) Guarded(*backend, name, [&] { backend->SendEvent(name, parameters); });
}

void AnalyticServiceBase::SendAdRevenue(const AdImpressionData& impression,
                                        std::initializer_list<AnalyticsType> kinds) {
  for (const auto& backend : _backends)
    if (backend && Listed(backend->GetAnalyticsType(), kinds))
      Guarded(*backend, "ad revenue", [&] { backend->SendAdRevenue(impression); });
}

void AnalyticServiceBase::SendInAppPurchaseRevenue(const StoreProduct& product,
                                                   std::initializer_list<AnalyticsType> kinds) {
  for (const auto& backend : _backends)
    if (backend && Listed(backend->GetAnalyticsType(), kinds))
      Guarded(*backend, "purchase revenue", [&] { backend->SendInAppPurchaseRevenue(product); });
}

}  // namespace Kordel::Script::Analytics
