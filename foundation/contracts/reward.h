#pragma once

#include <string>

// One grant, made for one use and dropped. It sits below the meta layer, which makes the grants,
// because the chest window's contract hands them on.
namespace Kordel::Script::Meta::RewardSystem {

class IReward {
 public:
  virtual ~IReward() = default;
  // True when the caller applies it after its own animation.
  virtual bool AwaitApply() const = 0;
  virtual void Apply(const std::string& whereGetting) = 0;
};

}  // namespace Kordel::Script::Meta::RewardSystem
