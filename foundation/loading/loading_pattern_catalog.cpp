#include "foundation/loading/loading_pattern_catalog.h"

#include <string>

namespace Kordel::Script::Services::Modules::Loading::Config {

namespace {
void Check(const Runtime::Abstractions::LoadingPattern& pattern, const std::string& name,
           std::vector<std::string>& errors) {
  for (std::size_t i = 0; i < pattern.Steps.size(); ++i) {
    float target = pattern.Steps[i].Target;
    if (target < 0 || target > 1)
      errors.push_back(name + " step " + std::to_string(i) + ": Target must lie between 0 and 1");
  }
}
}  // namespace

void LoadingPatternCatalog::Validate(std::vector<std::string>& errors) const {
  Check(StartupPattern, "Startup", errors);
  Check(TransitionPattern, "Transition", errors);
}

}  // namespace Kordel::Script::Services::Modules::Loading::Config
