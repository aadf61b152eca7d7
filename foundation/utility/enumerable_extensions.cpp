#include "foundation/utility/enumerable_extensions.h"

#include <optional>

namespace Kordel::Script::Core::Extensions {

namespace {
std::optional<platform::SystemRandom>& Shared() {
  static std::optional<platform::SystemRandom> generator;
  return generator;
}
}  // namespace

platform::SystemRandom& EnumerableExtensions::Generator() {
  auto& generator = Shared();
  if (!generator) generator.emplace();
  return *generator;
}

void EnumerableExtensions::InitState(int seed) { Shared().emplace(seed); }

}  // namespace Kordel::Script::Core::Extensions
