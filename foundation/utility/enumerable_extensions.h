#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace Kordel::Script::Core::Extensions {

// A required argument was missing.
class ArgumentNullError : public std::invalid_argument {
 public:
  explicit ArgumentNullError(const std::string& paramName)
      : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"), paramName_(paramName) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

class EnumerableExtensions {
 public:
  // The one process-wide generator behind the shuffles. Made on first use, seeded with one draw
  // of the engine's random service, so a seeded run shuffles the same way every time.
  static platform::SystemRandom& Generator();
  // Starts the shared generator again from a fixed seed (tests, replays).
  static void InitState(int seed);

  // A new list with the elements of `source` in shuffled order; `source` stays as it is.
  template <typename T>
  static std::vector<T> Shuffle(const std::vector<T>* source) {
    if (!source) throw ArgumentNullError("source");
    return Shuffle(*source);
  }
  template <typename T>
  static std::vector<T> Shuffle(const std::vector<T>& source) {
    std::vector<T> result(source);
    ShuffleInPlace(result, Generator());
    return result;
  }

  // Fisher-Yates from the back.
  template <typename T>
  static void ShuffleInPlace(std::vector<T>& items, platform::SystemRandom& generator) {
    for (std::size_t i = items.size(); i > 1; --i) {
      const std::size_t j = static_cast<std::size_t>(generator.Next(0, static_cast<int>(i)));
      std::swap(items[i - 1], items[j]);
    }
  }
};

}  // namespace Kordel::Script::Core::Extensions
