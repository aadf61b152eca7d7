#pragma once

// Collects bindings for one scope, in binding order, and builds it:
//
//   ContainerBuilder builder(projectScope, "Shared");
//   builder.Register<TimerService>(Lifetime::Singleton).As<ITimerService>().AsSelf();
//   builder.RegisterInstance(settings).As<ISettings>();
//   builder.RegisterFactory<IClock>([](IObjectResolver&) { return std::make_shared<FixedClock>(); });
//   builder.RegisterComponent(routineRunner).As<IRoutineRunner>();
//   builder.RegisterBuildCallback([](LifetimeScope& scope) { scope.Resolve<IMapLockService>(); });
//   std::shared_ptr<LifetimeScope> shared = builder.Build();
//
// A binding without As<...>() is bound as its own type; with it, only under the contracts
// named, unless AsSelf() is added. One binding under several contracts is one instance.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/di/registration.h"

namespace platform::di {

class LifetimeScope;

template <typename T>
class RegistrationBuilder {
 public:
  explicit RegistrationBuilder(detail::Registration& reg) : reg_(&reg) {}

  template <typename... Contracts>
  RegistrationBuilder& As() {
    static_assert(sizeof...(Contracts) > 0);
    static_assert((std::is_convertible_v<T*, Contracts*> && ...), "the binding does not implement that contract");
    (reg_->AddContract(typeid(Contracts), &detail::CastTo<T, Contracts>), ...);
    return *this;
  }
  RegistrationBuilder& AsSelf() {
    reg_->AddContract(typeid(T), &detail::CastTo<T, T>);
    return *this;
  }
  // Made when the scope is built, in binding order, before the build callbacks.
  RegistrationBuilder& NonLazy() {
    reg_->eager = true;
    return *this;
  }

 private:
  detail::Registration* reg_;
};

class ContainerBuilder {
 public:
  explicit ContainerBuilder(std::shared_ptr<LifetimeScope> parent = nullptr, std::string name = "");
  ~ContainerBuilder();
  ContainerBuilder(const ContainerBuilder&) = delete;
  ContainerBuilder& operator=(const ContainerBuilder&) = delete;

  const std::string& Name() const { return name_; }
  const std::shared_ptr<LifetimeScope>& Parent() const { return parent_; }
  // Until the build, the scope-to-be can move under another parent.
  void SetParent(std::shared_ptr<LifetimeScope> parent) { parent_ = std::move(parent); }

  // A class built with constructor injection, then member injection.
  template <typename T>
  RegistrationBuilder<T> Register(Lifetime lifetime) {
    auto& reg = Add(detail::MakeRegistration<T>());
    reg.lifetime = lifetime;
    reg.make = [](IObjectResolver& resolver) -> std::shared_ptr<void> {
      std::tuple<> none;
      return detail::Construct<T>(resolver, none);
    };
    reg.dispose = detail::DisposerFor<T>();
    return RegistrationBuilder<T>(reg);
  }
  template <typename Contract, typename T>
  RegistrationBuilder<T> Register(Lifetime lifetime) {
    return Register<T>(lifetime).template As<Contract>();
  }

  // An object made elsewhere; shared, never disposed by the container.
  template <typename T>
  RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
    if (!instance) throw ContainerError(ShortTypeName<T>() + " instance to register is missing");
    auto& reg = Add(detail::MakeRegistration<T>());
    reg.instance = std::move(instance);
    return RegistrationBuilder<T>(reg);
  }
  // An object the container does not own (a scene component, an asset). A destroyed engine
  // object fails its next resolve with a stale-reference error.
  template <typename T>
  requires(!detail::SharedPtrOf<std::remove_cv_t<T>>::value) RegistrationBuilder<T> RegisterInstance(T& instance) {
    auto& reg = Add(detail::MakeRegistration<T>());
    reg.instance = std::shared_ptr<void>(std::shared_ptr<void>(), &instance);
    if (auto lifeOf = detail::LifelineFor<T>()) reg.life = lifeOf(&instance);
    return RegistrationBuilder<T>(reg);
  }
  template <typename T>
  RegistrationBuilder<T> RegisterComponent(T& component) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterComponent takes a component");
    return RegisterInstance(component);
  }
  // An unset scene reference is a configuration fault.
  template <typename T>
  RegistrationBuilder<T> RegisterComponent(T* component) {
    if (!component) throw ContainerError(ShortTypeName<T>() + " component to register is missing");
    return RegisterComponent(*component);
  }
  // A component made by `maker` (typically an instance of a template, under a persistent
  // parent) when the scope is built, before the build callbacks. The maker receives the new
  // scope, so it can inject what it creates. The engine owns the component.
  template <typename T>
  RegistrationBuilder<T> RegisterNewComponent(std::function<T*(IObjectResolver&)> maker) {
    static_assert(std::is_base_of_v<Component, T>, "RegisterNewComponent makes a component");
    auto& reg = Add(detail::MakeRegistration<T>());
    reg.eager = true;
    reg.lifelineOf = detail::LifelineFor<T>();
    reg.make = [maker = std::move(maker), name = reg.typeName](IObjectResolver& resolver) -> std::shared_ptr<void> {
      T* made = maker(resolver);
      if (!made) throw ContainerError(name + " component was not made");
      return std::shared_ptr<void>(std::shared_ptr<void>(), made);
    };
    return RegistrationBuilder<T>(reg);
  }

  // `factory(IObjectResolver&)` returns a std::shared_ptr<Made>. Bound under T when T is
  // given, else as Made; disposal follows Made, the class really made.
  template <typename T = void, typename F>
  auto RegisterFactory(F factory, Lifetime lifetime = Lifetime::Singleton) {
    using Made = typename std::invoke_result_t<F&, IObjectResolver&>::element_type;
    static_assert(std::is_void_v<T> || std::is_convertible_v<Made*, T*>, "the factory does not make that type");
    auto& reg = Add(detail::MakeRegistration<Made>());
    if constexpr (!std::is_void_v<T> && !std::is_same_v<T, Made>) reg.AddContract(typeid(T), &detail::CastTo<Made, T>);
    reg.lifetime = lifetime;
    reg.make = [factory = std::move(factory)](IObjectResolver& resolver) mutable -> std::shared_ptr<void> {
      return std::shared_ptr<Made>(factory(resolver));
    };
    reg.dispose = detail::DisposerFor<Made>();
    return RegistrationBuilder<Made>(reg);
  }

  // Run in registration order once the scope is built.
  void RegisterBuildCallback(std::function<void(LifetimeScope&)> callback) {
    buildCallbacks_.push_back(std::move(callback));
  }

  // Once only.
  std::shared_ptr<LifetimeScope> Build();

  // Installer components under `root` install into another scope (a shared scope built from
  // them): the scene's installer walk skips them. Call it before the walk reaches them.
  void SkipInstallersUnder(GameObject& root) { skippedInstallerRoots_.push_back(&root); }
  bool SkipsInstallersOf(const GameObject& object) const;

 private:
  detail::Registration& Add(std::unique_ptr<detail::Registration> reg);

  std::shared_ptr<LifetimeScope> parent_;
  std::string name_;
  std::vector<std::unique_ptr<detail::Registration>> registrations_;
  std::vector<std::function<void(LifetimeScope&)>> buildCallbacks_;
  std::vector<GameObject*> skippedInstallerRoots_;
  bool built_ = false;
};

}  // namespace platform::di
