#include "services/analytics/analytics_parameters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Kordel::Script::Analytics {
namespace {

TEST(AnalyticsDictionaryTest, KeepsFirstSetOrderAndReplacesInPlace) {
  AnalyticsDictionary dictionary;
  dictionary.SetInt("b", 1);
  dictionary.SetText("a", "x");
  dictionary.SetBool("c", true);
  dictionary.SetText("b", "now a text");
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(dictionary.Find("b")->AsText(), "now a text");
  EXPECT_TRUE(dictionary.Remove("a"));
  EXPECT_FALSE(dictionary.Remove("a"));
  dictionary.SetNone("d");
  EXPECT_EQ(dictionary.Keys(), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_THROW(dictionary.Find("c")->AsInt(), std::logic_error);
}

// Each value's JSON shows its form: a double reads back as one, an enum as its number, none as null.
TEST(AnalyticsDictionaryTest, RendersEachFormAsJson) {
  AnalyticsDictionary inner;
  inner.SetIntText("7", 4);
  AnalyticsDictionary dictionary;
  dictionary.SetInt("int", -3);
  dictionary.SetDouble("whole", 2);
  dictionary.SetDouble("small", 0.0012);
  dictionary.SetBool("bool", false);
  dictionary.SetBoolText("bool_text", true);
  dictionary.SetEnum("enum", {1, "Interstitial", "AdsEnum"});
  dictionary.SetText("text", "say \"hi\"\n\xd1\x81");
  dictionary.SetText("none", std::optional<std::string_view>());
  dictionary.SetDictionary("map", inner);
  EXPECT_EQ(dictionary.ToJson(),
            "{\"int\":-3,\"whole\":2.0,\"small\":0.0012,\"bool\":false,\"bool_text\":\"True\",\"enum\":1,"
            "\"text\":\"say \\\"hi\\\"\\n\xd1\x81\",\"none\":null,\"map\":{\"7\":\"4\"}}");
}

TEST(AnalyticsDictionaryTest, ValuesGiveTheirText) {
  AnalyticsDictionary dictionary;
  dictionary.SetInt("int", 12);
  dictionary.SetDouble("double", 0.5);
  dictionary.SetBool("bool", true);
  dictionary.SetEnum("enum", {2, "Rewarded", "AdsEnum"});
  dictionary.SetNone("none");
  EXPECT_EQ(dictionary.Find("int")->ToText(), "12");
  EXPECT_EQ(dictionary.Find("double")->ToText(), "0.5");
  EXPECT_EQ(dictionary.Find("bool")->ToText(), "True");
  EXPECT_EQ(dictionary.Find("enum")->ToText(), "Rewarded");
  EXPECT_EQ(dictionary.Find("none")->ToText(), std::nullopt);
}

// A backend that keeps an event copies it: the copy survives the pool clearing and reusing the
// dictionaries it came from.
TEST(AnalyticsDictionaryTest, ADeepCopyOutlivesThePooledOriginal) {
  AnalyticsParameters pool(5);
  AnalyticsDictionary& main = pool.Get();
  AnalyticsDictionary& inner = pool.Get();
  inner.SetInt("map_enter", 1);
  main.SetDictionary("Forest", inner);
  const auto copy = main.DeepCopy();
  pool.ReturnAll();
  pool.Get().SetText("other", "event");
  EXPECT_EQ(copy->ToJson(), R"({"Forest":{"map_enter":1}})");
  EXPECT_EQ(copy->Find("Forest")->AsDictionary().Find("map_enter")->AsInt(), 1);
}

TEST(AnalyticsParametersTest, KeepsAtMostItsSizeAndHandsOutClearedDictionaries) {
  AnalyticsParameters pool(5);
  std::vector<AnalyticsDictionary*> handed;
  for (int i = 0; i < 7; ++i) {
    handed.push_back(&pool.Get());
    handed.back()->SetInt("i", i);
  }
  pool.EventName = "memory_low";
  pool.MainParameters = handed[0];
  pool.ReturnAll();
  EXPECT_EQ(pool.FreeCount(), 5u);
  EXPECT_EQ(pool.HandedOutCount(), 0u);
  EXPECT_TRUE(pool.EventName.empty());
  EXPECT_EQ(pool.MainParameters, nullptr);
  // The last one kept is handed out first, empty.
  AnalyticsDictionary& again = pool.Get();
  EXPECT_EQ(&again, handed[4]);
  EXPECT_TRUE(again.Empty());
}

TEST(AnalyticsParametersTest, ReturnTakesOneBackAndRefusesNone) {
  AnalyticsParameters pool(1);
  AnalyticsDictionary& first = pool.Get();
  AnalyticsDictionary& second = pool.Get();
  first.SetInt("k", 1);
  pool.Return(&first);
  EXPECT_EQ(pool.HandedOutCount(), 1u);
  EXPECT_EQ(pool.FreeCount(), 1u);
  pool.Return(&second);  // the stack is full: dropped
  EXPECT_EQ(pool.FreeCount(), 1u);
  EXPECT_EQ(&pool.Get(), &first);

  AnalyticsDictionary foreign;
  foreign.SetInt("k", 1);
  pool.Return(&foreign);  // not the pool's: only cleared
  EXPECT_TRUE(foreign.Empty());
  try {
    pool.Return(nullptr);
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("dictionary"), std::string::npos);
  }
}

}  // namespace
}  // namespace Kordel::Script::Analytics
