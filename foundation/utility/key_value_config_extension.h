#pragma once

#include <memory>
#include <type_traits>

#include "foundation/utility/key_value_config.h"

namespace Kordel::Script::Core::Extensions {

class KeyValueConfigExtension {
 public:
  template <typename K>
  using KeyOf = std::type_identity_t<K>;

  // False with the default value when the config is missing or lacks the key.
  template <typename K, typename V>
  static bool TryGetValue(const Configs::KeyValueConfig<K, V>* config, const KeyOf<K>& key, V& value) {
    value = V{};
    if (!config) return false;
    const auto& map = config->EntriesMap();
    auto it = map.find(key);
    if (it == map.end()) return false;
    value = it->second;
    return true;
  }
  template <typename K, typename V>
  static bool TryGetValue(const std::shared_ptr<Configs::KeyValueConfig<K, V>>& config, const KeyOf<K>& key,
                          V& value) {
    return TryGetValue(config.get(), key, value);
  }

  template <typename K, typename V>
  static V GetValueOrDefault(const Configs::KeyValueConfig<K, V>* config, const KeyOf<K>& key,
                             std::type_identity_t<V> defaultValue) {
    V value;
    return TryGetValue(config, key, value) ? value : defaultValue;
  }
  template <typename K, typename V>
  static V GetValueOrDefault(const std::shared_ptr<Configs::KeyValueConfig<K, V>>& config, const KeyOf<K>& key,
                             std::type_identity_t<V> defaultValue) {
    return GetValueOrDefault(config.get(), key, std::move(defaultValue));
  }
};

}  // namespace Kordel::Script::Core::Extensions
