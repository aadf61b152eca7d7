#pragma once

#include <string>

namespace Kordel::Script::Core::Emotions {

// The emotions list as the characters reach it (the list itself is a meta-layer asset).
class IEmotionCatalogue {
 public:
  virtual ~IEmotionCatalogue() = default;
  // Whether an emotion id is still configured.
  virtual bool HasEmotion(const std::string& guid) const = 0;
  // Its animator state; empty for an id no emotion has.
  virtual std::string GetAnimationName(const std::string& guid) const = 0;
  // Any configured emotion's id, drawn through the engine's random service; empty for no emotion.
  virtual std::string RandomEmotionGuid() const = 0;
};

}  // namespace Kordel::Script::Core::Emotions
