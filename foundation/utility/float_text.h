#pragma once

#include <charconv>
#include <string>

namespace Kordel::Script::Utility {

// The shortest text that reads back as the same float ("35", "35.00001").
inline std::string FloatText(float value) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("NaN");
}

}  // namespace Kordel::Script::Utility
