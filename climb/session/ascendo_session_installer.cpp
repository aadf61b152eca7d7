/*
 * Gives a scene's session its optional quest and offer services once the container is built, since
 * they can be resolved only from the finished scope.
 */
#include "climb/session/ascendo_session_installer.h"

#include "foundation/contracts/meta_services.h"
#include "foundation/contracts/quest_system.h"
#include "platform/core/log.h"
#include "platform/di/container_builder.h"
#include "platform/di/lifetime_scope.h"

namespace Kordel::Script::Core::Ascendo {

void AscendoSessionInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  platform::Ref<AscendoManager> manager = _ascendoManager;
  if (!manager) {
    platform::Log::Error("[AscendoSessionInstaller] No session manager is set on " + GetGameObject().Name());
    return;
  }
  builder.RegisterBuildCallback([manager](platform::di::LifetimeScope& scope) {
    auto* session = manager.Get();
    // The manager is looked up again because it may have been destroyed since the callback was
    // registered.
    if (!session) return;
    session->SetQuestSystem(scope.TryResolve<QuestRequirements::IQuestSystem>());
    session->SetOfferController(scope.TryResolve<Meta::IOfferController>());
  });
}

}  // namespace Kordel::Script::Core::Ascendo
