#pragma once

namespace Kordel::Script::QuestSystem {

class Quest;

// The quest overlay's controller as the quest board opens it; its claim button collects the quest.
class IQuestOverlay {
 public:
  virtual ~IQuestOverlay() = default;
  virtual void SetQuestData(Quest& quest) = 0;
};

// The pump effect of the board's progress text, implemented by the screens layer's effect.
class IPumpEffect {
 public:
  virtual ~IPumpEffect() = default;
  virtual void Init() = 0;
  virtual void DoOnePump() = 0;
};

}  // namespace Kordel::Script::QuestSystem
