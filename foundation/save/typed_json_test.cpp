/*
 * Pins the written form of type-named JSON and the refusals on reading it, using a small family of
 * records. Types builds the registry and Sample the value that the round-trip test compares with
 * kSampleText. The other tests feed hand-written JSON or half-filled registries to the same codec
 * and check the result or the error.
 */
#include "foundation/save/typed_json.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KV::Lumo::SaveSystem {
namespace {

using platform::codec::Field;
using platform::codec::JsonMappingError;

// The virtual destructor makes Shape polymorphic, so typeid on a held Shape gives the derived
// class, which the codec needs to find the right entry.
struct Shape {
  std::string Id;
  virtual ~Shape() = default;
  static constexpr auto Fields() { return std::make_tuple(Field("Id", &Shape::Id)); }
};
struct Circle : Shape {
  float Radius = 0;
  TypeToken State;
  static constexpr auto Fields() {
    // Base fields are joined in front, so "Id" is written before "Radius" and "State".
    return std::tuple_cat(Shape::Fields(), std::make_tuple(Field("Radius", &Circle::Radius), Field("State", &Circle::State)));
  }
};
struct Square : Shape {
  // Left empty in the sample to show that an empty optional is written as null, not dropped.
  std::optional<int> Side;
  static constexpr auto Fields() { return std::tuple_cat(Shape::Fields(), std::make_tuple(Field("Side", &Square::Side))); }
};
struct Board {
  int Score = 0;
  // Missing from Fields(), so it is neither written nor read; the round-trip test relies on this
  // default text.
  std::string Hidden = "never written";
  std::vector<std::shared_ptr<Shape>> Shapes;
  std::map<std::string, std::vector<std::string>> Tags;
  platform::DateTime At{};
  static constexpr auto Fields() {
    return std::make_tuple(Field("Score", &Board::Score), Field("Shapes", &Board::Shapes), Field("Tags", &Board::Tags),
                           Field("At", &Board::At));
  }
};
// Empty classes that serve only as token targets: their names are written, but no object of them
// is.
struct Idle {};
struct Busy {};

// Derived names Shape as the base because that is the element type of Board::Shapes; the codec
// compares the two exactly when it picks how to write or read an element.
TypedJsonRegistry Types() {
  TypedJsonRegistry types("Test");
  types.Record<Board>("T.Board")
      .Record<Shape>("T.Shape")
      .Derived<Circle, Shape>("T.Circle")
      .Derived<Square, Shape>("T.Outer+Square")
      .Token<Idle>("T.Outer+Idle")
      .Token<Busy>("T.Outer+Busy");
  return types;
}

Board Sample() {
  Board board;
  board.Score = 7;
  // Differs from the default, so a leak of this member into the file would show up after reading
  // back.
  board.Hidden = "changed";
  auto circle = std::make_shared<Circle>();
  circle->Id = "c";
  // Has to come out as 0.1 in the text, not as the longer decimal of the float widened to double.
  circle->Radius = 0.1f;
  circle->State = TypeToken::Of<Busy>();
  auto square = std::make_shared<Square>();
  square->Id = "s";
  // The null element checks that a list keeps its empty places.
  board.Shapes = {circle, square, nullptr};
  board.Tags["b"] = {"x", "y"};
  board.At = platform::DateTime(2026, 12, 28, 10, 30, 5, platform::DateTimeKind::Utc);
  return board;
}

// Compared character by character, so member order, spacing inside names and the seven fraction
// digits of the date all count. Tags shows names nesting: the dictionary's name contains the full
// name of its list value, and that list then carries its own "$type" again.
constexpr const char* kSampleText =
    R"({"$type":"T.Board, Test","Score":7,"Shapes":{"$type":"System.Collections.Generic.List`1[[T.Shape, Test]], )"
    R"(mscorlib","$values":[{"$type":"T.Circle, Test","Id":"c","Radius":0.1,"State":"T.Outer+Busy, Test"},)"
    R"({"$type":"T.Outer+Square, Test","Id":"s","Side":null},null]},"Tags":{"$type":"System.Collections.Generic.)"
    R"(Dictionary`2[[System.String, mscorlib],[System.Collections.Generic.List`1[[System.String, mscorlib]], )"
    R"(mscorlib]], mscorlib","b":{"$type":"System.Collections.Generic.List`1[[System.String, mscorlib]], )"
    R"(mscorlib","$values":["x","y"]}},"At":"2026-12-28T10:30:05.0000000Z"})";

TEST(TypedJsonTest, WritesTypeNamesFirstAndReadsThePolymorphicRecordsBack) {
  const TypedJsonRegistry types = Types();
  const TypedJson codec(types);
  const std::string text = platform::codec::DumpCompact(codec.Write(Sample()));
  EXPECT_EQ(text, kSampleText);

  const Board back = codec.Read<Board>(platform::codec::ParseJson(text));
  EXPECT_EQ(back.Score, 7);
  // A freshly made Board keeps its default here, not the "changed" that Sample set.
  EXPECT_EQ(back.Hidden, "never written");
  ASSERT_EQ(back.Shapes.size(), 3u);
  // Shapes are checked one by one, since comparing the shared pointers would compare addresses,
  // not contents.
  const auto* circle = dynamic_cast<const Circle*>(back.Shapes[0].get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->State, TypeToken::Of<Busy>());
  EXPECT_FLOAT_EQ(circle->Radius, 0.1f);
  EXPECT_NE(dynamic_cast<const Square*>(back.Shapes[1].get()), nullptr);
  EXPECT_EQ(back.Shapes[2], nullptr);
  EXPECT_EQ(back.Tags, Sample().Tags);
  EXPECT_EQ(back.At, Sample().At);
  EXPECT_EQ(back.At.Kind(), platform::DateTimeKind::Utc);
  // Writing the value read back must give the same text, which also covers members not checked
  // above.
  EXPECT_EQ(platform::codec::DumpCompact(codec.Write(back)), text);
}

TEST(TypedJsonTest, MembersAfterTheTypeNameMayComeInAnyOrder) {
  const TypedJsonRegistry types = Types();
  // "$type" comes after other members in all three objects, and the list has "$values" before it.
  // Tags is absent, which leaves the member as it was, and the date has no fraction.
  const auto json = platform::codec::ParseJson(
      R"({"At":"2026-12-28T10:30:05Z","Score":3,"$type":"T.Board, Test","Shapes":{"$values":[{"Id":"q",)"
      R"("$type":"T.Outer+Square, Test","Side":4}],"$type":"System.Collections.Generic.List`1[[T.Shape, Test]], mscorlib"}})");
  const Board board = TypedJson(types).Read<Board>(json);
  EXPECT_EQ(board.Score, 3);
  ASSERT_EQ(board.Shapes.size(), 1u);
  // The reference cast throws std::bad_cast if the element was made as another class.
  EXPECT_EQ(dynamic_cast<const Square&>(*board.Shapes[0]).Side, 4);
}

// The file is the player's: only registered names, each only where its type fits.
TEST(TypedJsonTest, RefusesNamesOutsideTheRegistryOrOutOfPlace) {
  const TypedJsonRegistry types = Types();
  // A correct list name, so the cases that use it get past the list check and fail at the element
  // inside.
  const std::string list = R"("$type":"System.Collections.Generic.List`1[[T.Shape, Test]], mscorlib")";
  struct Case {
    const char* what;
    std::string text;
    std::string error;
  };
  // The expected path is built from the inside out: a bad state gains "State", then "[0]", then
  // "Shapes", giving "Shapes[0].State: ...". The token and the Board placed as elements end with
  // the same wording by different routes: the token fails on its kind in ExpectName, while Board
  // passes there as a record but has no entry for the base Shape.
  const Case cases[] = {
      {"an unknown root", R"({"$type":"System.Diagnostics.Process, System","Score":1})",
       "unknown type name 'System.Diagnostics.Process, System'"},
      {"another module's name", R"({"$type":"T.Board, Other"})", "unknown type name 'T.Board, Other'"},
      {"a registered record at the root", R"({"$type":"T.Shape, Test"})", "type 'T.Shape, Test' does not belong here"},
      {"no type name", R"({"Score":1})", "an object without \"$type\""},
      {"an unknown element", R"({"$type":"T.Board, Test","Shapes":{)" + list + R"(,"$values":[{"$type":"Evil, X"}]}})",
       "Shapes[0]: unknown type name 'Evil, X'"},
      {"a token as a record",
       R"({"$type":"T.Board, Test","Shapes":{)" + list + R"(,"$values":[{"$type":"T.Outer+Idle, Test"}]}})",
       "Shapes[0]: type 'T.Outer+Idle, Test' does not belong here"},
      {"a record that is no shape",
       R"({"$type":"T.Board, Test","Shapes":{)" + list + R"(,"$values":[{"$type":"T.Board, Test"}]}})",
       "Shapes[0]: type 'T.Board, Test' does not belong here"},
      {"an unknown state",
       R"({"$type":"T.Board, Test","Shapes":{)" + list +
           R"(,"$values":[{"$type":"T.Circle, Test","State":"T.Outer+Gone, Test"}]}})",
       "Shapes[0].State: unknown type name 'T.Outer+Gone, Test'"},
      {"a record as a state",
       R"({"$type":"T.Board, Test","Shapes":{)" + list +
           R"(,"$values":[{"$type":"T.Circle, Test","State":"T.Board, Test"}]}})",
       "Shapes[0].State: type 'T.Board, Test' does not belong here"},
      {"a list of something else", R"({"$type":"T.Board, Test","Shapes":{"$type":"List<Evil>","$values":[]}})",
       "Shapes: unknown type name 'List<Evil>'"},
      {"a plain array for a list", R"({"$type":"T.Board, Test","Shapes":[]})", "Shapes: expected a typed list, got array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      (void)TypedJson(types).Read<Board>(platform::codec::ParseJson(c.text));
      // Reached only when the read accepted the text.
      ADD_FAILURE() << "read";
    } catch (const JsonMappingError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(TypedJsonTest, TheRegistryRefusesASecondNameAndWritingAnUnregisteredTypeFails) {
  TypedJsonRegistry types("Test");
  types.Record<Shape>("T.Shape");
  // The type is already known, so a new name does not help.
  EXPECT_THROW(types.Record<Shape>("T.Other"), std::invalid_argument);
  // Here the type is new but the name is taken. The extra parentheses keep the comma between the
  // template arguments from splitting the macro's arguments.
  EXPECT_THROW((types.Derived<Circle, Shape>("T.Shape")), std::invalid_argument);
  Board board;
  // Fails on Board's own name, before any member is written.
  EXPECT_THROW((void)TypedJson(types).Write(board), JsonMappingError);
  types.Record<Board>("T.Board");
  board.Shapes.push_back(std::make_shared<Square>());  // a shape kind the registry never heard of
  // With Board registered, the failure now comes from the element, whose runtime type Square has
  // no entry.
  EXPECT_THROW((void)TypedJson(types).Write(board), JsonMappingError);
}

}  // namespace
}  // namespace KV::Lumo::SaveSystem
