#include "foundation/contracts/advertisement.h"

#include "platform/engine/time.h"

namespace Kordel::Script::Advertisement {

void AdvertisementManagerStandIn::Initialize() {
  asked_ = true;
  askedFrame_ = platform::Time::FrameCount();
}

bool AdvertisementManagerStandIn::Initialized() const {
  return asked_ && !never_ && platform::Time::FrameCount() > askedFrame_;
}

}  // namespace Kordel::Script::Advertisement
