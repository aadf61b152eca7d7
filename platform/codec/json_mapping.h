#pragma once

// Typed records to JSON and back through one field list per record.
//
// A record declares its saved fields once, in order:
//
//   struct QuestData {
//     std::string Id;
//     int Step = 0;
//     std::optional<int> Reward;
//     static constexpr auto Fields() {
//       using platform::codec::Field;
//       return std::make_tuple(Field("Id", &QuestData::Id), Field("Step", &QuestData::Step),
//                              Field("Reward", &QuestData::Reward));
//     }
//   };
//
// Fields are written in that order; null is written for an empty optional. Reading starts from
// the record as it is (so missing members keep their defaults) and ignores unknown members; a
// wrong kind or a non-object throws JsonMappingError naming the path ("Maps[3].MapId: ...").
// A derived record lists its base's fields first: std::tuple_cat(Base::Fields(), std::make_tuple(...)).
// `Property(name, &T::Getter, &T::Setter)` declares a value reached through accessors.
//
// Enums are numbers unless the field says FieldOption::EnumAsName; enums that have names
// declare them next to themselves, found by argument-dependent lookup:
//
//   constexpr auto EnumMembers(Rarity) {
//     using platform::codec::EnumMember;
//     return std::array{EnumMember{Rarity::Common, "Common"}, EnumMember{Rarity::Rare, "Rare"}};
//   }
//
// Field kinds: bool, integers, float (written shortest), double, std::string, enums,
// std::optional (null), std::vector, maps keyed by string, enum or integer (keys as text),
// nested records, Json as is, and the value types with a JsonValueCodec: Vector2/3/4 {x,y[,z[,w]]},
// Quaternion {x,y,z,w}, Color {r,g,b,a}, DateTime (ISO 8601 round trip) and TimeSpan.
//
// The same field lists serve anything else that walks a record's fields (ForEachField, KindOf).

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/codec/codec_error.h"
#include "platform/codec/json.h"
#include "platform/core/date_time.h"
#include "platform/core/math.h"

namespace platform::codec {

// ---- Declarations ---------------------------------------------------------------------------

enum class FieldOption : unsigned {
  None = 0,
  // Enum values (and enum map keys) of this field are written by member name.
  EnumAsName = 1u << 0,
};
constexpr FieldOption operator|(FieldOption a, FieldOption b) {
  return static_cast<FieldOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(FieldOption set, FieldOption option) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};
template <class E>
EnumMember(E, const char*) -> EnumMember<E>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumMembers(e); };

class JsonSettings;

template <class Owner, class Value>
struct MemberField {
  using OwnerType = Owner;
  using ValueType = Value;
  static constexpr bool kIsProperty = false;

  std::string_view name;
  Value Owner::*member;
  FieldOption options = FieldOption::None;

  const Value& Get(const Owner& owner) const { return owner.*member; }
  void Set(Owner& owner, Value value) const { owner.*member = std::move(value); }

  // This field of `owner` as JSON, and read back from JSON.
  Json Write(const Owner& owner, const JsonSettings& settings) const;
  void Read(const Json& json, Owner& owner, const JsonSettings& settings) const;
};

template <class Owner, class Value, class Getter, class Setter>
struct PropertyField {
  using OwnerType = Owner;
  using ValueType = Value;
  static constexpr bool kIsProperty = true;

  std::string_view name;
  Getter getter;
  Setter setter;
  FieldOption options = FieldOption::None;

  Value Get(const Owner& owner) const { return (owner.*getter)(); }
  void Set(Owner& owner, Value value) const { (owner.*setter)(std::move(value)); }

  Json Write(const Owner& owner, const JsonSettings& settings) const;
  void Read(const Json& json, Owner& owner, const JsonSettings& settings) const;
};

template <class Owner, class Value>
  requires(!std::is_function_v<Value>)
constexpr MemberField<Owner, Value> Field(std::string_view name, Value Owner::*member,
                                          FieldOption options = FieldOption::None) {
  return {name, member, options};
}

template <class Owner, class Result, class Argument>
constexpr auto Property(std::string_view name, Result (Owner::*getter)() const, void (Owner::*setter)(Argument),
                        FieldOption options = FieldOption::None) {
  using Value = std::remove_cvref_t<Result>;
  static_assert(std::is_same_v<Value, std::remove_cvref_t<Argument>>, "getter and setter disagree on the type");
  return PropertyField<Owner, Value, Result (Owner::*)() const, void (Owner::*)(Argument)>{name, getter, setter,
                                                                                           options};
}

template <class T>
concept Record = std::is_class_v<T> && requires { T::Fields(); };

// A record that declares `static constexpr bool kJsonConverterOnly = true` is written and read
// only through a converter of the settings (its fields are for another codec): without one the
// mapping throws JsonMappingError.
template <class T>
concept ConverterOnlyRecord = Record<T> && requires { requires T::kJsonConverterOnly; };

template <class T>
inline constexpr auto kFieldsOf = T::Fields();

// Calls `visit(field)` for each declared field of T, in order.
template <Record T, class Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, kFieldsOf<T>);
}

template <Record T>
constexpr std::size_t FieldCount() {
  return std::tuple_size_v<std::remove_cvref_t<decltype(kFieldsOf<T>)>>;
}

// ---- Errors ---------------------------------------------------------------------------------

class JsonMappingError : public CodecError {
 public:
  explicit JsonMappingError(std::string message) : CodecError(message), message_(std::move(message)), full_(message_) {}
  const char* what() const noexcept override { return full_.c_str(); }
  // Where in the document the fault is, like "Maps[3].MapId"; empty at the top.
  const std::string& Path() const { return path_; }
  const std::string& Message() const { return message_; }
  void PrefixMember(std::string_view name);
  void PrefixIndex(std::size_t index);

 private:
  void Rebuild() { full_ = path_.empty() ? message_ : path_ + ": " + message_; }
  std::string message_;
  std::string path_;
  std::string full_;
};

// ---- Converters and settings ----------------------------------------------------------------

// One address per type, compared instead of type names on the hot path.
using JsonTypeKey = const void*;
template <class T>
struct JsonTypeKeyOf {
  static constexpr char kTag = 0;
};
template <class T>
constexpr JsonTypeKey TypeKeyOf() {
  return &JsonTypeKeyOf<std::remove_cv_t<T>>::kTag;
}

// Takes over the JSON form of one type wherever the type occurs, ahead of its field list or its
// built-in form.
class JsonConverter {
 public:
  virtual ~JsonConverter() = default;
  virtual std::type_index Type() const = 0;
  virtual JsonTypeKey Key() const = 0;
  virtual Json Write(const void* value, const JsonSettings& settings) const = 0;
  virtual void Read(const Json& json, void* value, const JsonSettings& settings) const = 0;
};

template <class T>
class TypedJsonConverter : public JsonConverter {
 public:
  std::type_index Type() const final { return typeid(T); }
  JsonTypeKey Key() const final { return TypeKeyOf<T>(); }
  Json Write(const void* value, const JsonSettings& settings) const final {
    return WriteValue(*static_cast<const T*>(value), settings);
  }
  void Read(const Json& json, void* value, const JsonSettings& settings) const final {
    ReadValue(json, *static_cast<T*>(value), settings);
  }

 protected:
  virtual Json WriteValue(const T& value, const JsonSettings& settings) const = 0;
  virtual void ReadValue(const Json& json, T& value, const JsonSettings& settings) const = 0;
};

// A copyable set of converters, shared by pointer.
class JsonSettings {
 public:
  std::vector<std::shared_ptr<const JsonConverter>> Converters;

  template <class T>
  const JsonConverter* Find() const {
    for (const auto& converter : Converters) {
      if (converter->Key() == TypeKeyOf<T>()) return converter.get();
    }
    return nullptr;
  }
  const JsonConverter* Find(std::type_index type) const {
    for (const auto& converter : Converters) {
      if (converter->Type() == type) return converter.get();
    }
    return nullptr;
  }
  static const JsonSettings& Empty() {
    static const JsonSettings empty;
    return empty;
  }
};

// ---- Built-in forms of value types ----------------------------------------------------------

// Specialised for value types that are neither records nor containers: static
// `Json Write(const T&)` and `void Read(const Json&, T&)`.
template <class T>
struct JsonValueCodec;

template <class T>
concept HasValueCodec = requires(const T& value, T& target, const Json& json) {
  { JsonValueCodec<T>::Write(value) } -> std::same_as<Json>;
  JsonValueCodec<T>::Read(json, target);
};

namespace detail {

[[noreturn]] void ThrowWrongKind(const char* expected, const Json& got);
float ReadFloatComponent(const Json& object, const char* name);

template <class T, std::size_t N>
struct ComponentCodec {
  static Json Write(const T& value, const std::array<std::pair<const char*, float T::*>, N>& components) {
    Json out = Json::object();
    for (const auto& [name, member] : components) out.emplace(name, FloatToJsonNumber(value.*member));
    return out;
  }
  static void Read(const Json& json, T& value, const std::array<std::pair<const char*, float T::*>, N>& components) {
    if (!json.is_object()) ThrowWrongKind("object", json);
    for (const auto& [name, member] : components) {
      if (json.contains(name)) value.*member = ReadFloatComponent(json, name);
    }
  }
};

}  // namespace detail

template <>
struct JsonValueCodec<Vector2> {
  static constexpr std::array<std::pair<const char*, float Vector2::*>, 2> kComponents{
      {{"x", &Vector2::x}, {"y", &Vector2::y}}};
  static Json Write(const Vector2& v) { return detail::ComponentCodec<Vector2, 2>::Write(v, kComponents); }
  static void Read(const Json& j, Vector2& v) { detail::ComponentCodec<Vector2, 2>::Read(j, v, kComponents); }
};
template <>
struct JsonValueCodec<Vector3> {
  static constexpr std::array<std::pair<const char*, float Vector3::*>, 3> kComponents{
      {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}}};
  static Json Write(const Vector3& v) { return detail::ComponentCodec<Vector3, 3>::Write(v, kComponents); }
  static void Read(const Json& j, Vector3& v) { detail::ComponentCodec<Vector3, 3>::Read(j, v, kComponents); }
};
template <>
struct JsonValueCodec<Vector4> {
  static constexpr std::array<std::pair<const char*, float Vector4::*>, 4> kComponents{
      {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}}};
  static Json Write(const Vector4& v) { return detail::ComponentCodec<Vector4, 4>::Write(v, kComponents); }
  static void Read(const Json& j, Vector4& v) { detail::ComponentCodec<Vector4, 4>::Read(j, v, kComponents); }
};
template <>
struct JsonValueCodec<Quaternion> {
  static constexpr std::array<std::pair<const char*, float Quaternion::*>, 4> kComponents{
      {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}}};
  static Json Write(const Quaternion& v) { return detail::ComponentCodec<Quaternion, 4>::Write(v, kComponents); }
  static void Read(const Json& j, Quaternion& v) { detail::ComponentCodec<Quaternion, 4>::Read(j, v, kComponents); }
};
template <>
struct JsonValueCodec<Color> {
  static constexpr std::array<std::pair<const char*, float Color::*>, 4> kComponents{
      {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}}};
  static Json Write(const Color& v) { return detail::ComponentCodec<Color, 4>::Write(v, kComponents); }
  static void Read(const Json& j, Color& v) { detail::ComponentCodec<Color, 4>::Read(j, v, kComponents); }
};

// ISO 8601 round-trip text: "2024-05-01T12:00:04.5000000Z", "+hh:mm" for local values.
template <>
struct JsonValueCodec<DateTime> {
  static Json Write(const DateTime& value) { return value.ToIsoString(); }
  static void Read(const Json& json, DateTime& value);
};
// "[-][d.]hh:mm:ss[.fffffff]".
template <>
struct JsonValueCodec<TimeSpan> {
  static Json Write(const TimeSpan& value) { return value.ToString(); }
  static void Read(const Json& json, TimeSpan& value);
};

// A converter that hands a type to its built-in form; the engine value converters are these.
template <HasValueCodec T>
class ValueCodecConverter final : public TypedJsonConverter<T> {
 protected:
  Json WriteValue(const T& value, const JsonSettings&) const override { return JsonValueCodec<T>::Write(value); }
  void ReadValue(const Json& json, T& value, const JsonSettings&) const override {
    JsonValueCodec<T>::Read(json, value);
  }
};

// Colour, quaternion, then the 2-, 3- and 4-component vectors.
std::vector<std::shared_ptr<const JsonConverter>> EngineValueConverters();

// ---- Kinds ----------------------------------------------------------------------------------

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// A deque reads and writes as a list too; records that hand out references to their entries use
// it, since adding an entry never moves the others.
template <class T, class A>
struct IsVector<std::deque<T, A>> : std::true_type {};

template <class T>
concept MapKey = std::is_same_v<T, std::string> || std::is_enum_v<T> || (std::integral<T> && !std::is_same_v<T, bool>);

template <class T>
concept JsonObjectMap = requires {
  typename T::key_type;
  typename T::mapped_type;
} && MapKey<typename T::key_type> && !std::is_same_v<T, Json>;

// What a field holds, for code that describes fields without mapping them.
enum class JsonKind { Bool, Integer, Float, String, Enum, Nullable, List, Map, Record, Value, Document };

template <class T>
constexpr JsonKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return JsonKind::Bool;
  else if constexpr (std::is_enum_v<T>) return JsonKind::Enum;
  else if constexpr (std::is_integral_v<T>) return JsonKind::Integer;
  else if constexpr (std::is_floating_point_v<T>) return JsonKind::Float;
  else if constexpr (std::is_same_v<T, std::string>) return JsonKind::String;
  else if constexpr (std::is_same_v<T, Json>) return JsonKind::Document;
  else if constexpr (IsOptional<T>::value) return JsonKind::Nullable;
  else if constexpr (IsVector<T>::value) return JsonKind::List;
  else if constexpr (JsonObjectMap<T>) return JsonKind::Map;
  else if constexpr (Record<T>) return JsonKind::Record;
  else {
    static_assert(HasValueCodec<T>, "no JSON form for this type: declare Fields() or a JsonValueCodec");
    return JsonKind::Value;
  }
}

// ---- Enum names -----------------------------------------------------------------------------

template <class E>
std::optional<std::string_view> EnumName(E value) {
  if constexpr (NamedEnum<E>) {
    for (const auto& member : EnumMembers(value)) {
      if (member.value == value) return member.name;
    }
  }
  return std::nullopt;
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  if constexpr (NamedEnum<E>) {
    for (const auto& member : EnumMembers(E{})) {
      if (member.name == name) return member.value;
    }
  }
  return std::nullopt;
}

// ---- Mapping --------------------------------------------------------------------------------

namespace detail {

struct Context {
  const JsonSettings& settings;
  FieldOption options;
};

template <class T>
void WriteValue(const T& value, Json& out, const Context& context);
template <class T>
void ReadValue(const Json& in, T& value, const Context& context);

template <class E>
std::string EnumKeyText(E value, const Context& context) {
  if (HasOption(context.options, FieldOption::EnumAsName)) {
    if (const auto name = EnumName(value)) return std::string(*name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <std::integral I>
std::optional<I> ParseIntegerText(std::string_view text) {
  I value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class E>
E EnumFromText(std::string_view text) {
  if (const auto named = EnumFromName<E>(text)) return *named;
  if (const auto number = ParseIntegerText<std::underlying_type_t<E>>(text)) return static_cast<E>(*number);
  throw JsonMappingError("'" + std::string(text) + "' is no member of the enum");
}

template <std::integral I>
I ReadInteger(const Json& in) {
  if (in.is_number_integer()) {
    if (in.is_number_unsigned()) {
      const auto value = in.get<std::uint64_t>();
      if (std::in_range<I>(value)) return static_cast<I>(value);
    } else {
      const auto value = in.get<std::int64_t>();
      if (std::in_range<I>(value)) return static_cast<I>(value);
    }
    throw JsonMappingError("integer " + in.dump() + " out of range");
  }
  if (in.is_number_float()) {
    const double value = in.get<double>();
    if (std::isfinite(value) && std::trunc(value) == value && value >= -9.2233720368547758e18 &&
        value < 9.2233720368547758e18 && std::in_range<I>(static_cast<std::int64_t>(value))) {
      return static_cast<I>(value);
    }
    throw JsonMappingError("expected an integer, got " + in.dump());
  }
  ThrowWrongKind("integer", in);
}

template <class T>
void WriteClass(const T& value, Json& out, const Context& context) {
  if (const JsonConverter* converter = context.settings.template Find<T>()) {
    out = converter->Write(&value, context.settings);
  } else if constexpr (ConverterOnlyRecord<T>) {
    throw JsonMappingError("this record is written only through its converter");
  } else if constexpr (Record<T>) {
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    members.reserve(FieldCount<T>());
    ForEachField<T>([&](const auto& field) {
      Json member;
      WriteValue(field.Get(value), member, Context{context.settings, field.options});
      members.emplace_back(std::string(field.name), std::move(member));
    });
  } else {
    out = JsonValueCodec<T>::Write(value);
  }
}

template <class T>
void ReadClass(const Json& in, T& value, const Context& context) {
  if (const JsonConverter* converter = context.settings.template Find<T>()) {
    converter->Read(in, &value, context.settings);
  } else if constexpr (ConverterOnlyRecord<T>) {
    throw JsonMappingError("this record is read only through its converter");
  } else if constexpr (Record<T>) {
    if (in.is_null()) {
      value = T{};
      return;
    }
    if (!in.is_object()) ThrowWrongKind("object", in);
    const auto& members = in.get_ref<const Json::object_t&>();
    // Files are usually in declaration order, so the next member is tried before a search.
    auto cursor = members.begin();
    ForEachField<T>([&](const auto& field) {
      auto it = cursor;
      if (it == members.end() || it->first != field.name) {
        it = std::find_if(members.begin(), members.end(), [&](const auto& member) { return member.first == field.name; });
      }
      if (it == members.end()) return;
      cursor = std::next(it);
      const Context inner{context.settings, field.options};
      try {
        if constexpr (std::decay_t<decltype(field)>::kIsProperty) {
          auto current = field.Get(value);
          ReadValue(it->second, current, inner);
          field.Set(value, std::move(current));
        } else {
          ReadValue(it->second, value.*(field.member), inner);
        }
      } catch (JsonMappingError& error) {
        error.PrefixMember(field.name);
        throw;
      }
    });
  } else {
    JsonValueCodec<T>::Read(in, value);
  }
}

template <class T>
void WriteValue(const T& value, Json& out, const Context& context) {
  if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    if (HasOption(context.options, FieldOption::EnumAsName)) {
      if (const auto name = EnumName(value)) {
        out = *name;
        return;
      }
    }
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_integral_v<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    out = FloatToJsonNumber(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = value;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    out = std::string(std::string_view(value));  // literals and views are written; read into std::string
  } else if constexpr (IsOptional<T>::value) {
    if (value) {
      WriteValue(*value, out, context);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsVector<T>::value) {
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    items.reserve(value.size());
    for (const auto& item : value) {
      Json element;
      WriteValue(static_cast<const typename T::value_type&>(item), element, context);
      items.push_back(std::move(element));
    }
  } else if constexpr (JsonObjectMap<T>) {
    using Key = typename T::key_type;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    for (const auto& [key, item] : value) {
      Json element;
      WriteValue(item, element, context);
      if constexpr (std::is_same_v<Key, std::string>) {
        members.emplace_back(key, std::move(element));
      } else if constexpr (std::is_enum_v<Key>) {
        members.emplace_back(EnumKeyText(key, context), std::move(element));
      } else {
        members.emplace_back(std::to_string(key), std::move(element));
      }
    }
  } else {
    static_assert(Record<T> || HasValueCodec<T>, "no JSON form for this type: declare Fields() or a JsonValueCodec");
    WriteClass(value, out, context);
  }
}

template <class T>
void ReadValue(const Json& in, T& value, const Context& context) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) ThrowWrongKind("boolean", in);
    value = in.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (in.is_string()) {
      value = EnumFromText<T>(in.get_ref<const std::string&>());
    } else {
      value = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(in));
    }
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadInteger<T>(in);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!in.is_number()) ThrowWrongKind("number", in);
    value = static_cast<T>(in.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (in.is_null()) {
      value.clear();
    } else {
      if (!in.is_string()) ThrowWrongKind("string", in);
      value = in.get_ref<const std::string&>();
    }
  } else if constexpr (std::is_same_v<T, Json>) {
    value = in;
  } else if constexpr (IsOptional<T>::value) {
    if (in.is_null()) {
      value.reset();
    } else {
      typename T::value_type item{};
      ReadValue(in, item, context);
      value = std::move(item);
    }
  } else if constexpr (IsVector<T>::value) {
    value.clear();
    if (in.is_null()) return;
    if (!in.is_array()) ThrowWrongKind("array", in);
    if constexpr (requires { value.reserve(in.size()); }) value.reserve(in.size());
    std::size_t index = 0;
    for (const auto& element : in) {
      typename T::value_type item{};
      try {
        ReadValue(element, item, context);
      } catch (JsonMappingError& error) {
        error.PrefixIndex(index);
        throw;
      }
      value.push_back(std::move(item));
      ++index;
    }
  } else if constexpr (JsonObjectMap<T>) {
    using Key = typename T::key_type;
    value.clear();
    if (in.is_null()) return;
    if (!in.is_object()) ThrowWrongKind("object", in);
    for (const auto& [text, element] : in.get_ref<const Json::object_t&>()) {
      try {
        Key key{};
        if constexpr (std::is_same_v<Key, std::string>) {
          key = text;
        } else if constexpr (std::is_enum_v<Key>) {
          key = EnumFromText<Key>(text);
        } else {
          const auto number = ParseIntegerText<Key>(text);
          if (!number) throw JsonMappingError("key '" + text + "' is no integer");
          key = *number;
        }
        typename T::mapped_type item{};
        ReadValue(element, item, context);
        value.insert_or_assign(std::move(key), std::move(item));
      } catch (JsonMappingError& error) {
        error.PrefixMember(text);
        throw;
      }
    }
  } else {
    static_assert(Record<T> || HasValueCodec<T>, "no JSON form for this type: declare Fields() or a JsonValueCodec");
    ReadClass(in, value, context);
  }
}

}  // namespace detail

// The value as JSON. Converters in `settings` take over the types they name.
template <class T>
Json ToJson(const T& value, const JsonSettings& settings = JsonSettings::Empty(),
            FieldOption options = FieldOption::None) {
  Json out;
  detail::WriteValue(value, out, detail::Context{settings, options});
  return out;
}

// Reads into `value` as it stands: members missing from `json` keep what `value` holds.
template <class T>
void FromJson(const Json& json, T& value, const JsonSettings& settings = JsonSettings::Empty(),
              FieldOption options = FieldOption::None) {
  detail::ReadValue(json, value, detail::Context{settings, options});
}

// A default T read from `json`.
template <class T>
T FromJson(const Json& json, const JsonSettings& settings = JsonSettings::Empty(),
           FieldOption options = FieldOption::None) {
  T value{};
  FromJson(json, value, settings, options);
  return value;
}

template <class Owner, class Value>
Json MemberField<Owner, Value>::Write(const Owner& owner, const JsonSettings& settings) const {
  return ToJson(Get(owner), settings, options);
}
template <class Owner, class Value>
void MemberField<Owner, Value>::Read(const Json& json, Owner& owner, const JsonSettings& settings) const {
  FromJson(json, owner.*member, settings, options);
}
template <class Owner, class Value, class Getter, class Setter>
Json PropertyField<Owner, Value, Getter, Setter>::Write(const Owner& owner, const JsonSettings& settings) const {
  return ToJson(Get(owner), settings, options);
}
template <class Owner, class Value, class Getter, class Setter>
void PropertyField<Owner, Value, Getter, Setter>::Read(const Json& json, Owner& owner,
                                                       const JsonSettings& settings) const {
  Value current = Get(owner);
  FromJson(json, current, settings, options);
  Set(owner, std::move(current));
}

}  // namespace platform::codec
