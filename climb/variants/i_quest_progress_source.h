#pragma once

#include <functional>

#include "foundation/account/account_data.h"
#include "platform/reactive/disposable.h"

namespace Kordel::Script::Core::Ascendo {

// A map quest giver as the quest-run tracks see it: it reports every progress change of its
// active quest. The meta layer's quest giver implements it.
class IQuestProgressSource {
 public:
  virtual ~IQuestProgressSource() = default;
  virtual platform::reactive::Disposable SubscribeQuestProgress(std::function<void(Data::QuestId)> handler) = 0;
};

}  // namespace Kordel::Script::Core::Ascendo
