#include "platform/codec/json.h"

#include <gtest/gtest.h>

#include "platform/codec/codec_error.h"

namespace platform::codec {
namespace {

TEST(Json, ParseReportsWhereAndWhyItFailed) {
  std::string error;
  EXPECT_FALSE(TryParseJson("{\"a\":1,}", false, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_THROW(ParseJson(""), CodecError);
  EXPECT_THROW(ParseJson("{\"a\":1} trailing"), CodecError);

  // Objects only where asked.
  for (const char* text : {"[1,2]", "\"text\"", "3", "null"}) {
    EXPECT_NO_THROW(ParseJson(text)) << text;
    EXPECT_FALSE(TryParseJson(text, true, &error)) << text;
    EXPECT_NE(error.find("expected an object"), std::string::npos) << error;
  }
  EXPECT_EQ(ParseJsonObject("\xEF\xBB\xBF{\"a\":1}")["a"], 1);
}

// Every error of the JSON library is a read failure, not only syntax errors; and nesting is
// bounded, so that no recursive walk of a document can run out of stack.
TEST(Json, NumbersOutOfRangeAndDeepNestingAreUnreadable) {
  std::string error;
  EXPECT_FALSE(TryParseJson(R"({"AnalyticsStartCount": 1e400})", true, &error));
  EXPECT_NE(error.find("1e400"), std::string::npos) << error;
  EXPECT_THROW(ParseJsonObjectWithout(R"({"data":1,"a":-1e400})", "data"), CodecError);

  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_NO_THROW(ParseJson(nested(kMaxJsonDepth)));
  for (const int depth : {kMaxJsonDepth + 1, 50'000}) {
    EXPECT_FALSE(TryParseJson(nested(depth), false, &error)) << depth;
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  }
  const std::string deepMember = "{\"a\":1,\"data\":" + nested(50'000) + "}";
  EXPECT_THROW(ParseJsonObjectWithout(deepMember, "data"), CodecError);
  EXPECT_THROW(ParseJsonObject(deepMember), CodecError);
}

TEST(Json, ParseWithoutAMemberChecksItButLeavesItOut) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> kept = {
      {R"({"a":1,"data":{"x":[1,{"y":2}],"data":3},"b":[3]})", R"({"a":1,"b":[3]})"},
      {R"({"data":5,"a":1})", R"({"a":1})"},
      {R"({"data":[[],[{}]],"a":null})", R"({"a":null})"},
      {R"({"a":{"data":1},"c":[{"data":2}]})", R"({"a":{"data":1},"c":[{"data":2}]})"},  // only the top level
      {R"({"a":"data","data":"a"})", R"({"a":"data"})"},
      {"{}", "{}"},
  };
  for (const auto& c : kept) EXPECT_EQ(DumpCompact(ParseJsonObjectWithout(c.text, "data")), c.expected) << c.text;

  const std::vector<std::string> damaged = {
      R"({"a":1,"data":{"x":[1,}})", R"({"data":[1,2)", "{\"data\":\"\xff\xfe\"}", R"({"data":01})", R"([{"data":1}])",
      R"({"data":1} {)", "",
  };
  for (const auto& text : damaged) {
    EXPECT_THROW(ParseJsonObjectWithout(text, "data"), CodecError) << text;
    EXPECT_THROW(ParseJsonObject(text), CodecError) << text;
  }
}

TEST(Json, KeepsMemberOrderAndMovesRewrittenKeysLast) {
  Json object = ParseJsonObject(R"({"zeta":1,"alpha":2,"mid":3})");
  EXPECT_EQ(Keys(object), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  Append(object, "zeta", "again");
  Append(object, "new", nullptr);
  EXPECT_EQ(DumpCompact(object), R"({"alpha":2,"mid":3,"zeta":"again","new":null})");
  EXPECT_TRUE(Remove(object, "mid"));
  EXPECT_FALSE(Remove(object, "mid"));
  EXPECT_FALSE(Contains(object, "mid"));
  EXPECT_TRUE(Contains(object, "new"));
}

TEST(Json, DumpsCompactOrIndentedByTwoSpaces) {
  const Json object = ParseJsonObject(R"({"name":"Привет","list":[1,{"x":true}],"empty":{}})");
  EXPECT_EQ(DumpCompact(object), R"({"name":"Привет","list":[1,{"x":true}],"empty":{}})");
  EXPECT_EQ(DumpIndented(object),
            "{\n"
            "  \"name\": \"Привет\",\n"
            "  \"list\": [\n"
            "    1,\n"
            "    {\n"
            "      \"x\": true\n"
            "    }\n"
            "  ],\n"
            "  \"empty\": {}\n"
            "}");
}

TEST(Json, WritesFloatsInTheirShortestRoundTripForm) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.1f, "0.1"},       {1.0f, "1.0"},          {-2.5f, "-2.5"},         {0.3f, "0.3"},
      {1e-45f, "1e-45"},   {16777216.0f, "16777216.0"}, {3.4028235e38f, "3.4028235e+38"}, {123.456f, "123.456"},
  };
  for (const auto& c : cases) {
    const std::string text = DumpCompact(Json(FloatToJsonNumber(c.value)));
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(static_cast<float>(ParseJson(text).get<double>()), c.value) << text;
  }
}

}  // namespace
}  // namespace platform::codec
