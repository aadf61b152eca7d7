#include "foundation/utility/enum_subset_attribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/type_name.h"

namespace Kordel::Script::Attributes {
namespace {

enum class Suit { Hearts = 0, Spades = 1, Clubs = 4 };
enum class Mood { Calm = 0 };

TEST(EnumSubsetAttributeTest, KeepsTheEnumTypeAndValuesAsIntegers) {
  auto attribute = EnumSubsetAttribute::Of(Suit::Spades, Suit::Clubs);
  EXPECT_EQ(attribute.EnumType(), std::type_index(typeid(Suit)));
  EXPECT_EQ(attribute.AllowedValues(), (std::vector<int>{1, 4}));
  EXPECT_TRUE(attribute.Allows(Suit::Clubs));
  EXPECT_FALSE(attribute.Allows(Suit::Hearts));
  EXPECT_FALSE(attribute.Allows(Mood::Calm));  // same number, other enumeration
}

TEST(EnumSubsetAttributeTest, RejectsInvalidValueLists) {
  using Value = EnumSubsetAttribute::Value;
  const std::string suit = platform::FullTypeName<Suit>();
  const std::string mood = platform::FullTypeName<Mood>();
  const std::string integer = platform::FullTypeName<int>();
  struct Case {
    std::vector<Value> values;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "EnumSubsetAttribute requires at least one enum value."},
      {{Value::Of(Suit::Hearts), Value::Null()}, "Null is not a valid enum value for EnumSubsetAttribute."},
      {{Value::Of(Suit::Hearts), Value::Of(3)}, "EnumSubsetAttribute only accepts enum values; found " + integer + "."},
      {{Value::Of(Suit::Hearts), Value::Of(Suit::Clubs), Value::Of(Mood::Calm)},
       "All values in EnumSubsetAttribute must be of the same enum type. Found both " + suit + " and " + mood + "."},
  };
  for (const auto& c : cases) {
    try {
      EnumSubsetAttribute attribute(c.values);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace Kordel::Script::Attributes
