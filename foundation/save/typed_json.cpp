/*
 * Keeps the two-way table between C++ types and their written names, and makes the checks the
 * codec's templates rely on. Writing goes from type to name through RegisteredRecord and
 * TokenName; reading goes from name to type through ExpectName and TokenType. Refusals are thrown
 * as JsonMappingError, to which the templates add the member path on the way out.
 */
#include "foundation/save/typed_json.h"

#include <cstdint>
#include <stdexcept>

namespace KV::Lumo::SaveSystem {

TypedJsonRegistry::TypedJsonRegistry(std::string module) : _module(std::move(module)) {}

// The maps hold indices into _entries, not pointers, so they stay right when the vector grows or
// the registry is copied. The returned reference does not: the next Add may invalidate it.
TypedJsonRegistry::Entry& TypedJsonRegistry::Add(std::type_index type, std::string name, EntryKind kind) {
  std::string written = name + ", " + _module;
  // Both duplicate checks come before the first change, so a refused registration leaves the
  // registry as it was.
  if (_byType.contains(type)) throw std::invalid_argument("type registered twice: " + written);
  if (_byName.contains(written)) throw std::invalid_argument("type name registered twice: " + written);
  // The size before push_back is the new entry's index: 0 for the first type, 1 for the second.
  _byType.emplace(type, _entries.size());
  _byName.emplace(written, _entries.size());
  _entries.push_back(Entry{type, std::move(written), kind, {}});
  return _entries.back();
}

const TypedJsonRegistry::Entry* TypedJsonRegistry::Find(std::type_index type) const {
  const auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : &_entries[it->second];
}

const TypedJsonRegistry::Entry* TypedJsonRegistry::FindName(std::string_view name) const {
  const auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_entries[it->second];
}

const std::string* TypedJsonRegistry::NameOf(std::type_index type) const {
  const Entry* entry = Find(type);
  return entry ? &entry->name : nullptr;
}

// Reached for the innermost element of a list or map; a type outside this table, such as an
// unsigned integer, throws.
std::string TypedJsonRegistry::ScalarName(std::type_index type) {
  static const std::map<std::type_index, std::string> names{
      {typeid(std::string), "System.String, mscorlib"}, {typeid(bool), "System.Boolean, mscorlib"},
      {typeid(std::int32_t), "System.Int32, mscorlib"}, {typeid(std::int64_t), "System.Int64, mscorlib"},
      {typeid(float), "System.Single, mscorlib"},       {typeid(double), "System.Double, mscorlib"},
      {typeid(platform::DateTime), "System.DateTime, mscorlib"}};
  const auto it = names.find(type);
  if (it == names.end()) throw platform::codec::JsonMappingError("no written name for a list or map of this kind");
  return it->second;
}

// "T.Shape, Test" becomes "System.Collections.Generic.List`1[[T.Shape, Test]], mscorlib"; the
// inner brackets keep the element's own comma apart from the outer one.
std::string TypedJsonRegistry::ListName(std::string_view element) {
  return "System.Collections.Generic.List`1[[" + std::string(element) + "]], mscorlib";
}

std::string TypedJsonRegistry::DictionaryName(std::string_view key, std::string_view value) {
  return "System.Collections.Generic.Dictionary`2[[" + std::string(key) + "],[" + std::string(value) +
         "]], mscorlib";
}

void TypedJson::Fail(std::string message) { throw platform::codec::JsonMappingError(std::move(message)); }

const TypedJsonRegistry::Entry& TypedJson::RegisteredRecord(std::type_index type) const {
  const auto* entry = _registry->Find(type);
  if (!entry || entry->kind != TypedJsonRegistry::EntryKind::Record)
    Fail("record type " + std::string(type.name()) + " is not registered");
  return *entry;
}

// With a non-empty `expected` only that exact name passes. With an empty one any registered record
// passes, and the caller must still check that it fits the member's base.
const TypedJsonRegistry::Entry& TypedJson::ExpectName(const Json& object, std::string_view expected) const {
  // Returned for a matching list or map name, which has no registry entry; static so that the
  // reference outlives the call.
  static const TypedJsonRegistry::Entry none{typeid(void), {}, TypedJsonRegistry::EntryKind::Record, {}};
  const auto it = object.find("$type");
  if (it == object.end() || !it->is_string()) Fail("an object without \"$type\"");
  const auto& name = it->get_ref<const std::string&>();
  if (!expected.empty() && name == expected) {
    const auto* entry = _registry->FindName(name);
    return entry ? *entry : none;
  }
  const auto* entry = _registry->FindName(name);
  if (!entry) Fail("unknown type name '" + name + "'");
  // A mismatch ends here when the name is registered, so the error tells a misplaced name from an
  // unknown one.
  if (!expected.empty() || entry->kind != TypedJsonRegistry::EntryKind::Record)
    Fail("type '" + name + "' does not belong here");
  return *entry;
}

// A default TypeToken holds typeid(void), so writing it fails unless void itself was registered as
// a token.
const std::string& TypedJson::TokenName(std::type_index type) const {
  const auto* entry = _registry->Find(type);
  if (!entry || entry->kind != TypedJsonRegistry::EntryKind::Token)
    Fail("class " + std::string(type.name()) + " is not registered as a token");
  return entry->name;
}

std::type_index TypedJson::TokenType(const Json& json) const {
  if (!json.is_string()) Fail(std::string("expected a class name, got ") + platform::codec::KindName(json));
  const auto& name = json.get_ref<const std::string&>();
  const auto* entry = _registry->FindName(name);
  if (!entry) Fail("unknown type name '" + name + "'");
  if (entry->kind != TypedJsonRegistry::EntryKind::Token) Fail("type '" + name + "' does not belong here");
  return entry->type;
}

}  // namespace KV::Lumo::SaveSystem
