#pragma once

// A configuration asset mapping keys to values, authored as an ordered list of entries:
//
//   {"$type": "...", "guid": "...", "_entries": [{"Key": 1, "Value": "..."}, ...]}

#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace Kordel::Script::Core::Configs {

namespace detail {
template <typename K>
std::string KeyText(const K& key) {
  if constexpr (std::is_convertible_v<const K&, std::string>) {
    return std::string(key);
  } else if constexpr (std::is_enum_v<K>) {
    if (const std::string* name = platform::Enums::Name(key)) return *name;
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_arithmetic_v<K>) {
    return std::to_string(key);
  } else {
    return "?";
  }
}
}  // namespace detail

template <typename TKey, typename TValue>
class KeyValueConfig : public platform::ConfigAsset {
 public:
  using KeyType = TKey;
  using ValueType = TValue;

  struct Entry {
    TKey Key{};
    TValue Value{};
  };

  // Built on first use. A repeated key keeps its first entry and is logged, so one authoring slip
  // does not empty the whole table.
  const std::map<TKey, TValue>& EntriesMap() const {
    if (!_cachedEntriesMap) {
      _cachedEntriesMap.emplace();
      std::vector<TKey> repeated;
      for (const Entry& entry : _entries)
        if (!_cachedEntriesMap->emplace(entry.Key, entry.Value).second) repeated.push_back(entry.Key);
      if (!repeated.empty())
        platform::Log::Error("Error creating dictionary for " + AssetName() +
                             ": Duplicate keys found. An item with the same key has already been added. Key: " +
                             detail::KeyText(repeated.front()));
    }
    return *_cachedEntriesMap;
  }

  const std::vector<Entry>& Entries() const { return _entries; }

  // Replaces the entries (tools, tests) and validates them as a load does, warning on repeats.
  void SetEntries(std::vector<Entry> entries) {
    _entries = std::move(entries);
    std::vector<std::string> faults;
    Validate(faults);
    for (const auto& fault : faults) platform::Log::Warning(fault);
  }

  // Runs when the data has been read or changed: drops the built map and reports repeated keys.
  void Validate(std::vector<std::string>& errors) const override {
    _cachedEntriesMap.reset();
    std::set<TKey> seen, reported;
    std::string keys;
    for (const Entry& entry : _entries) {
      if (seen.insert(entry.Key).second || !reported.insert(entry.Key).second) continue;
      if (!keys.empty()) keys += ", ";
      keys += detail::KeyText(entry.Key);
    }
    if (!keys.empty())
      errors.push_back("Duplicate keys found in " + AssetName() + ": " + keys +
                       ". Only the first occurrence will be used in the dictionary.");
  }

  // Adds `_entries` to a config type's registration.
  template <typename Registrar>
  static void RegisterFields(Registrar& registrar) {
    registrar.Field("_entries", &KeyValueConfig::_entries);
  }

 protected:
  std::vector<Entry> _entries;
  mutable std::optional<std::map<TKey, TValue>> _cachedEntriesMap;
};

// Registers a key-value config type and its entry record with the content type registry, so it
// can be authored as JSON. `Config` is a KeyValueConfig or a class derived from one.
template <typename Config>
void RegisterKeyValueConfig(const std::string& configFullName, const std::string& entryFullName) {
  using Base = KeyValueConfig<typename Config::KeyType, typename Config::ValueType>;
  using Entry = typename Base::Entry;
  if (!platform::TypeRegistry::IsRegistered<Entry>())
    platform::TypeRegistry::Record<Entry>(entryFullName).Field("Key", &Entry::Key).Field("Value", &Entry::Value);
  auto registrar = platform::TypeRegistry::Asset<Config>(configFullName);
  Base::RegisterFields(registrar);
}

}  // namespace Kordel::Script::Core::Configs
