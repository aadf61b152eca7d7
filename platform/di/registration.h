#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/di/object_resolver.h"

namespace platform::di {

enum class Lifetime {
  Singleton,  // one per scope that binds it, made on first resolve
  Transient,  // a new one per resolve
};

namespace detail {

using Cast = void* (*)(void*);

struct Contract {
  std::type_index type;
  Cast cast;
};

// One binding as the builder collected it; the scope that is built from it owns it.
struct Registration {
  Registration(std::type_index type, std::string name) : type(type), typeName(std::move(name)) {}

  std::type_index type;  // what `make` returns a pointer to
  std::string typeName;  // its short name, for errors
  Lifetime lifetime = Lifetime::Singleton;
  std::vector<Contract> contracts;  // binding order; empty means "as itself"
  Cast selfCast = nullptr;
  std::function<std::shared_ptr<void>(IObjectResolver&)> make;  // null for instances
  std::shared_ptr<void> instance;
  std::shared_ptr<Lifeline> (*lifelineOf)(void*) = nullptr;  // for objects the engine owns
  std::shared_ptr<Lifeline> life;
  void (*dispose)(void*) = nullptr;  // for what the container makes
  bool eager = false;

  void AddContract(std::type_index contract, Cast cast) {
    for (const auto& c : contracts)
      if (c.type == contract) return;
    contracts.push_back({contract, cast});
  }
};

template <typename From, typename To>
void* CastTo(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

template <typename T>
void (*DisposerFor())(void*) {
  if constexpr (requires(T & t) { t.Dispose(); }) {
    return [](void* p) { static_cast<T*>(p)->Dispose(); };
  } else if constexpr (std::is_polymorphic_v<T>) {
    return [](void* p) {
      if (auto* disposable = dynamic_cast<IDisposable*>(static_cast<T*>(p))) disposable->Dispose();
    };
  } else {
    return nullptr;
  }
}

template <typename T>
std::shared_ptr<Lifeline> (*LifelineFor())(void*) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return [](void* p) { return static_cast<Object*>(static_cast<T*>(p))->GetLifeline(); };
  } else if constexpr (std::is_polymorphic_v<T>) {
    return [](void* p) {
      auto* object = dynamic_cast<Object*>(static_cast<T*>(p));
      return object ? object->GetLifeline() : std::shared_ptr<Lifeline>();
    };
  } else {
    return nullptr;
  }
}

template <typename T>
std::unique_ptr<Registration> MakeRegistration() {
  auto reg = std::make_unique<Registration>(typeid(T), ShortTypeName<T>());
  reg->selfCast = &CastTo<T, T>;
  return reg;
}

}  // namespace detail
}  // namespace platform::di
