#pragma once

#include <string>

#include "foundation/contracts/reward_source_type.h"

namespace Kordel::Script::Meta::RewardSystem {

// The member name; the number as text for a value outside the enumeration.
std::string ToString(RewardSourceType source);

}  // namespace Kordel::Script::Meta::RewardSystem
