#pragma once

namespace Kordel::Script::RateUs {

// What the account's start-up needs of the store-review prompt (RateUsController): whether the
// prompt may still be shown this run. The prompt's layer implements it on its component.
class IRateUsPrompt {
 public:
  virtual ~IRateUsPrompt() = default;
  virtual void SetNeedRateUs(bool needShowRateUs) = 0;
};

}  // namespace Kordel::Script::RateUs
