#include "platform/core/random.h"

#include <stdexcept>

namespace platform {

namespace {
// The reference generator's default stream.
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL >> 1;
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr double kTwoPi = 6.283185307179586476925286766559;
}  // namespace

Pcg32::Pcg32(std::uint64_t initState, std::uint64_t stream) {
  state_.state = 0;
  state_.increment = (stream << 1u) | 1u;
  Next();
  state_.state += initState;
  Next();
}

std::uint32_t Pcg32::Next() {
  std::uint64_t old = state_.state;
  state_.state = old * kMultiplier + state_.increment;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

std::uint32_t Pcg32::Below(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Drop the low values that would make some results more likely than others.
  std::uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    std::uint32_t r = Next();
    if (r >= threshold) return r % bound;
  }
}

RandomService::RandomService(std::uint32_t seed) : generator_(seed, kStream) {}

void RandomService::Seed(std::uint32_t seed) { generator_ = Pcg32(seed, kStream); }

std::uint32_t RandomService::NextUInt() { return generator_.Next(); }

int RandomService::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + generator_.Below(span));
}

float RandomService::Range(float min, float max) {
  double t = Value();
  double r = min + (static_cast<double>(max) - min) * t;
  float lo = min < max ? min : max, hi = min < max ? max : min;
  return Mathf::Clamp(static_cast<float>(r), lo, hi);
}

float RandomService::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches both 0 and 1 exactly.
  return static_cast<float>(generator_.Next() >> 8) / 16777215.0f;
}

Vector3 RandomService::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomService::InsideUnitCircle() {
  for (;;) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomService::OnUnitSphere() {
  // Uniform height and longitude give a uniform point on the sphere (Archimedes).
  double z = 2.0 * Value() - 1.0;
  double phi = kTwoPi * Value();
  double r = std::sqrt(1.0 - z * z);
  return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)), static_cast<float>(z)};
}

Quaternion RandomService::Rotation() {
  // Shoemake's uniform rotation from three uniform numbers.
  double u1 = Value(), u2 = kTwoPi * Value(), u3 = kTwoPi * Value();
  double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  return Quaternion{static_cast<float>(a * std::sin(u2)), static_cast<float>(a * std::cos(u2)),
                    static_cast<float>(b * std::sin(u3)), static_cast<float>(b * std::cos(u3))}
      .Normalized();
}

SystemRandom::SystemRandom() : generator_(Random::Service().NextUInt(), kStream) {}

SystemRandom::SystemRandom(int seed) : generator_(static_cast<std::uint32_t>(seed), kStream) {}

int SystemRandom::Next() { return static_cast<int>(generator_.Below(0x7FFFFFFFu)); }

int SystemRandom::Next(int maxExclusive) {
  if (maxExclusive < 0) throw std::invalid_argument("SystemRandom::Next: negative maximum");
  return static_cast<int>(generator_.Below(static_cast<std::uint32_t>(maxExclusive)));
}

int SystemRandom::Next(int min, int maxExclusive) {
  if (min > maxExclusive) throw std::invalid_argument("SystemRandom::Next: minimum above maximum");
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + generator_.Below(span));
}

double SystemRandom::NextDouble() {
  std::uint64_t high = generator_.Next() >> 5;  // 27 bits
  std::uint64_t low = generator_.Next() >> 6;   // 26 bits
  return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

RandomService& Random::Service() {
  static RandomService service;
  return service;
}

}  // namespace platform
