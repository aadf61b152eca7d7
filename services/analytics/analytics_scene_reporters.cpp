#include "services/analytics/analytics_scene_reporters.h"

#include "foundation/runtime/runtime_constants.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::Analytics {

void JumpAnalyticsSender::Start() {
  auto* manager = AnalyticsManager::Instance();
  auto* button = _jumpButton.Get();
  if (!manager || manager->IsFirstJump() || !button) return;
  _token = button->OnButtonDown().Add([this] { OnJumpClick(); });
}

void JumpAnalyticsSender::OnJumpClick() {
  Unsubscribe();
  if (auto* manager = AnalyticsManager::Instance()) manager->SendJumpClickEvent();
}

void JumpAnalyticsSender::Unsubscribe() {
  if (!_token) return;
  if (auto* button = _jumpButton.Get()) button->OnButtonDown().Remove(_token);
  _token = {};
}

void JumpAnalyticsSender::OnDestroy() { Unsubscribe(); }

void AnalyticsButton::SendEvent() {
  if (auto* manager = AnalyticsManager::Instance()) manager->SendComingSoonLocationClickEvent(_eventName);
}

void AnalyticsLocationPlayerTrigger::OnTriggerEnter(platform::physics::Collider& other) {
  if (!other.GetGameObject().CompareTag(RuntimeConstants::Tags::PlayerTag)) return;
  if (auto* manager = AnalyticsManager::Instance()) manager->SendLocationPlayerTriggeredEvent(GetGameObject().Name());
}

}  // namespace Kordel::Script::Analytics
