#include "platform/animation/animator_controller.h"

#include <set>

namespace platform::animation {

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : animationClips)
    if (clip.name == name) return &clip;
  return nullptr;
}

void AnimatorController::Validate(std::vector<std::string>& errors) const {
  std::set<std::string, std::less<>> names;
  for (const auto& p : parameters)
    if (!names.insert(p.name).second) errors.push_back("parameter '" + p.name + "' is declared twice");
  auto checkTransitions = [&](const AnimatorControllerLayer& layer, const std::vector<AnimatorStateTransition>& list,
                              const std::string& owner) {
    for (const auto& t : list) {
      bool known = false;
      for (const auto& s : layer.states) known = known || s.name == t.destination;
      if (!known) errors.push_back(owner + ": transition to unknown state '" + t.destination + "'");
      for (const auto& c : t.conditions)
        if (!names.count(c.parameter)) errors.push_back(owner + ": condition on unknown parameter '" + c.parameter + "'");
    }
  };
  for (const auto& layer : layers) {
    std::set<std::string, std::less<>> states;
    for (const auto& s : layer.states) {
      std::string owner = "layer '" + layer.name + "', state '" + s.name + "'";
      if (!states.insert(s.name).second) errors.push_back(owner + " is declared twice");
      if (!s.clip.empty() && !FindClip(s.clip)) errors.push_back(owner + ": unknown clip '" + s.clip + "'");
      checkTransitions(layer, s.transitions, owner);
    }
    checkTransitions(layer, layer.anyStateTransitions, "layer '" + layer.name + "', any state");
    if (!layer.defaultState.empty() && !states.count(layer.defaultState))
      errors.push_back("layer '" + layer.name + "': unknown default state '" + layer.defaultState + "'");
  }
}

}  // namespace platform::animation
