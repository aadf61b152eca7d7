#include "platform/codec/json_mapping.h"

#include <gtest/gtest.h>

namespace mapping_test {

enum class Rarity { Common = 0, Rare = 1, Epic = 5 };
constexpr auto EnumMembers(Rarity) {
  using platform::codec::EnumMember;
  return std::array{EnumMember{Rarity::Common, "Common"}, EnumMember{Rarity::Rare, "Rare"},
                    EnumMember{Rarity::Epic, "Epic"}};
}

enum class Slot { Head = 1, Body = 2 };  // no names: always numbers

struct Item {
  std::string Id;
  int Count = 1;
  bool operator==(const Item&) const = default;
  static constexpr auto Fields() {
    using platform::codec::Field;
    return std::make_tuple(Field("Id", &Item::Id), Field("Count", &Item::Count));
  }
};

struct Everything {
  bool Flag = true;
  int Count = 7;
  std::int64_t Big = 0;
  float Speed = 0.1f;
  double Precise = 0.25;
  std::string Name = "Player_1";
  Rarity AsNumber = Rarity::Epic;
  Rarity AsName = Rarity::Rare;
  std::optional<int> Nullable;
  std::optional<std::string> Present = "here";
  std::vector<int> Numbers{1, 2};
  std::vector<Item> Items;
  Item Nested;
  std::map<std::string, int> ByText;
  std::map<Slot, int> BySlot;
  std::map<Rarity, std::string> ByRarityName;
  platform::Vector3 Position{1.5f, 0, -2};
  platform::Quaternion Rotation;
  platform::Color Tint{1, 0.5f, 0, 1};
  platform::Vector2 Size{2, 3};
  platform::DateTime When{2024, 5, 1, 12, 0, 4, 500, platform::DateTimeKind::Utc};
  std::optional<platform::DateTime> LocalWhen;
  platform::TimeSpan Duration{0, 10, 0};

  bool operator==(const Everything&) const = default;
  static constexpr auto Fields() {
    using platform::codec::Field;
    using platform::codec::FieldOption;
    return std::make_tuple(
        Field("Flag", &Everything::Flag), Field("Count", &Everything::Count), Field("Big", &Everything::Big),
        Field("Speed", &Everything::Speed), Field("Precise", &Everything::Precise), Field("Name", &Everything::Name),
        Field("AsNumber", &Everything::AsNumber), Field("AsName", &Everything::AsName, FieldOption::EnumAsName),
        Field("Nullable", &Everything::Nullable), Field("Present", &Everything::Present),
        Field("Numbers", &Everything::Numbers), Field("Items", &Everything::Items), Field("Nested", &Everything::Nested),
        Field("ByText", &Everything::ByText), Field("BySlot", &Everything::BySlot),
        Field("ByRarityName", &Everything::ByRarityName, FieldOption::EnumAsName),
        Field("Position", &Everything::Position), Field("Rotation", &Everything::Rotation),
        Field("Tint", &Everything::Tint), Field("Size", &Everything::Size), Field("When", &Everything::When),
        Field("LocalWhen", &Everything::LocalWhen), Field("Duration", &Everything::Duration));
  }
};

// A base record's fields come first; a value behind accessors is declared as a property.
struct Base {
  int Id = 0;
  static constexpr auto Fields() { return std::make_tuple(platform::codec::Field("Id", &Base::Id)); }
};
struct Derived : Base {
  std::vector<int> history_;
  int Best() const { return history_.empty() ? 0 : history_.back(); }
  void SetBest(int value) { history_.push_back(value); }
  static constexpr auto Fields() {
    return std::tuple_cat(Base::Fields(), std::make_tuple(platform::codec::Property("Best", &Derived::Best, &Derived::SetBest)));
  }
};

}  // namespace mapping_test

namespace platform::codec {
namespace {

using namespace mapping_test;

Everything Filled() {
  Everything value;
  value.Flag = false;
  value.Big = 9007199254740993LL;
  value.Items = {{"coin 3", 2}, {"gem 0", 1}};
  value.Nested = {"skin", 4};
  value.ByText = {{"b", 2}, {"a", 1}};
  value.BySlot = {{Slot::Body, 20}, {Slot::Head, 10}};
  value.ByRarityName = {{Rarity::Epic, "e"}, {Rarity::Common, "c"}};
  value.LocalWhen = platform::DateTime::MakeLocal(platform::DateTime(2024, 5, 1, 15, 30, 0), platform::TimeSpan(3, 0, 0));
  value.Duration = platform::TimeSpan(1, 2, 3, 4, 5);
  return value;
}

TEST(JsonMapping, WritesFieldsInDeclarationOrder) {
  EXPECT_EQ(DumpCompact(ToJson(Filled())),
            R"({"Flag":false,"Count":7,"Big":9007199254740993,"Speed":0.1,"Precise":0.25,"Name":"Player_1",)"
            R"("AsNumber":5,"AsName":"Rare","Nullable":null,"Present":"here","Numbers":[1,2],)"
            R"("Items":[{"Id":"coin 3","Count":2},{"Id":"gem 0","Count":1}],"Nested":{"Id":"skin","Count":4},)"
            R"("ByText":{"a":1,"b":2},"BySlot":{"1":10,"2":20},"ByRarityName":{"Common":"c","Epic":"e"},)"
            R"("Position":{"x":1.5,"y":0.0,"z":-2.0},"Rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
            R"("Tint":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},"Size":{"x":2.0,"y":3.0},)"
            R"("When":"2024-05-01T12:00:04.5000000Z","LocalWhen":"2024-05-01T15:30:00.0000000+03:00",)"
            R"("Duration":"1.02:03:04.0050000"})");
}

TEST(JsonMapping, RoundTripsEveryKind) {
  const Everything value = Filled();
  const auto read = FromJson<Everything>(ParseJson(DumpCompact(ToJson(value))));
  EXPECT_EQ(read, value);
  // Date-times compare by ticks only: the kind and the zone offset must survive too.
  EXPECT_EQ(read.When.Kind(), platform::DateTimeKind::Utc);
  ASSERT_TRUE(read.LocalWhen);
  EXPECT_EQ(read.LocalWhen->Kind(), platform::DateTimeKind::Local);
  EXPECT_EQ(read.LocalWhen->ZoneOffset(), platform::TimeSpan(3, 0, 0));

  Everything empties;
  empties.Present.reset();
  empties.Nullable = 0;
  empties.Numbers.clear();
  EXPECT_EQ(FromJson<Everything>(ToJson(empties)), empties);
}

TEST(JsonMapping, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  const Everything defaults;
  struct Case {
    const char* json;
    std::function<void(Everything&)> expect;  // the change from the defaults
  };
  const std::vector<Case> cases = {
      {"{}", [](Everything&) {}},
      {R"({"Unknown":[1,2,{"x":1}],"Count":3})", [](Everything& e) { e.Count = 3; }},
      {R"({"Nested":{"Count":9}})", [](Everything& e) { e.Nested.Count = 9; }},
      {R"({"Items":[{"Id":"a"}]})", [](Everything& e) { e.Items = {{"a", 1}}; }},
      {R"({"Position":{"y":4}})", [](Everything& e) { e.Position.y = 4; }},
      {R"({"Present":null,"Nullable":5})", [](Everything& e) { e.Present.reset(), e.Nullable = 5; }},
      // Enums read from numbers and names alike; members may come in any order.
      {R"({"AsName":5,"AsNumber":"Common","Count":2.0})",
       [](Everything& e) { e.AsName = Rarity::Epic, e.AsNumber = Rarity::Common, e.Count = 2; }},
      {R"({"ByRarityName":{"1":"r"},"BySlot":{"2":1}})",
       [](Everything& e) { e.ByRarityName = {{Rarity::Rare, "r"}}, e.BySlot = {{Slot::Body, 1}}; }},
  };
  for (const auto& c : cases) {
    Everything expected = defaults;
    c.expect(expected);
    EXPECT_EQ(FromJson<Everything>(ParseJson(c.json)), expected) << c.json;
  }
}

TEST(JsonMapping, WrongKindsFailWithThePath) {
  struct Case {
    const char* json;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"[]", "expected object, got array"},
      {"7", "expected object, got number"},
      {R"({"Flag":1})", "Flag: expected boolean, got number"},
      {R"({"Count":"7"})", "Count: expected integer, got string"},
      {R"({"Count":1.5})", "Count: expected an integer, got 1.5"},
      {R"({"Count":3000000000})", "Count: integer 3000000000 out of range"},
      {R"({"Count":null})", "Count: expected integer, got null"},
      {R"({"Speed":"fast"})", "Speed: expected number, got string"},
      {R"({"Name":5})", "Name: expected string, got number"},
      {R"({"AsName":"Legendary"})", "AsName: 'Legendary' is no member of the enum"},
      {R"({"Numbers":{"0":1}})", "Numbers: expected array, got object"},
      {R"({"Numbers":[1,"2"]})", "Numbers[1]: expected integer, got string"},
      {R"({"Items":[{"Id":"a"},{"Id":7}]})", "Items[1].Id: expected string, got number"},
      {R"({"Nested":[]})", "Nested: expected object, got array"},
      {R"({"BySlot":{"Head":1}})", "BySlot.Head: 'Head' is no member of the enum"},
      {R"({"ByText":{"k":true}})", "ByText.k: expected integer, got boolean"},
      {R"({"Position":{"x":"1"}})", "Position.x: expected number, got string"},
      {R"({"Tint":[1,1,1,1]})", "Tint: expected object, got array"},
      {R"({"When":638500000000000000})", "When: expected string, got number"},
      {R"({"When":"yesterday"})", "When: 'yesterday' is no ISO 8601 date-time"},
      {R"({"Duration":"ten minutes"})", "Duration: 'ten minutes' is no time span"},
  };
  for (const auto& c : cases) {
    try {
      FromJson<Everything>(ParseJson(c.json));
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const JsonMappingError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.json;
    }
  }
}

TEST(JsonMapping, BaseFieldsComeFirstAndPropertiesGoThroughTheirAccessors) {
  Derived value;
  value.Id = 3;
  value.SetBest(40);
  EXPECT_EQ(DumpCompact(ToJson(value)), R"({"Id":3,"Best":40})");

  Derived read;
  FromJson(ParseJson(R"({"Best":12,"Id":8})"), read);
  EXPECT_EQ(read.Id, 8);
  EXPECT_EQ(read.history_, std::vector<int>{12});

  std::vector<std::pair<std::string_view, JsonKind>> described;
  ForEachField<Derived>([&](const auto& field) {
    described.emplace_back(field.name, KindOf<typename std::decay_t<decltype(field)>::ValueType>());
  });
  EXPECT_EQ(described, (std::vector<std::pair<std::string_view, JsonKind>>{{"Id", JsonKind::Integer},
                                                                           {"Best", JsonKind::Integer}}));
}

// Writes an item as "Id*Count" text.
class ItemAsText final : public TypedJsonConverter<Item> {
 protected:
  Json WriteValue(const Item& item, const JsonSettings&) const override {
    return item.Id + "*" + std::to_string(item.Count);
  }
  void ReadValue(const Json& json, Item& item, const JsonSettings&) const override {
    const std::string text = json.get<std::string>();
    const auto star = text.find('*');
    item.Id = text.substr(0, star);
    item.Count = std::stoi(text.substr(star + 1));
  }
};

TEST(JsonMapping, ConvertersInTheSettingsTakeOverTheirType) {
  JsonSettings settings;
  settings.Converters = EngineValueConverters();
  settings.Converters.push_back(std::make_shared<ItemAsText>());
  const JsonSettings copy = settings;

  Everything value;
  value.Items = {{"a", 2}};
  value.Nested = {"b", 3};
  const Json json = ToJson(value, copy);
  EXPECT_EQ(json["Items"], Json::array({"a*2"}));
  EXPECT_EQ(json["Nested"], "b*3");
  EXPECT_EQ(json["Position"], ToJson(value.Position));  // engine values: same form as built in
  EXPECT_EQ(FromJson<Everything>(json, copy), value);
}

}  // namespace
}  // namespace platform::codec
