#include "foundation/stand_ins/advertisement_manager_stand_in.h"

#include "platform/engine/time.h"

namespace Kordel::Script::Advertisement {

void AdvertisementManagerStandIn::Initialize() {
  asked_ = true;
  askedFrame_ = platform::Time::FrameCount();
  // No SDK to wait for: the (empty) set of presenters is ready at once.
  if (!never_) sdkInitialized_.Invoke();
}

bool AdvertisementManagerStandIn::Initialized() const {
  return asked_ && !never_ && platform::Time::FrameCount() > askedFrame_;
}

}  // namespace Kordel::Script::Advertisement
