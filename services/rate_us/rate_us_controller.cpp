/*
 * Obtains the store's review information, times the prompt and launches the review flow. Init
 * requests the information; separately, StartDelay runs a timer after which the prompt counts as
 * due, and it opens by itself only when auto-show is on. LaunchReviewFlow consumes the stored
 * information, so a launch needs a request that has succeeded. The waiting is done in routines,
 * which write their results to members the public methods test.
 */
#include "services/rate_us/rate_us_controller.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/di/container_builder.h"

namespace Kordel::Script::RateUs {

using platform::Log;

namespace {
// Created on the first call, so it exists however early a type is registered. One value is shared
// by every controller.
std::optional<std::type_index>& OverlayType() {
  static std::optional<std::type_index> type;
  return type;
}
}  // namespace

void RateUsController::SetOverlayControllerType(std::optional<std::type_index> type) { OverlayType() = type; }
std::optional<std::type_index> RateUsController::OverlayControllerType() { return OverlayType(); }

void RateUsController::Init() {
  Log::Info("[RateUs] Инициализация RateUsController...");
  _reviewManager = &platform::sdk::ReviewManager();
  RequestReviewFlow();
}

void RateUsController::RequestReviewFlow() {
  if (!_reviewManager) _reviewManager = &platform::sdk::ReviewManager();
  // Stops an earlier request before replacing its handle, so two requests do not compete to fill
  // _playReviewInfo.
  _requestRoutine.Stop();
  _requestRoutine = StartRoutine(RequestReview());
}

platform::Routine RateUsController::RequestReview() {
  auto op = _reviewManager->RequestReviewFlow();
  // Named: GCC 12 mishandles a temporary holding a lambda inside co_await.
  platform::WaitUntil done{[op] { return op.IsDone(); }};
  co_await done;
  // There are two ways to fail: the operation itself does not succeed, or it succeeds with a
  // result that carries no information. The message takes the store's error in the second case and
  // the operation's status in the first.
  if (!op.Succeeded() || !op.Result().Info) {
    const std::string error =
        op.Succeeded() ? platform::sdk::ToString(op.Result().Error) : platform::AsyncStatusName(op.Status());
    Log::Error(platform::Format("[RateUs] Не удалось запросить процесс оценки: {0}", error));
    OnReviewFlowFailed.Invoke();
    co_return;
  }
  _playReviewInfo = op.Result().Info;
  OnReviewFlowRequested.Invoke();
  Log::Info("[RateUs] Процесс оценки успешно запрошен, готов к запуску.");
}

// The started flag is never cleared, so the delay runs at most once for each controller.
bool RateUsController::CanStartDelay() const {
  return !_isRateUsDelayStarted && _needShowRateUs && !_isRateUsDelayCompleted;
}

void RateUsController::StartDelay() {
  if (!CanStartDelay()) return;
  _isRateUsDelayStarted = true;
  _delayRoutine = StartRoutine(Delay());
}

platform::Routine RateUsController::Delay() {
  co_await platform::WaitForSeconds{static_cast<double>(_rateUsDelayTime)};
  _isRateUsDelayCompleted = true;
  // The player may have answered from the settings while the delay ran.
  if (_isAutoShowRateUs && NeedShowRateUs()) ShowRateUsWindow();
}

bool RateUsController::NeedShowRateUs() const {
  return !_rateUsShowCompleted && _needShowRateUs && _isRateUsDelayCompleted;
}

void RateUsController::ShowRateUsWindow() {
  // Set before the checks below, so an attempt that cannot open the overlay also uses up this
  // controller's showing.
  _rateUsShowCompleted = true;
  const auto type = OverlayControllerType();
  if (!_panelManager || !type) {
    Log::Error("[RateUs] The rate-us overlay cannot open: no panel manager or no overlay registered");
    return;
  }
  _panelManager->OpenPanels({*type});
}

void RateUsController::LaunchReviewFlow(LaunchCallback callback) {
  if (!_playReviewInfo) {
    Log::Warning("[RateUs] Процесс оценки не готов; убедитесь, что запрос был выполнен.");
    // No review this run at all: the caller must not take the tap as a review given.
    if (!_reviewInfoUsed && callback) callback(RateUsState::Failed);
    return;
  }
  // Copied out before the reset, which destroys the stored value. Clearing it ahead of the launch
  // means a second call finds nothing, even while the first is still running.
  const platform::sdk::ReviewInfo info = *_playReviewInfo;
  _playReviewInfo.reset();
  _reviewInfoUsed = true;
  // Must precede the next line, which moves the callback into the routine.
  if (callback) callback(RateUsState::Requested);
  StartRoutine(LaunchReview(info, std::move(callback)));
}

platform::Routine RateUsController::LaunchReview(platform::sdk::ReviewInfo info, LaunchCallback callback) {
  auto op = _reviewManager->LaunchReviewFlow(info);
  // Named: GCC 12 mishandles a temporary holding a lambda inside co_await.
  platform::WaitUntil done{[op] { return op.IsDone(); }};
  co_await done;
  // A finished operation can still carry a store error, so both levels are checked before the
  // launch counts as completed.
  const bool failed = !op.Succeeded() || op.Result() != platform::sdk::ReviewErrorCode::NoError;
  if (failed) {
    const std::string error =
        op.Succeeded() ? platform::sdk::ToString(op.Result()) : platform::AsyncStatusName(op.Status());
    Log::Error(platform::Format("[RateUs] Не удалось запустить процесс оценки: {0}", error));
    OnReviewFlowFailed.Invoke();
  } else {
    OnReviewFlowCompleted.Invoke();
    Log::Info("[RateUs] Процесс оценки успешно завершен.");
  }
  if (callback) callback(failed ? RateUsState::Failed : RateUsState::Completed);
}

void RateUsInstaller::InstallBindings(platform::di::ContainerBuilder& builder) {
  auto* controller = _rateUsController.Get();
  if (!controller) throw platform::di::ContainerError("RateUsController component to register is missing");
  // The request starts before the controller is registered, so whoever resolves it gets one
  // already initialised. A missing component throws above, before anything is bound.
  controller->Init();
  builder.RegisterComponent(*controller).AsSelf();
}

}  // namespace Kordel::Script::RateUs
