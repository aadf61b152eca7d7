#pragma once

#include <functional>
#include <vector>

#include "climb/characters/throw_trigger.h"
#include "platform/engine/object.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Core::Escape {

// The pickup spots of a fight: some live (shown, listened to), the rest hidden. A collected
// spot is replaced by a hidden one drawn before it goes back, so never by itself.
class ThrowSpots {
 public:
  using Spot = Throw::ThrowTrigger;
  ~ThrowSpots() { Unsubscribe(); }

  // Every spot hidden and inactive; none live.
  void Reset(const std::vector<platform::Ref<Spot>>& spots);
  // A uniform draw over the hidden spots made live; false when none is hidden.
  bool ActivateRandom();
  void DeactivateAll();
  // Replaces a live spot by a hidden one; a spot that is not live is ignored.
  void Collected(Spot* spot);

  const std::vector<platform::Ref<Spot>>& Active() const { return _active; }
  const std::vector<platform::Ref<Spot>>& Inactive() const { return _inactive; }

 private:
  Spot* TakeRandomInactive();
  void Activate(Spot& spot);
  void Deactivate(Spot& spot);
  void Unsubscribe();

  std::vector<platform::Ref<Spot>> _active;
  std::vector<platform::Ref<Spot>> _inactive;
  std::vector<std::pair<platform::Ref<Spot>, platform::reactive::EventToken>> _tokens;
};

}  // namespace Kordel::Script::Core::Escape
