/*
 * Builds a root scope holding two handlers that write each call to a shared journal, installs the
 * monitoring bindings beside them and follows the journal through the scope's life. Nothing is
 * attached while the scope is built; engine ticks drive the attaching, and disposing the scope
 * detaches. Both passes run in registration order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/lifetime_scope.h"
#include "platform/engine/engine.h"
#include "services/gameplay_monitoring/gameplay_monitoring_service.h"

namespace Kordel::Script::Services::GamePlayMonitoring {
namespace {

using Journal = std::vector<std::string>;

class Handler final : public IGameInteractionHandler {
 public:
  Handler(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
  void Attach() override { journal_.push_back("attach " + name_); }
  void Detach() override { journal_.push_back("detach " + name_); }

 private:
  std::string name_;
  // Held by reference, so the journal must outlive the handlers; the test declares it before the
  // scope for that reason.
  Journal& journal_;
};

TEST(GameplayMonitoringTest, HandlersAreAttachedOneFrameAfterTheBuildAndDetachedWithTheScope) {
  platform::Engine engine;
  Journal journal;
  auto scope = platform::di::LifetimeScope::CreateRoot("Scene", [&](platform::di::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<Handler>("reward", journal)).As<IGameInteractionHandler>();
    builder.RegisterInstance(std::make_shared<Handler>("second", journal)).As<IGameInteractionHandler>();
    GameplayMonitoringInstaller installer;
    installer.InstallBindings(builder);
  });
  // Checked before the first tick, so attaching inside the build would fail here.
  EXPECT_TRUE(journal.empty());
  engine.Tick(1.0 / 60.0);
  engine.Tick(1.0 / 60.0);
  EXPECT_EQ(journal, (Journal{"attach reward", "attach second"}));

  // Asking again changes nothing.
  scope->Resolve<IGameplayMonitoringService>().StartTracking();
  // Still two entries: a repeated StartTracking must not attach a handler twice.
  EXPECT_EQ(journal.size(), 2u);

  scope->Dispose();
  EXPECT_EQ(journal, (Journal{"attach reward", "attach second", "detach reward", "detach second"}));
}

}  // namespace
}  // namespace Kordel::Script::Services::GamePlayMonitoring
