#pragma once

#include <string>

namespace Kordel::Script::Core::Emotions {

// Whether an emotion id is still configured (the emotions list implements it).
class IEmotionCatalogue {
 public:
  virtual ~IEmotionCatalogue() = default;
  virtual bool HasEmotion(const std::string& guid) const = 0;
};

}  // namespace Kordel::Script::Core::Emotions
