/*
 * Fills the stage-complete and quest overlays when they open and routes their buttons. The stage
 * overlay sends both of its buttons through an interstitial ad and then either closes or leaves
 * for the menu scene; the choice is stored in a flag because the step after the ad takes no
 * argument. The quest overlay copies a quest's numbers and rewards into slots placed in the
 * template, and shows either the claim or the close button. Subscriptions go into the controller's
 * composite disposable, and missing widgets or services are skipped.
 */
#include "ui/results/stage_and_quest_overlays.h"

#include <string>

#include "meta/quests/quest.h"
#include "platform/core/text_format.h"
#include "platform/engine/game_object.h"
#include "ui/hud/ad_attempt.h"
#include "ui/items/reward_item.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/texts.h"

namespace Kordel::Script::UI::View::Base {

// Walks forward through the slots and never looks back, so a slot is handed out once until
// DiscardRewards resets the position. With slots A, empty, C the calls return A, C and then null.
Component::Item::RewardItem* RewardWindowBase::GetFreeRewardItem() {
  while (_taken < _rewardItems.size()) {
    // The position moves on before the empty check; otherwise an empty slot would hold the loop in
    // place.
    auto* slot = _rewardItems[_taken++].Get();
    if (!slot) continue;
    slot->GetGameObject().SetActive(true);
    return slot;
  }
  return nullptr;
}

void RewardWindowBase::DiscardRewards() {
  for (const auto& ref : _rewardItems)
    if (auto* slot = ref.Get()) {
      slot->ClearItems();
      slot->GetGameObject().SetActive(false);
    }
  // Makes the first slot available again. Without this, a second opening would carry on after the
  // slots used by the first.
  _taken = 0;
}

}  // namespace Kordel::Script::UI::View::Base

namespace Kordel::Script::UI::View::Overlay {

namespace {
void Show(const platform::Ref<QuestOverlay::Button>& button, bool shown) {
  if (auto* alive = button.Get()) alive->GetGameObject().SetActive(shown);
}
}  // namespace

void QuestOverlay::SetDescription(const std::string& text) {
  if (description) description->SetText(text);
}
void QuestOverlay::SetCurrentValue(int value) {
  if (currentValue) currentValue->SetText(std::to_string(value));
}
void QuestOverlay::SetTargetValue(int value) {
  if (targetValue) targetValue->SetText(std::to_string(value));
}
void QuestOverlay::SetCompleteState() {
  Show(claimButton, true);
  Show(closeButton, false);
}
void QuestOverlay::SetInProgressState() {
  Show(claimButton, false);
  Show(closeButton, true);
}

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using Advertisement::AdsEnum;
using platform::reactive::Unit;

// Any of these may be null; the methods below check each one before using it.
void CompleteStageOverlayController::SetServices(Advertisement::IAdvertisementManager* ads, SceneManager* scenes,
                                                 SceneLoadNotifier* notifier, Currencies::ICurrencyProvider* currencies) {
  _advertisementManager = ads;
  _sceneManager = scenes;
  _sceneLoadNotifier = notifier;
  _currencyProvider = currencies;
}

void CompleteStageOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View& view = Panel();
  // Without stage data the texts keep what they had, but the buttons are still connected.
  if (mapStageData) {
    if (auto* title = view._stageTitle.Get())
      title->SetText(platform::Format("Stage {0} complete!", mapStageData->StageNumber()));
    if (auto* rewards = view._rewardsCount.Get()) rewards->SetText(std::to_string(mapStageData->RewardsCount()));
  }
  if (auto* coins = view.currencyView.Get(); coins && _currencyProvider) {
    coins->Init(_currencyProvider->GetCurrency(Currencies::CurrencyType::Coin), true);
    // Captures the Ref and not the raw pointer, so clean-up can tell whether the view still
    // exists.
    _compositeDisposable.Add(platform::reactive::Disposable::Create([ref = view.currencyView] {
      if (auto* alive = ref.Get()) alive->Dispose();
    }));
  }
  if (auto* next = view.continueButton.Get())
    _compositeDisposable.Add(next->OnClick.Subscribe([this](Unit) { ShowInterstitial(false); }));
  if (auto* menu = view.mainMenuButton.Get())
    _compositeDisposable.Add(menu->OnClick.Subscribe([this](Unit) { ShowInterstitial(true); }));
  // Also what closes the overlay on the way to the menu, since that path of AfterAd does not call
  // Close itself.
  if (_sceneLoadNotifier)
    _compositeDisposable.Add(_sceneLoadNotifier->ContentLoadBegan().Subscribe([this](Unit) { Close(); }));
}

void CompleteStageOverlayController::ShowInterstitial(bool exitMainMenu) {
  // Stored before anything else because AfterAd reads it, and without a presenter AfterAd runs at
  // once.
  onExitMainMenu = exitMainMenu;
  auto* interstitial = _advertisementManager ? _advertisementManager->GetPresenter(AdsEnum::Interstitial) : nullptr;
  // No ad to show must not trap the player here, so the chosen exit goes ahead directly.
  if (!interstitial) {
    AfterAd();
    return;
  }
  // Ends with the overlay: a close drops a pending wait.
  _compositeDisposable.Add(AdAttemptEnded(*interstitial).Subscribe([this](Unit) { AfterAd(); }));
  // Comes after the subscription, so an attempt that ends immediately is still noticed. The menu
  // button gives the placement "CompleteStage_ExitMainMenu", the other "CompleteStage_Continue".
  interstitial->ShowAds(std::string(AdsPlacementName) + (exitMainMenu ? "_ExitMainMenu" : "_Continue"), false);
}

void CompleteStageOverlayController::AfterAd() {
  if (!onExitMainMenu) {
    Close();
    return;
  }
  // Listeners hear of the interruption before the scene load is requested, while the current scene
  // is still in place.
  _onSessionInterrupt.Execute();
  if (_sceneManager) _sceneManager->LoadScene(kMenuScene, true);
}

void QuestOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View::Overlay::QuestOverlay& view = Panel();
  for (const auto* button : {&view.closeButton, &view.closeBackgroundButton})
    if (auto* alive = button->Get()) _compositeDisposable.Add(alive->OnClick.Subscribe([this](Unit) { Close(); }));
  if (auto* claim = view.claimButton.Get())
    _compositeDisposable.Add(claim->OnClick.Subscribe([this](Unit) {
      // No completion check is made here; the claim button is only shown for a quest that is
      // completed and not yet collected.
      if (_quest) _quest->Collect();
      Close();
    }));
  // Returns every slot before filling, so rewards of an earlier quest cannot remain or use up
  // slots.
  view.DiscardRewards();
  if (!_quest) {
    view.SetInProgressState();
    return;
  }
  view.SetCurrentValue(_quest->CurrentValue());
  view.SetTargetValue(_quest->TargetValue());
  for (const auto& reward : _quest->Rewards()) {
    if (!reward) continue;
    auto* slot = view.GetFreeRewardItem();
    if (!slot) break;  // more rewards than slots: the rest are not shown
    slot->CreateRewardItem(*reward);
  }
  // A completed quest that was already collected falls to the second branch, so it cannot be
  // claimed again from here.
  if (_quest->IsCompleted() && !_quest->IsCollected())
    view.SetCompleteState();
  else
    view.SetInProgressState();
}

void QuestOverlayController::OnClosePanel() {
  Panel().DiscardRewards();
  ReactivePanelControllerBase::OnClosePanel();
}

}  // namespace Kordel::Script::UI::Controller
