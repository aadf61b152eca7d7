/*
 * Looks up emotions by GUID with a linear walk over the list, stepping over empty references so
 * that an unset slot neither matches nor is dereferenced.
 */
#include "characters/emotions/dance_animation_config.h"

namespace Kordel::Script::Core::Emotions {

std::string DanceAnimationConfig::GetAnimationName(const std::string& guid) const {
  for (const auto& emotion : _emotionsData)
    if (emotion && emotion->Guid() == guid) return emotion->AnimationName;
  return {};
}

bool DanceAnimationConfig::Contains(const std::string& guid) const {
  for (const auto& emotion : _emotionsData)
    if (emotion && emotion->Guid() == guid) return true;
  return false;
}

}  // namespace Kordel::Script::Core::Emotions
