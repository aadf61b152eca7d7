#pragma once

#include <string>

#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"

namespace Kordel::Script::UI {

// The on-screen ability button of the player's HUD, as the game members and abilities hold it.
class ICharacterAbilityView {
 public:
  virtual ~ICharacterAbilityView() = default;
  virtual platform::reactive::Observable<platform::reactive::Unit> OnActivateClick() const = 0;
  virtual void SetSkillIcon(const std::string& sprite) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace Kordel::Script::UI
