#pragma once

#include <string>

#include "foundation/contracts/advertisement.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/operators.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::UI::Controller {

// The end of one ad attempt: the first of the ad closing or failing to load (a refused show
// raises the failure at once).
inline platform::reactive::Observable<platform::reactive::Unit> AdAttemptEnded(Advertisement::IAdsPresenter& ads) {
  using platform::reactive::Unit;
  return platform::reactive::Merge(ads.OnAdsClosed().AsObservable().Select([](const std::string&) { return Unit{}; }),
                                   ads.OnAdsLoadFail().AsObservable())
      .First();
}

}  // namespace Kordel::Script::UI::Controller
