#pragma once

#include <functional>
#include <memory>

#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"
#include "platform/core/log.h"
#include "platform/reactive/reactive.h"

namespace Kordel::Script {

struct ContainerBuilderExtensions {
  // Emits the built container once, then completes.
  static platform::reactive::Observable<platform::di::LifetimeScope*> AsObservable(platform::di::ContainerBuilder& builder) {
    auto built = std::make_shared<platform::reactive::Subject<platform::di::LifetimeScope*>>();
    builder.RegisterBuildCallback([built](platform::di::LifetimeScope& scope) {
      built->OnNext(&scope);
      built->OnCompleted();
    });
    return built->AsObservable();
  }

  // Runs `action` `delayFrames` frames after the build; errors go to the exception log.
  static platform::di::ContainerBuilder& AfterBuilt(platform::di::ContainerBuilder& builder, int delayFrames,
                                                     std::function<void(platform::di::LifetimeScope&)> action) {
    auto keep = std::make_shared<platform::reactive::Disposable>();
    auto subscription =
        AsObservable(builder)
            .DelayFrames(delayFrames)
            .Subscribe(
                [action, keep](platform::di::LifetimeScope* scope) {
                  try {
                    action(*scope);
                  } catch (const std::exception& e) {
                    platform::Log::Exception(e, "AfterBuilt");
                  }
                },
                [keep](std::exception_ptr error) {
                  try {
                    std::rethrow_exception(error);
                  } catch (const std::exception& e) {
                    platform::Log::Exception(e, "AfterBuilt");
                  }
                },
                [keep] { keep->Dispose(); });
    *keep = subscription;
    return builder;
  }

  // Bound as itself and resolved once, `delayFrames` frames after the build.
  template <typename T>
  static void AddNonLazySingleton(platform::di::ContainerBuilder& builder, int delayFrames) {
    builder.Register<T>(platform::di::Lifetime::Singleton).AsSelf();
    AfterBuilt(builder, delayFrames, [](platform::di::LifetimeScope& scope) { scope.Resolve<T>(); });
  }
  template <typename TContract, typename TConcrete>
  static void AddNonLazySingleton(platform::di::ContainerBuilder& builder, int delayFrames) {
    builder.Register<TConcrete>(platform::di::Lifetime::Singleton).template As<TContract>();
    AfterBuilt(builder, delayFrames, [](platform::di::LifetimeScope& scope) { scope.Resolve<TContract>(); });
  }
};

}  // namespace Kordel::Script
