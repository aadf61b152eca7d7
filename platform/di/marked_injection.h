#pragma once

// Injection by a named mark, and construction that chooses among several constructors.
//
// A named mark is a second table of members beside the ordinary InjectMembers, filled only when
// asked for by its mark (the ordinary injection never touches it):
//
//   struct ModuleInject {};
//   class Panel {
//    public:
//     static inline const di::Marked<ModuleInject, &Panel::_items> MarkedMembers{};
//     Items* _items = nullptr;
//   };
//   di::InjectMarked<ModuleInject>(scope, panel);
//
// Entries are those of di::Members (methods, data members, di::base<B> for a base's marked
// table). A class holds one named table; a class without one of its own uses its base's.
// Declared on a component class, the table also registers the class for injection by its
// run-time type (InjectMarkedComponent).
//
// Constructor choice: a class lists its constructors,
//
//   using InjectConstructors = di::Constructors<di::Constructor<Timer&, const Config&>,
//                                                di::Constructor<const Config&>>;
//
// and ConstructChoosing<T, Mark>(scope, extras...) tries them most parameters first: each
// parameter comes from the scope when it can supply it, else from the first extra argument that
// is an instance of its type; the first constructor whose parameters are all filled is called,
// then the new object's members of the mark are filled. When none can be filled it fails with
// "No suitable constructor found for type <full name>.". Constructors must be public.

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/core/type_name.h"
#include "platform/di/object_resolver.h"

namespace platform::di {

// The ordinary mark: the members of InjectMembers.
struct InjectMark {};

template <typename Mark, auto... Entries>
struct Marked {
  using MarkType = Mark;
  Marked();
};

template <typename... Ctors>
struct Constructors {};

template <typename T, typename Mark>
concept DeclaresMarked = requires {
  typename std::remove_cvref_t<decltype(T::MarkedMembers)>::MarkType;
  requires std::is_same_v<typename std::remove_cvref_t<decltype(T::MarkedMembers)>::MarkType, Mark>;
};

template <typename T>
concept DeclaresConstructors = requires {
  typename T::InjectConstructors;
};

namespace detail {

void RegisterMarkedComponentInjector(std::type_index mark, std::type_index type, int depth, ComponentMatcher matches,
                                     ComponentInjector inject);
ComponentInjector FindMarkedComponentInjector(std::type_index mark, Component& component);

template <typename Mark, typename T>
void InjectMarkedInto(T& target, IObjectResolver& resolver);

template <typename Mark, typename T, auto Entry>
void InjectMarkedEntry(T& target, IObjectResolver& resolver) {
  using E = std::remove_cv_t<decltype(Entry)>;
  if constexpr (IsBaseTag<E>) {
    using Base = typename E::type;
    static_assert(std::is_base_of_v<Base, T>, "di::base names a class that is not a base");
    InjectMarkedInto<Mark>(static_cast<Base&>(target), resolver);
  } else {
    InjectEntry<T, Entry>(target, resolver);
  }
}

template <typename Mark, typename T, auto... Entries>
void InjectMarkedTable(T& target, IObjectResolver& resolver, const Marked<Mark, Entries...>*) {
  (InjectMarkedEntry<Mark, T, Entries>(target, resolver), ...);
}

template <typename Mark, typename T>
void InjectMarkedInto(T& target, IObjectResolver& resolver) {
  if constexpr (DeclaresMarked<T, Mark>) InjectMarkedTable(target, resolver, &T::MarkedMembers);
}

template <typename T>
constexpr int MarkedChainDepth();
template <auto Entry>
constexpr int MarkedEntryDepth() {
  using E = std::remove_cv_t<decltype(Entry)>;
  if constexpr (IsBaseTag<E>) {
    return MarkedChainDepth<typename E::type>();
  } else {
    return 0;
  }
}
template <typename Mark, auto... Entries>
constexpr int MarkedTableDepth(const Marked<Mark, Entries...>*) {
  return 1 + (0 + ... + MarkedEntryDepth<Entries>());
}
template <typename T>
constexpr int MarkedChainDepth() {
  return MarkedTableDepth(&T::MarkedMembers);
}

template <typename Mark, typename T>
void InjectMarkedComponentAs(Component& component, IObjectResolver& resolver) {
  InjectMarkedInto<Mark>(dynamic_cast<T&>(component), resolver);
}

// One constructor parameter while a constructor is tried.
template <typename P, typename ExtrasTuple>
struct ChoiceSlot;
template <typename P, typename... Extras>
struct ChoiceSlot<P, std::tuple<Extras...>> {
  using Bare = std::remove_cvref_t<P>;
  static constexpr bool kServiceRef = std::is_lvalue_reference_v<P> && !SharedPtrOf<Bare>::value &&
                                      !IsRef<Bare>::value && !PointerVectorOf<Bare>::value &&
                                      !SharedVectorOf<Bare>::value && !std::is_pointer_v<Bare>;
  using Held = std::conditional_t<kServiceRef, std::remove_reference_t<P>*, Bare>;

  static std::optional<Held> FromScope(IObjectResolver& resolver) {
    if constexpr (std::is_same_v<Bare, IObjectResolver>) {
      return &resolver;
    } else if constexpr (kServiceRef) {
      if (Bare* found = resolver.TryResolve<Bare>()) return found;
      return std::nullopt;
    } else if constexpr (SharedPtrOf<Bare>::value) {
      using Element = std::remove_const_t<typename SharedPtrOf<Bare>::element>;
      auto raw = resolver.ResolveRaw(typeid(Element));
      if (!raw.object) return std::nullopt;
      return Bare(raw.object, static_cast<Element*>(raw.object.get()));
    } else if constexpr (PointerVectorOf<Bare>::value || SharedVectorOf<Bare>::value) {
      return ResolveValue<Bare>(resolver);
    } else if constexpr (IsRef<Bare>::value) {
      using Target = std::remove_const_t<typename IsRef<Bare>::Target>;
      if (Target* found = resolver.TryResolve<Target>()) return Bare(found);
      return std::nullopt;
    } else if constexpr (std::is_pointer_v<Bare>) {
      using Target = std::remove_const_t<std::remove_pointer_t<Bare>>;
      if (Target* found = resolver.TryResolve<Target>()) return found;
      return std::nullopt;
    } else {
      return std::nullopt;  // a plain value comes from the extras only
    }
  }

  template <std::size_t I = 0>
  static std::optional<Held> FromExtras(std::tuple<Extras...>& extras) {
    if constexpr (I == sizeof...(Extras)) {
      return std::nullopt;
    } else {
      using Extra = std::remove_cvref_t<std::tuple_element_t<I, std::tuple<Extras...>>>;
      if constexpr (kServiceRef && std::is_base_of_v<Bare, Extra>) {
        return static_cast<Held>(&std::get<I>(extras));
      } else if constexpr (!kServiceRef && std::is_convertible_v<const Extra&, Bare>) {
        return Bare(std::get<I>(extras));
      } else {
        return FromExtras<I + 1>(extras);
      }
    }
  }

  static std::optional<Held> Fill(IObjectResolver& resolver, std::tuple<Extras...>& extras) {
    if (auto fromScope = FromScope(resolver)) return fromScope;
    return FromExtras(extras);
  }

  static P Pass(Held& held) {
    if constexpr (kServiceRef) {
      return *held;
    } else if constexpr (std::is_lvalue_reference_v<P>) {
      return held;
    } else {
      return std::move(held);
    }
  }
};

template <typename T, typename ExtrasTuple, typename... Params, std::size_t... I>
std::shared_ptr<T> TryConstructorAt(IObjectResolver& resolver, ExtrasTuple& extras, std::index_sequence<I...>) {
  // A braced list fills the parameters left to right.
  std::tuple<std::optional<typename ChoiceSlot<Params, ExtrasTuple>::Held>...> held{
      ChoiceSlot<Params, ExtrasTuple>::Fill(resolver, extras)...};
  if (!(std::get<I>(held).has_value() && ...)) return nullptr;
  return std::make_shared<T>(ChoiceSlot<Params, ExtrasTuple>::Pass(*std::get<I>(held))...);
}

template <typename T, typename ExtrasTuple, typename... Params>
std::shared_ptr<T> TryConstructor(IObjectResolver& resolver, ExtrasTuple& extras, const Constructor<Params...>*) {
  static_assert(std::is_constructible_v<T, Params...>, "a listed constructor matches no public constructor");
  return TryConstructorAt<T, ExtrasTuple, Params...>(resolver, extras, std::index_sequence_for<Params...>{});
}

template <typename C>
struct ParameterCount;
template <typename... Params>
struct ParameterCount<Constructor<Params...>> : std::integral_constant<std::size_t, sizeof...(Params)> {};

template <typename T, typename ExtrasTuple, typename... Ctors>
std::shared_ptr<T> ChooseConstructor(IObjectResolver& resolver, ExtrasTuple& extras, const Constructors<Ctors...>*) {
  using Attempt = std::shared_ptr<T> (*)(IObjectResolver&, ExtrasTuple&);
  struct Candidate {
    std::size_t parameters;
    Attempt attempt;
  };
  std::array<Candidate, sizeof...(Ctors)> candidates{Candidate{
      ParameterCount<Ctors>::value,
      [](IObjectResolver& r, ExtrasTuple& e) { return TryConstructor<T>(r, e, static_cast<const Ctors*>(nullptr)); }}...};
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.parameters > b.parameters; });
  for (const Candidate& candidate : candidates)
    if (auto made = candidate.attempt(resolver, extras)) return made;
  return nullptr;
}

}  // namespace detail

template <typename Mark, auto... Entries>
Marked<Mark, Entries...>::Marked() {
  using Owner = typename detail::TableOwner<Entries...>::type;
  static_assert(!std::is_void_v<Owner>, "a marked table lists at least one member of its own class");
  static_assert(DeclaresMarked<Owner, Mark>,
                "declare the table as `public: static inline const di::Marked<Mark, ...> MarkedMembers{};`");
  if constexpr (std::is_base_of_v<Component, Owner>) {
    detail::RegisterMarkedComponentInjector(typeid(Mark), typeid(Owner), detail::MarkedChainDepth<Owner>(),
                                            &detail::IsA<Owner>, &detail::InjectMarkedComponentAs<Mark, Owner>);
  }
}

// Fills the members of `target` that carry the mark (the ordinary mark: InjectMembers).
template <typename Mark, typename T>
void InjectMarked(IObjectResolver& resolver, T& target) {
  if constexpr (std::is_same_v<Mark, InjectMark>) {
    resolver.Inject(target);
  } else {
    detail::InjectMarkedInto<Mark>(target, resolver);
  }
}

// By the component's run-time type; a component of a class without a marked table is left alone.
template <typename Mark>
void InjectMarkedComponent(IObjectResolver& resolver, Component& component) {
  if constexpr (std::is_same_v<Mark, InjectMark>) {
    resolver.InjectComponent(component);
  } else {
    if (component.IsDestroyed()) return;
    if (auto inject = detail::FindMarkedComponentInjector(typeid(Mark), component)) inject(component, resolver);
  }
}

template <typename T, typename Mark = InjectMark, typename... Extras>
std::shared_ptr<T> ConstructChoosing(IObjectResolver& resolver, Extras&&... extras) {
  std::tuple<Extras&&...> held(std::forward<Extras>(extras)...);
  std::shared_ptr<T> made;
  if constexpr (DeclaresConstructors<T>) {
    made = detail::ChooseConstructor<T>(resolver, held, static_cast<const typename T::InjectConstructors*>(nullptr));
  } else if constexpr (DeclaresConstructor<T>) {
    made = detail::TryConstructor<T>(resolver, held, static_cast<const typename T::InjectConstructor*>(nullptr));
  } else {
    static_assert(std::is_default_constructible_v<T>, "list the constructors as InjectConstructors");
    made = std::make_shared<T>();
  }
  if (!made) throw ContainerError("No suitable constructor found for type " + FullTypeName<T>() + ".");
  InjectMarked<Mark>(resolver, *made);
  return made;
}

}  // namespace platform::di
