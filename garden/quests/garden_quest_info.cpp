#include "garden/quests/garden_quest_info.h"

namespace Torvel::MiniGame::Garden {

void GardenQuestInfo::Validate(std::vector<std::string>& errors) const {
  for (std::size_t i = 0; i < Goals.size(); ++i) {
    if (!Goals[i].Item) errors.push_back("Goals[" + std::to_string(i) + "] names no item");
    if (Goals[i].Count < 0) errors.push_back("Goals[" + std::to_string(i) + "].Count is below 0");
  }
  // The countdown takes its first second as it starts.
  if (!(TimeUpdate > 1)) errors.push_back("TimeUpdate must be above 1 s");
}

}  // namespace Torvel::MiniGame::Garden
