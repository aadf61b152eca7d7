#pragma once

// Dependency injection: how a class declares what it receives, and the resolver that fills it.
//
// Constructor injection, for plain classes the container builds (Register<T>, Instantiate<T>):
//
//   class BootstrapFlow {
//    public:
//     using InjectConstructor = di::Constructor<ISceneManager&, std::shared_ptr<ILoadingFlow>>;
//     BootstrapFlow(ISceneManager& scenes, std::shared_ptr<ILoadingFlow> loading);
//   };
//
// The declared list must match a public constructor, or the registration does not compile.
// A class without a declaration is built with its default constructor. Parameters resolve left
// to right.
//
// Member injection, for components and for anything passed to Inject (and, after construction,
// for everything the container builds):
//
//   class Meta : public Behaviour {
//    public:
//     void Construct(ISceneManager& scenes) { _sceneManager = &scenes; }
//     static inline const di::Members<&Meta::Construct> InjectMembers{};
//    private:
//     ISceneManager* _sceneManager = nullptr;
//   };
//
// Entries are methods (every parameter resolved) or data members (assigned), filled in the
// listed order. A class deriving from another injectable class names that base first, and the
// base's members are filled before its own:
//
//   static inline const di::Members<di::base<Meta>, &MetaExtra::_timer> InjectMembers{};
//
// Declared as a static member, the table also registers a component class for injection by its
// run-time type, which is how a scene's components are injected (InjectComponent).
//
// A parameter or field may be: T& or T* (the binding of T; required), std::shared_ptr<T>
// (shares ownership of what the container made; the only way to take a transient), Ref<T> (a
// component or asset), std::vector<T*> or std::vector<std::shared_ptr<T>> (every binding of T in
// binding order, possibly none), IObjectResolver& (the scope injecting).
// Instantiate<T>(extras...) passes extra arguments to the parameters of the same bare type.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/core/type_name.h"
#include "platform/reactive/disposable.h"

namespace platform {
class GameObject;
}

namespace platform::di {

class IObjectResolver;

// Missing bindings, cycles, misuse of a builder or a disposed scope.
class ContainerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A singleton the container made is disposed with its scope when its class has a public
// Dispose() or implements the project's one disposable interface.
using IDisposable = reactive::IDisposable;

template <typename... Params>
struct Constructor {};

template <typename Base>
struct BaseTag {
  using type = Base;
};
template <typename Base>
inline constexpr BaseTag<Base> base{};

template <auto... Entries>
struct Members {
  Members();
};

// What a class declares.
template <typename T>
concept DeclaresConstructor = requires {
  typename T::InjectConstructor;
};
template <typename T>
concept DeclaresMembers = requires {
  T::InjectMembers;
};

class IObjectResolver {
 public:
  virtual ~IObjectResolver() = default;

  // The binding of T nearest to this scope; the last one bound wins within a scope.
  // References and pointers are only handed out for what a scope keeps alive (singletons and
  // instances); a transient comes only as a std::shared_ptr, else it would die at once.
  template <typename T>
  T& Resolve();
  // Null when T is bound nowhere up the parent chain.
  template <typename T>
  T* TryResolve();
  template <typename T>
  std::shared_ptr<T> ResolveShared();
  // Every binding of T in the nearest scope that has one, in binding order.
  template <typename T>
  std::vector<T*> ResolveAll();
  template <typename T>
  std::vector<std::shared_ptr<T>> ResolveAllShared();

  // Builds an unregistered class through its declared constructor, then fills its members.
  template <typename T, typename... Extras>
  std::shared_ptr<T> Instantiate(Extras&&... extras);

  // Fills the declared members of an existing object (a component by its run-time type).
  template <typename T>
  void Inject(T& target);
  void InjectComponent(Component& component);
  // Every component of the tree, inactive objects included, in pre-order. A scope-aware
  // instantiate is: copy the template inside an Engine::BuildScope, InjectGameObject(copy),
  // then Engine::RunLifecycle(copy).
  void InjectGameObject(GameObject& root);

  virtual const std::string& Name() const = 0;

  // Type-erased core: a pointer to the T subobject (null when T is not bound), and whether
  // a scope keeps it alive.
  struct Resolved {
    std::shared_ptr<void> object;
    bool kept = false;
  };
  virtual Resolved ResolveRaw(std::type_index type) = 0;
  virtual std::vector<Resolved> ResolveAllRaw(std::type_index type) = 0;

 private:
  template <typename T>
  static T* Kept(const Resolved& resolved);
};

namespace detail {

template <typename>
inline constexpr bool kAlwaysFalse = false;

template <typename E>
concept IsBaseTag = requires {
  typename E::type;
};

template <typename T>
struct SharedPtrOf : std::false_type {};
template <typename T>
struct SharedPtrOf<std::shared_ptr<T>> : std::true_type {
  using element = T;
};
template <typename T>
struct PointerVectorOf : std::false_type {};
template <typename T>
struct PointerVectorOf<std::vector<T*>> : std::true_type {
  using element = T;
};
template <typename T>
struct SharedVectorOf : std::false_type {};
template <typename T>
struct SharedVectorOf<std::vector<std::shared_ptr<T>>> : std::true_type {
  using element = T;
};

template <typename T>
T* ResolvePointer(IObjectResolver& resolver) {
  using Bare = std::remove_const_t<T>;
  if constexpr (std::is_same_v<Bare, IObjectResolver>) {
    return &resolver;
  } else {
    return &resolver.Resolve<Bare>();
  }
}

// A value for a field or a by-value parameter.
template <typename V>
V ResolveValue(IObjectResolver& resolver) {
  if constexpr (SharedPtrOf<V>::value) {
    return resolver.ResolveShared<std::remove_const_t<typename SharedPtrOf<V>::element>>();
  } else if constexpr (IsRef<V>::value) {
    return V(ResolvePointer<typename IsRef<V>::Target>(resolver));
  } else if constexpr (PointerVectorOf<V>::value) {
    return resolver.ResolveAll<std::remove_const_t<typename PointerVectorOf<V>::element>>();
  } else if constexpr (SharedVectorOf<V>::value) {
    return resolver.ResolveAllShared<std::remove_const_t<typename SharedVectorOf<V>::element>>();
  } else if constexpr (std::is_pointer_v<V>) {
    return ResolvePointer<std::remove_pointer_t<V>>(resolver);
  } else {
    static_assert(kAlwaysFalse<V>,
                  "cannot be injected: use T&, T*, std::shared_ptr<T>, Ref<T>, std::vector<T*>, "
                  "std::vector<std::shared_ptr<T>> or pass it as an extra");
  }
}

inline constexpr std::size_t kNoExtra = static_cast<std::size_t>(-1);

template <typename Wanted, typename... Extras>
constexpr std::size_t ExtraIndex() {
  constexpr bool matches[] = {std::is_same_v<Wanted, std::remove_cvref_t<Extras>>..., false};
  for (std::size_t i = 0; i < sizeof...(Extras); ++i)
    if (matches[i]) return i;
  return kNoExtra;
}

// One parameter: where its value is held between resolving and the call.
template <typename P, typename ExtrasTuple>
struct Slot;
template <typename P, typename... Extras>
struct Slot<P, std::tuple<Extras...>> {
  using Bare = std::remove_cvref_t<P>;
  static constexpr std::size_t kExtra = ExtraIndex<Bare, Extras...>();
  static constexpr bool kServiceRef = std::is_lvalue_reference_v<P> && !SharedPtrOf<Bare>::value &&
                                      !IsRef<Bare>::value && !PointerVectorOf<Bare>::value &&
                                      !SharedVectorOf<Bare>::value && !std::is_pointer_v<Bare>;

  static auto Fill(IObjectResolver& resolver, std::tuple<Extras...>& extras) {
    if constexpr (kExtra != kNoExtra) {
      return std::ref(std::get<kExtra>(extras));
    } else if constexpr (kServiceRef) {
      return ResolvePointer<std::remove_reference_t<P>>(resolver);
    } else {
      return ResolveValue<Bare>(resolver);
    }
  }
  template <typename S>
  static P Pass(S& held) {
    if constexpr (kExtra != kNoExtra) {
      return held.get();
    } else if constexpr (kServiceRef) {
      return *held;
    } else if constexpr (std::is_lvalue_reference_v<P>) {
      return held;
    } else {
      return std::move(held);
    }
  }
};

template <typename Extra, typename... Params>
constexpr bool MatchesAParameter() {
  return (std::is_same_v<std::remove_cvref_t<Extra>, std::remove_cvref_t<Params>> || ...);
}

// Resolves Params left to right (a braced list fixes the order) and calls f with them.
template <typename... Params, typename F, typename... Extras>
decltype(auto) CallWithResolved(IObjectResolver& resolver, std::tuple<Extras...>& extras, F&& f) {
  static_assert((MatchesAParameter<Extras, Params...>() && ...), "an extra argument matches no parameter type");
  using ExtrasTuple = std::tuple<Extras...>;
  std::tuple<decltype(Slot<Params, ExtrasTuple>::Fill(resolver, extras))...> held{
      Slot<Params, ExtrasTuple>::Fill(resolver, extras)...};
  return std::apply([&](auto&... h) -> decltype(auto) { return f(Slot<Params, ExtrasTuple>::Pass(h)...); }, held);
}

template <typename T, auto Entry>
void InjectEntry(T& target, IObjectResolver& resolver);

template <typename T, auto... Entries>
void InjectTable(T& target, IObjectResolver& resolver, const Members<Entries...>*) {
  (InjectEntry<T, Entries>(target, resolver), ...);
}

// The declared members of T, its bases' first.
template <typename T>
void InjectInto(T& target, IObjectResolver& resolver) {
  if constexpr (DeclaresMembers<T>) {
    InjectTable(target, resolver, &T::InjectMembers);
  }
}

template <typename C, typename Method>
struct MethodOf;
template <typename C, typename... Params>
struct MethodCall {
  template <typename T, typename M>
  static void Call(T& target, M method, IObjectResolver& resolver) {
    std::tuple<> none;
    CallWithResolved<Params...>(resolver, none,
                                [&](auto&&... args) { (target.*method)(std::forward<decltype(args)>(args)...); });
  }
};
template <typename C, typename R, typename... Params>
struct MethodOf<C, R (C::*)(Params...)> : MethodCall<C, Params...> {};
template <typename C, typename R, typename... Params>
struct MethodOf<C, R (C::*)(Params...) noexcept> : MethodCall<C, Params...> {};

template <typename M>
struct MemberClass;
template <typename C, typename F>
struct MemberClass<F C::*> {
  using type = C;
};

template <typename T, auto Entry>
void InjectEntry(T& target, IObjectResolver& resolver) {
  using E = std::remove_cv_t<decltype(Entry)>;
  if constexpr (IsBaseTag<E>) {
    using Base = typename E::type;
    static_assert(std::is_base_of_v<Base, T>, "di::base names a class that is not a base");
    static_assert(DeclaresMembers<Base>, "di::base names a class without injected members");
    InjectInto<Base>(static_cast<Base&>(target), resolver);
  } else if constexpr (std::is_member_function_pointer_v<E>) {
    using C = typename MemberClass<E>::type;
    MethodOf<C, E>::Call(static_cast<C&>(target), Entry, resolver);
  } else if constexpr (std::is_member_object_pointer_v<E>) {
    using C = typename MemberClass<E>::type;
    using Field = std::remove_cvref_t<decltype(std::declval<C&>().*Entry)>;
    static_cast<C&>(target).*Entry = ResolveValue<Field>(resolver);
  } else {
    static_assert(kAlwaysFalse<E>, "an injected member is a method, a data member or di::base<...>");
  }
}

template <typename T, typename... Params, typename... Extras>
std::shared_ptr<T> ConstructWith(IObjectResolver& resolver, const Constructor<Params...>*,
                                 std::tuple<Extras...>& extras) {
  static_assert(std::is_constructible_v<T, Params...>,
                "the declared InjectConstructor matches no public constructor of the class");
  return CallWithResolved<Params...>(
      resolver, extras, [](auto&&... args) { return std::make_shared<T>(std::forward<decltype(args)>(args)...); });
}

template <typename T, typename... Extras>
std::shared_ptr<T> Construct(IObjectResolver& resolver, std::tuple<Extras...>& extras) {
  static_assert(!std::is_abstract_v<T>, "an abstract class cannot be built; bind an implementation");
  std::shared_ptr<T> made;
  if constexpr (DeclaresConstructor<T>) {
    made = ConstructWith<T>(resolver, static_cast<typename T::InjectConstructor*>(nullptr), extras);
  } else {
    static_assert(sizeof...(Extras) == 0, "extra arguments need a declared InjectConstructor");
    static_assert(std::is_default_constructible_v<T>,
                  "declare `using InjectConstructor = di::Constructor<...>` or give a default constructor");
    made = std::make_shared<T>();
  }
  InjectInto(*made, resolver);
  return made;
}

// Number of classes in a member table's chain; the deepest match is a component's own table.
template <typename T>
constexpr int ChainDepth();
template <auto Entry>
constexpr int EntryDepth() {
  using E = std::remove_cv_t<decltype(Entry)>;
  if constexpr (IsBaseTag<E>) {
    return ChainDepth<typename E::type>();
  } else {
    return 0;
  }
}
template <auto... Entries>
constexpr int TableDepth(const Members<Entries...>*) {
  return 1 + (0 + ... + EntryDepth<Entries>());
}
template <typename T>
constexpr int ChainDepth() {
  return TableDepth(&T::InjectMembers);
}

template <auto... Entries>
struct TableOwner {
  using type = void;
};
template <auto First, auto... Rest>
struct TableOwner<First, Rest...> {
  using E = std::remove_cv_t<decltype(First)>;
  using type = typename std::conditional_t<IsBaseTag<E>, TableOwner<Rest...>, MemberClass<E>>::type;
};

using ComponentInjector = void (*)(Component&, IObjectResolver&);
using ComponentMatcher = bool (*)(Component&);
void RegisterComponentInjector(std::type_index type, int depth, ComponentMatcher matches, ComponentInjector inject);
// The table of the most derived registered class the component is, or null.
ComponentInjector FindComponentInjector(Component& component);

template <typename T>
void InjectComponentAs(Component& component, IObjectResolver& resolver) {
  InjectInto(dynamic_cast<T&>(component), resolver);
}
template <typename T>
bool IsA(Component& component) {
  return dynamic_cast<T*>(&component) != nullptr;
}

}  // namespace detail

template <auto... Entries>
Members<Entries...>::Members() {
  using Owner = typename detail::TableOwner<Entries...>::type;
  static_assert(!std::is_void_v<Owner>, "a member table lists at least one member of its own class");
  static_assert(DeclaresMembers<Owner>,
                "declare the table as `public: static inline const di::Members<...> InjectMembers{};`");
  if constexpr (std::is_base_of_v<Component, Owner>) {
    detail::RegisterComponentInjector(typeid(Owner), detail::ChainDepth<Owner>(), &detail::IsA<Owner>,
                                      &detail::InjectComponentAs<Owner>);
  }
}

template <typename T>
T* IObjectResolver::Kept(const Resolved& resolved) {
  if (resolved.object && !resolved.kept)
    throw ContainerError(ShortTypeName<T>() + " is transient: take it as a std::shared_ptr");
  return static_cast<T*>(resolved.object.get());
}

template <typename T>
T* IObjectResolver::TryResolve() {
  static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "resolve the bare type");
  return Kept<T>(ResolveRaw(typeid(T)));
}

template <typename T>
T& IObjectResolver::Resolve() {
  T* found = TryResolve<T>();
  if (!found) throw ContainerError(ShortTypeName<T>() + " is not registered in the container");
  return *found;
}

template <typename T>
std::shared_ptr<T> IObjectResolver::ResolveShared() {
  static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "resolve the bare type");
  std::shared_ptr<void> found = ResolveRaw(typeid(T)).object;
  if (!found) throw ContainerError(ShortTypeName<T>() + " is not registered in the container");
  return std::shared_ptr<T>(found, static_cast<T*>(found.get()));
}

template <typename T>
std::vector<T*> IObjectResolver::ResolveAll() {
  std::vector<T*> out;
  for (const auto& each : ResolveAllRaw(typeid(T))) out.push_back(Kept<T>(each));
  return out;
}

template <typename T>
std::vector<std::shared_ptr<T>> IObjectResolver::ResolveAllShared() {
  std::vector<std::shared_ptr<T>> out;
  for (const auto& each : ResolveAllRaw(typeid(T)))
    out.push_back(std::shared_ptr<T>(each.object, static_cast<T*>(each.object.get())));
  return out;
}

template <typename T, typename... Extras>
std::shared_ptr<T> IObjectResolver::Instantiate(Extras&&... extras) {
  std::tuple<Extras&&...> held(std::forward<Extras>(extras)...);
  return detail::Construct<T>(*this, held);
}

template <typename T>
void IObjectResolver::Inject(T& target) {
  if constexpr (std::is_base_of_v<Component, T>) {
    // By run-time type, so a derived component gets its own table.
    if (auto inject = detail::FindComponentInjector(target))
      inject(target, *this);
    else
      detail::InjectInto(target, *this);
  } else {
    detail::InjectInto(target, *this);
  }
}

}  // namespace platform::di
