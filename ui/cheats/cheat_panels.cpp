#include "ui/cheats/cheat_panels.h"

#include "characters/kit/q_third_person_camera.h"
#include "platform/content/instantiate.h"
#include "platform/engine/game_object.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::View::Overlay {

namespace {
using Button = UIC::ButtonExtension::ButtonOnFeel;
Clicks ClicksOf(const platform::Ref<Button>& button) {
  return button ? button->OnClick.AsObservable() : platform::reactive::Never<platform::reactive::Unit>();
}
}  // namespace

Clicks CheatPanelLevelButtonItem::OnClick() const {
  return _selectButton ? UIC::OnClickAsObservable(*_selectButton)
                       : platform::reactive::Never<platform::reactive::Unit>();
}

CheatPanelLevelButtonItem& CheatPanelLevelButtonItem::SetIndex(int index) {
  if (auto* text = _index.Get()) text->SetText(std::to_string(index));
  return *this;
}

CheatPanelLevelButtonItem& CheatPanelLevelButtonItem::SetSelected(bool selected) {
  _selected = selected;
  if (auto* background = _background.Get()) background->color = selected ? _selectedColor : _defaultColor;
  return *this;
}

CheatPanelLevelButtonItem* GameCheatPanelOverlay::CreateLevelButtonItem() {
  auto* source = _levelButtonTemplate.Get();
  if (!source) return nullptr;
  auto made = platform::Instantiate(*source, _levelButtonParent.Get(), false);
  if (auto* item = made.Get()) item->GetGameObject().SetActive(true);
  return made.Get();
}

Clicks MetaCheatPanelOverlay::OnCloseClick() const { return ClicksOf(_closeButton); }
Clicks MetaCheatPanelOverlay::OnOpenAdsDebuggerClick() const { return ClicksOf(_OpenAdsDebuggerButton); }
Clicks MetaCheatPanelOverlay::OnOpenAllCharacterSkinsClick() const { return ClicksOf(_openAllCharacterSkinsButton); }
Clicks MetaCheatPanelOverlay::OnGetCoinClick() const { return ClicksOf(_getCoinButton); }
Clicks MetaCheatPanelOverlay::OnGetStartClick() const { return ClicksOf(_getStartButton); }

}  // namespace Kordel::Script::UI::View::Overlay

namespace Kordel::Script::UI::Controller {

using platform::reactive::Unit;

// ---- level panel --------------------------------------------------------------------------------

void GameCheatPanelOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  if (auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance()) camera->FreezeCamera();
  if (auto* close = Panel()._closeButton.Get())
    _compositeDisposable.Add(close->OnClick.Subscribe([this](Unit) { Close(); }));
  CreateLevelButtons();
}

void GameCheatPanelOverlayController::CreateLevelButtons() {
  auto* location = _location.Get();
  // Nothing to list before a course handed itself over.
  if (!location) return;
  const int current = location->CurrentSavePointInfo().Id;
  for (int i = 1; i <= location->LocationCount(); ++i) {
    Item* item = Panel().CreateLevelButtonItem();
    if (!item) return;
    platform::Ref<Item> ref(item);
    item->SetIndex(i).SetSelected(i == current);
    if (i == current) _selectedLevelButtonItem = ref;
    _levelButtonItems.push_back(ref);
    _compositeDisposable.Add(item->OnClick().Subscribe([this, ref, i](Unit) {
      if (auto* selected = _selectedLevelButtonItem.Get()) selected->SetSelected(false);
      if (auto* self = ref.Get()) self->SetSelected(true);
      _selectedLevelButtonItem = ref;
      if (auto* course = _location.Get()) course->TeleportPlayerOnLevel(i, course->Player());
      Close();
    }));
  }
}

void GameCheatPanelOverlayController::OnClosePanel() {
  if (auto* camera = Pelorn::qCamera::qThirdPersonCamera::instance()) camera->UnFreezeCamera();
  ReactivePanelControllerBase::OnClosePanel();
  for (const auto& item : _levelButtonItems)
    if (auto* alive = item.Get()) platform::Object::Destroy(alive->GetGameObject());
  _levelButtonItems.clear();
  _selectedLevelButtonItem = nullptr;
}

// ---- meta panel ---------------------------------------------------------------------------------

void MetaCheatPanelOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  _account = resolver.TryResolve<Data::AccountDataController>();
  _skinManager = resolver.TryResolve<Meta::CharacterSkinManager>();
  _advertisementManager = resolver.TryResolve<Advertisement::IAdvertisementManager>();
  _currencyProvider = resolver.TryResolve<Currencies::ICurrencyProvider>();
}

void MetaCheatPanelOverlayController::ShowAdsStatus(Data::AdsStatus status) {
  auto* toggle = Panel().NoAdsToggle();
  if (!toggle) return;
  _following = true;
  toggle->SetToggle(status != Data::AdsStatus::ShowAds);
  _following = false;
}

void MetaCheatPanelOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  auto& view = Panel();
  if (_account) ShowAdsStatus(_account->AdsStatus());
  _compositeDisposable.Add(view.OnCloseClick().Subscribe([this](Unit) { Close(); }));
  if (auto* toggle = view.NoAdsToggle()) {
    toggle->Initialize();
    _compositeDisposable.Add(platform::reactive::Disposable::Create([ref = platform::Ref(toggle)] {
      if (auto* alive = ref.Get()) alive->Dispose();
    }));
    _compositeDisposable.Add(toggle->OnToggleChanged.Subscribe([this](bool on) {
      if (!_following && _account) _account->SetAdsStatus(on ? Data::AdsStatus::NoAds : Data::AdsStatus::ShowAds);
    }));
  }
  if (_account)
    _compositeDisposable.Add(_account->OnAdsStatusChanged.Subscribe([this](Data::AdsStatus status) { ShowAdsStatus(status); }));
  _compositeDisposable.Add(view.OnOpenAdsDebuggerClick().Subscribe([this](Unit) {
    if (_advertisementManager) _advertisementManager->ShowDebugger();
  }));
  _compositeDisposable.Add(view.OnOpenAllCharacterSkinsClick().Subscribe([this](Unit) {
    if (!_skinManager) return;
    for (auto* skin : _skinManager->Skins())
      if (skin) _skinManager->OpenSkin("Cheat", skin->Id());
  }));
  _compositeDisposable.Add(view.OnGetCoinClick().Subscribe([this](Unit) {
    if (_currencyProvider)
      _currencyProvider->GetCurrency(Currencies::CurrencyType::Coin).ChangeCurrency(kCoins, "Cheat", "Cheat", "Cheat", false);
  }));
  _compositeDisposable.Add(view.OnGetStartClick().Subscribe([this](Unit) {
    if (_currencyProvider)
      _currencyProvider->GetCurrency(Currencies::CurrencyType::Star).ChangeCurrency(kStars, "Cheat", "Cheat", "Cheat", true);
  }));
}

}  // namespace Kordel::Script::UI::Controller
