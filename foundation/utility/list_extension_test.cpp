#include "foundation/utility/list_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "foundation/utility/enumerable_extensions.h"

namespace Kordel::Script::Core::Extensions {
namespace {

std::vector<int> Numbers(int count) {
  std::vector<int> out(static_cast<std::size_t>(count));
  std::iota(out.begin(), out.end(), 0);
  return out;
}

bool IsPermutation(std::vector<int> items, int count) {
  std::sort(items.begin(), items.end());
  return items == Numbers(count);
}

class ListExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Random::InitState(1234);
    EnumerableExtensions::InitState(99);
  }
};

TEST_F(ListExtensionTest, SeededPicksRepeatAndCoverTheList) {
  const std::vector<std::string> items = {"a", "b", "c", "d"};
  auto draw = [&] {
    std::vector<std::string> picks;
    for (int i = 0; i < 200; ++i) picks.push_back(ListExtension::GetRandomItem(items));
    return picks;
  };
  platform::Random::InitState(7);
  const auto first = draw();
  platform::Random::InitState(7);
  EXPECT_EQ(draw(), first);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), std::set<std::string>(items.begin(), items.end()));

  EXPECT_EQ(ListExtension::GetRandomItem(std::vector<std::string>{}), "");
  EXPECT_EQ(ListExtension::GetRandomItem(std::vector<std::shared_ptr<int>>{}), nullptr);
}

TEST_F(ListExtensionTest, GetRandomAndRemoveTakesEachElementOnceInBothShapes) {
  std::vector<int> list = Numbers(6);
  std::vector<int> taken;
  while (list.size() > 3) taken.push_back(ListExtension::GetRandomAndRemove(list));
  int item = -1;
  while (!list.empty()) {
    std::vector<int>& returned = ListExtension::GetRandomAndRemove(list, item);
    EXPECT_EQ(&returned, &list);
    taken.push_back(item);
  }
  EXPECT_TRUE(IsPermutation(taken, 6));

  // An empty list is a caller's fault, reported clearly rather than read out of range.
  EXPECT_THROW(ListExtension::GetRandomAndRemove(list), std::out_of_range);
  EXPECT_THROW(ListExtension::GetRandomAndRemove(list, item), std::out_of_range);
  EXPECT_EQ(item, taken.back());  // the out item is left as it was
}

TEST_F(ListExtensionTest, ShufflesArePermutationsReproducibleUnderASeed) {
  const std::vector<int> source = Numbers(20);
  auto run = [&] {
    std::vector<int> inPlace = source;
    ListExtension::Shuffle(inPlace);
    std::vector<int> copied = EnumerableExtensions::Shuffle(source);
    return std::pair{inPlace, copied};
  };
  EnumerableExtensions::InitState(5);
  const auto first = run();
  EnumerableExtensions::InitState(5);
  EXPECT_EQ(run(), first);

  EXPECT_TRUE(IsPermutation(first.first, 20));
  EXPECT_TRUE(IsPermutation(first.second, 20));
  EXPECT_NE(first.first, source);
  // One shared generator: two shuffles in a row (in one frame) do not repeat each other.
  EXPECT_NE(first.first, first.second);
  EXPECT_EQ(source, Numbers(20));  // the source of the copying shuffle is left alone

  std::vector<int> tiny = {42};
  ListExtension::Shuffle(tiny);
  EXPECT_EQ(tiny, std::vector<int>{42});
  std::vector<int> none;
  ListExtension::Shuffle(none);
  EXPECT_TRUE(EnumerableExtensions::Shuffle(none).empty());
}

TEST_F(ListExtensionTest, ShuffleIsUniformOverThePermutationsOfThree) {
  std::vector<int> counts(6, 0);
  for (int i = 0; i < 6000; ++i) {
    auto order = EnumerableExtensions::Shuffle(std::vector<int>{0, 1, 2});
    counts[static_cast<std::size_t>(order[0] * 2 + (order[1] > order[2] ? 1 : 0))]++;
  }
  for (int count : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(ListExtensionTest, MissingSourceNamesTheArgument) {
  const std::vector<int>* missing = nullptr;
  try {
    EnumerableExtensions::Shuffle(missing);
    FAIL() << "no error";
  } catch (const ArgumentNullError& error) {
    EXPECT_EQ(error.ParamName(), "source");
    EXPECT_NE(std::string(error.what()).find("source"), std::string::npos);
  }
}

}  // namespace
}  // namespace Kordel::Script::Core::Extensions
