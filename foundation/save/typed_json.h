#pragma once

// Type-named JSON: every object's first member is "$type", the registered name of its type; a
// list is {"$type", "$values": [...]}, a string-keyed map {"$type", one member per entry}. Only
// the members a record lists in Fields() are written (its members are opt-in).
//
// Reading goes through a closed registry: a name the registry does not hold is refused, and a
// registered name is only accepted where its type fits. The file is the player's to edit, so a
// name in it must never pick what gets made beyond the types registered for that place.
//
//   TypedJsonRegistry registry("Garden");
//   registry.Record<Data>("Torvel.MiniGame.Garden.Data")          // "..., Garden" on disk
//       .Derived<GrowData, BuildingData>("Torvel.MiniGame.Garden.Grow+Data")
//       .Token<LockedState>("Torvel.MiniGame.Garden.Grow+LockedState");
//   Json json = TypedJson(registry).Write(record);
//
// Polymorphic members are std::shared_ptr<Base> (null writes null); type tokens (TypeToken) are
// written as the name of the class they stand for. Dates are ISO 8601 in UTC with "Z".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/codec/json.h"
#include "platform/codec/json_mapping.h"
#include "platform/core/date_time.h"

namespace KV::Lumo::SaveSystem {

inline namespace Serialiser {

using platform::codec::Json;

// A class standing for itself in a record, such as a state's class: written as its registered
// name and read back only to a registered class.
struct TypeToken {
  std::type_index type = typeid(void);
  TypeToken() = default;
  TypeToken(std::type_index t) : type(t) {}  // NOLINT: a token is its class
  template <class T>
  static TypeToken Of() {
    return TypeToken(typeid(T));
  }
  operator std::type_index() const { return type; }  // NOLINT
  bool operator==(const TypeToken&) const = default;
};

class TypedJson;

class TypedJsonRegistry {
 public:
  // `module` follows every registered name after ", ": fixed for good, since files name it.
  explicit TypedJsonRegistry(std::string module);

  const std::string& Module() const { return _module; }

  // A record type (declares Fields()).
  template <platform::codec::Record T>
  TypedJsonRegistry& Record(std::string name) {
    Add(typeid(T), std::move(name), EntryKind::Record);
    return *this;
  }
  // A record that may stand where a std::shared_ptr<Base> is kept; Base itself is registered
  // with Record when it may be stored as it is.
  template <platform::codec::Record T, class Base>
    requires std::is_base_of_v<Base, T>
  TypedJsonRegistry& Derived(std::string name);
  // A class a TypeToken may stand for.
  template <class T>
  TypedJsonRegistry& Token(std::string name) {
    Add(typeid(T), std::move(name), EntryKind::Token);
    return *this;
  }

  // The written name of a registered type ("<name>, <module>"); null when not registered.
  const std::string* NameOf(std::type_index type) const;

  // Written names of the built-in kinds and of lists and maps over registered names.
  static std::string ScalarName(std::type_index type);
  static std::string ListName(std::string_view element);
  static std::string DictionaryName(std::string_view key, std::string_view value);

 private:
  friend class TypedJson;
  enum class EntryKind { Record, Token };
  struct Polymorphic {
    std::type_index base;
    std::function<Json(const void* base, const TypedJson& codec)> write;
    std::function<std::shared_ptr<void>(const Json& json, const TypedJson& codec)> read;
  };
  struct Entry {
    std::type_index type;
    std::string name;
    EntryKind kind;
    std::vector<Polymorphic> as;
  };
  Entry& Add(std::type_index type, std::string name, EntryKind kind);
  const Entry* Find(std::type_index type) const;
  const Entry* FindName(std::string_view name) const;

  std::string _module;
  std::vector<Entry> _entries;
  std::map<std::type_index, std::size_t> _byType;
  std::map<std::string, std::size_t, std::less<>> _byName;
};

// Writes and reads values through one registry. Failures throw platform::codec::JsonMappingError
// naming the place ("Buildings[2].State: ...").
class TypedJson {
 public:
  explicit TypedJson(const TypedJsonRegistry& registry) : _registry(&registry) {}

  template <class T>
  Json Write(const T& value) const;
  template <class T>
  void Read(const Json& json, T& value) const;
  template <class T>
  T Read(const Json& json) const {
    T value{};
    Read(json, value);
    return value;
  }

  // The written name of T; throws JsonMappingError when T has none.
  template <class T>
  std::string NameOf() const;

  const TypedJsonRegistry& Registry() const { return *_registry; }

  // A record's members after "$type", and back.
  template <platform::codec::Record T>
  Json WriteRecord(const T& value) const;
  template <platform::codec::Record T>
  void ReadMembers(const Json& json, T& value) const;

 private:
  [[noreturn]] static void Fail(std::string message);
  // The registered name or a refusal that says what the file held.
  const TypedJsonRegistry::Entry& ExpectName(const Json& object, std::string_view expected) const;
  const std::string& TokenName(std::type_index type) const;
  std::type_index TokenType(const Json& json) const;
  const TypedJsonRegistry::Entry& RegisteredRecord(std::type_index type) const;

  const TypedJsonRegistry* _registry;
};

// ---- Implementation -------------------------------------------------------------------------

namespace typed_detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
}  // namespace typed_detail

template <platform::codec::Record T, class Base>
  requires std::is_base_of_v<Base, T>
TypedJsonRegistry& TypedJsonRegistry::Derived(std::string name) {
  Entry* entry = nullptr;
  if (const auto it = _byType.find(typeid(T)); it != _byType.end()) {
    entry = &_entries[it->second];
  } else {
    entry = &Add(typeid(T), std::move(name), EntryKind::Record);
  }
  entry->as.push_back(Polymorphic{
      typeid(Base),
      [](const void* base, const TypedJson& codec) {
        return codec.WriteRecord(static_cast<const T&>(*static_cast<const Base*>(base)));
      },
      [](const Json& json, const TypedJson& codec) -> std::shared_ptr<void> {
        auto made = std::make_shared<T>();
        codec.ReadMembers(json, *made);
        return std::shared_ptr<void>(std::shared_ptr<Base>(std::move(made)));
      }});
  return *this;
}

template <class T>
std::string TypedJson::NameOf() const {
  if constexpr (platform::codec::IsVector<T>::value) {
    return TypedJsonRegistry::ListName(NameOf<typename T::value_type>());
  } else if constexpr (typed_detail::IsStringMap<T>::value) {
    return TypedJsonRegistry::DictionaryName(NameOf<std::string>(), NameOf<typename T::mapped_type>());
  } else if constexpr (platform::codec::IsOptional<T>::value) {
    return NameOf<typename T::value_type>();
  } else if constexpr (typed_detail::IsSharedPtr<T>::value) {
    return NameOf<typename T::element_type>();
  } else if constexpr (platform::codec::Record<T>) {
    return RegisteredRecord(typeid(T)).name;
  } else {
    return TypedJsonRegistry::ScalarName(typeid(T));
  }
}

template <platform::codec::Record T>
Json TypedJson::WriteRecord(const T& value) const {
  Json out = Json::object();
  auto& members = out.get_ref<Json::object_t&>();
  members.reserve(platform::codec::FieldCount<T>() + 1);
  members.emplace_back("$type", RegisteredRecord(typeid(T)).name);
  platform::codec::ForEachField<T>(
      [&](const auto& field) { members.emplace_back(std::string(field.name), Write(field.Get(value))); });
  return out;
}

template <platform::codec::Record T>
void TypedJson::ReadMembers(const Json& json, T& value) const {
  const auto& members = json.get_ref<const Json::object_t&>();
  platform::codec::ForEachField<T>([&](const auto& field) {
    const auto it = std::find_if(members.begin(), members.end(),
                                 [&](const auto& member) { return member.first == field.name; });
    if (it == members.end()) return;
    try {
      if constexpr (std::decay_t<decltype(field)>::kIsProperty) {
        auto current = field.Get(value);
        Read(it->second, current);
        field.Set(value, std::move(current));
      } else {
        Read(it->second, value.*(field.member));
      }
    } catch (platform::codec::JsonMappingError& error) {
      error.PrefixMember(field.name);
      throw;
    }
  });
}

template <class T>
Json TypedJson::Write(const T& value) const {
  if constexpr (std::is_same_v<T, TypeToken>) {
    return TokenName(value.type);
  } else if constexpr (std::is_same_v<T, platform::DateTime>) {
    return value.ToUniversalTime().SpecifyKind(platform::DateTimeKind::Utc).ToIsoString();
  } else if constexpr (platform::codec::IsOptional<T>::value) {
    return value ? Write(*value) : Json(nullptr);
  } else if constexpr (typed_detail::IsSharedPtr<T>::value) {
    using Base = typename T::element_type;
    if (!value) return nullptr;
    const Base& held = *value;
    const auto& entry = RegisteredRecord(typeid(held));
    for (const auto& as : entry.as) {
      if (as.base == typeid(Base)) return as.write(&held, *this);
    }
    if constexpr (platform::codec::Record<Base>) {
      if (typeid(held) == typeid(Base)) return WriteRecord(held);
    }
    Fail("type '" + entry.name + "' is not registered as a kind of its member's type");
  } else if constexpr (platform::codec::IsVector<T>::value) {
    Json values = Json::array();
    auto& items = values.get_ref<Json::array_t&>();
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(Write(item));
    Json out = Json::object();
    out.emplace("$type", NameOf<T>());
    out.emplace("$values", std::move(values));
    return out;
  } else if constexpr (typed_detail::IsStringMap<T>::value) {
    Json out = Json::object();
    out.emplace("$type", NameOf<T>());
    for (const auto& [key, item] : value) {
      if (key == "$type") Fail("a map key may not be \"$type\"");
      out.emplace(key, Write(item));
    }
    return out;
  } else if constexpr (platform::codec::Record<T>) {
    return WriteRecord(value);
  } else {
    static_assert(!platform::codec::JsonObjectMap<T>, "type-named maps are keyed by string");
    return platform::codec::ToJson(value);
  }
}

template <class T>
void TypedJson::Read(const Json& json, T& value) const {
  using platform::codec::JsonMappingError;
  if constexpr (std::is_same_v<T, TypeToken>) {
    value.type = TokenType(json);
  } else if constexpr (std::is_same_v<T, platform::DateTime>) {
    platform::codec::FromJson(json, value);
  } else if constexpr (platform::codec::IsOptional<T>::value) {
    if (json.is_null()) {
      value.reset();
    } else {
      typename T::value_type item{};
      Read(json, item);
      value = std::move(item);
    }
  } else if constexpr (typed_detail::IsSharedPtr<T>::value) {
    using Base = typename T::element_type;
    if (json.is_null()) {
      value.reset();
      return;
    }
    if (!json.is_object()) Fail(std::string("expected an object, got ") + platform::codec::KindName(json));
    const auto& entry = ExpectName(json, {});
    for (const auto& as : entry.as) {
      if (as.base == typeid(Base)) {
        value = std::static_pointer_cast<Base>(as.read(json, *this));
        return;
      }
    }
    if constexpr (platform::codec::Record<Base> && std::is_default_constructible_v<Base>) {
      if (entry.type == typeid(Base)) {
        auto made = std::make_shared<Base>();
        ReadMembers(json, *made);
        value = std::move(made);
        return;
      }
    }
    Fail("type '" + entry.name + "' does not belong here");
  } else if constexpr (platform::codec::IsVector<T>::value) {
    value.clear();
    if (json.is_null()) return;
    if (!json.is_object()) Fail(std::string("expected a typed list, got ") + platform::codec::KindName(json));
    ExpectName(json, NameOf<T>());
    const auto values = json.find("$values");
    if (values == json.end() || !values->is_array()) Fail("a typed list has no \"$values\" array");
    std::size_t index = 0;
    for (const auto& element : *values) {
      typename T::value_type item{};
      try {
        Read(element, item);
      } catch (JsonMappingError& error) {
        error.PrefixIndex(index);
        throw;
      }
      value.push_back(std::move(item));
      ++index;
    }
  } else if constexpr (typed_detail::IsStringMap<T>::value) {
    value.clear();
    if (json.is_null()) return;
    if (!json.is_object()) Fail(std::string("expected a typed map, got ") + platform::codec::KindName(json));
    ExpectName(json, NameOf<T>());
    for (const auto& [key, element] : json.get_ref<const Json::object_t&>()) {
      if (key == "$type") continue;
      typename T::mapped_type item{};
      try {
        Read(element, item);
      } catch (JsonMappingError& error) {
        error.PrefixMember(key);
        throw;
      }
      value.insert_or_assign(key, std::move(item));
    }
  } else if constexpr (platform::codec::Record<T>) {
    if (json.is_null()) {
      value = T{};
      return;
    }
    if (!json.is_object()) Fail(std::string("expected an object, got ") + platform::codec::KindName(json));
    ExpectName(json, NameOf<T>());
    ReadMembers(json, value);
  } else {
    platform::codec::FromJson(json, value);
  }
}

// Hands one record type (the root a data controller saves) to a typed codec, so that the save
// library's ordinary read and write carry it.
template <platform::codec::Record T>
class TypeNamedRecordConverter final : public platform::codec::TypedJsonConverter<T> {
 public:
  explicit TypeNamedRecordConverter(std::shared_ptr<const TypedJsonRegistry> registry) : _registry(std::move(registry)) {}

 protected:
  Json WriteValue(const T& value, const platform::codec::JsonSettings&) const override {
    return TypedJson(*_registry).Write(value);
  }
  void ReadValue(const Json& json, T& value, const platform::codec::JsonSettings&) const override {
    TypedJson(*_registry).Read(json, value);
  }

 private:
  std::shared_ptr<const TypedJsonRegistry> _registry;
};

}  // namespace Serialiser

}  // namespace KV::Lumo::SaveSystem
