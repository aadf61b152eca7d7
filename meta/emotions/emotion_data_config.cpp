/*
 * Looks emotions up by GUID in a linear walk of the configured list, where null entries are
 * skipped and the first match wins. The name and ownership queries rest on that lookup, so an
 * unknown GUID gives an empty name rather than an error.
 */
#include "meta/emotions/emotion_data_config.h"

#include <set>

#include "platform/core/random.h"

namespace Kordel::Script::Core::Emotions {

const EmotionDataConfig* DanceAnimationConfig::Find(const std::string& guid) const {
  for (const auto& entry : EmotionsData)
    if (entry && entry->Guid() == guid) return entry.Get();
  return nullptr;
}

std::string DanceAnimationConfig::GetAnimationName(const std::string& guid) const {
  const EmotionDataConfig* emotion = Find(guid);
  return emotion ? emotion->AnimationName : std::string();
}

std::string DanceAnimationConfig::RandomEmotionGuid() const {
  // Null entries are dropped before drawing, so the index lands on a real emotion; an empty or
  // all-null list gives an empty GUID.
  std::vector<const EmotionDataConfig*> listed;
  for (const auto& entry : EmotionsData)
    if (entry) listed.push_back(entry.Get());
  if (listed.empty()) return {};
  return listed[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(listed.size())))]->Guid();
}

void DanceAnimationConfig::Validate(std::vector<std::string>& errors) const {
  std::set<std::string> seen;
  for (const auto& entry : EmotionsData) {
    if (!entry) continue;
    // The insert fails for a GUID already seen, so three copies of one emotion give two errors.
    if (!seen.insert(entry->Guid()).second) errors.push_back("emotion " + entry->AssetPath() + " is listed twice");
  }
}

}  // namespace Kordel::Script::Core::Emotions
