/*
 * Sells one skin for a currency the player holds. OpenWithSkin finds the currency, fills in the
 * texts and the preview, and opens the panel; OnOpenPanel then frames the HUD counters found in
 * OnLoad and starts listening to the buttons and the balance. The skin and the currency must be
 * set before the panel opens, since OnOpenPanel reads both. Buy pays first and hands over the skin
 * afterwards, and closing gives the highlights back to their pool for the next opening.
 */
#include "ui/offers/offer_skin_soft_value_overlay.h"

#include <stdexcept>

#include "platform/codec/json_mapping.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/engine/game_object.h"
#include "ui/hud/game_window_ascendo.h"
#include "ui/views/currency_view.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_streams.h"

namespace Kordel::Script::UI::Controller {

using Currencies::CurrencyType;
using platform::reactive::Unit;

namespace {
constexpr const char* kWho = "[OfferSkinSoftValueOverlay] ";

// Takes the first counter of the type in the HUD's own order. Null means there is no such counter,
// or that its transform is not a rectangle.
platform::ui::RectTransform* FirstCounterRect(const View::Window::GameWindowAscendo& hud, CurrencyType type) {
  for (const auto& ref : hud.CurrencyViews())
    if (auto* counter = ref.Get(); counter && counter->Type() == type)
      return dynamic_cast<platform::ui::RectTransform*>(&counter->GetTransform());
  return nullptr;
}
}  // namespace

void OfferSkinSoftValueOverlayController::Construct(platform::di::IObjectResolver& resolver) {
  SetServices(resolver.TryResolve<Meta::OfferCharacterSkinViewer>(), resolver.TryResolve<Meta::CharacterSkinManager>(),
              resolver.TryResolve<Data::AccountDataController>(), resolver.TryResolve<Currencies::ICurrencyProvider>());
}

// Any of these may be null and is tested before use: without a viewer there is no preview, and
// without a currency provider no skin opens the popup.
void OfferSkinSoftValueOverlayController::SetServices(Meta::OfferCharacterSkinViewer* viewer,
                                                      Meta::CharacterSkinManager* skins,
                                                      Data::AccountDataController* account,
                                                      Currencies::ICurrencyProvider* currencies) {
  _viewer = viewer;
  _skinManager = skins;
  _account = account;
  _currencyProvider = currencies;
}

void OfferSkinSoftValueOverlayController::OnLoad() {
  ReactivePanelControllerBase::OnLoad();
  if (auto* panels = GetPanelManager()) {
    // The HUD is loaded only to find its counters. They are looked up once per load, so a counter
    // added to the HUD later gets no highlight until this popup is loaded again.
    auto hud = panels->LoadPanel<GameWindowAscendoController>();
    _coinsRect = FirstCounterRect(hud->Panel(), CurrencyType::Coin);
    _starsRect = FirstCounterRect(hud->Panel(), CurrencyType::Star);
  }
  View& view = Panel();
  // The pool's functions capture these references by value and test them when called, so a
  // template that is gone by then yields an empty highlight instead of a bad access.
  platform::Ref<platform::ui::RectTransform> source = view.UnmaskSelectorTemplate;
  platform::Ref<platform::ui::RectTransform> container = view.UnmaskSelectorsContainer;
  // Taking a highlight shows it and giving it back hides it, so later openings reuse the same
  // objects.
  _selectorPool = std::make_unique<platform::ObjectPool<Highlight>>(
      [source, container]() -> Highlight {
        if (!source) return {};
        platform::Transform* parent = container ? static_cast<platform::Transform*>(container.Get()) : nullptr;
        return platform::Instantiate(*source.Get(), parent, false);
      },
      [](Highlight& made) {
        if (made) made->GetGameObject().SetActive(true);
      },
      [](Highlight& made) {
        if (made) made->GetGameObject().SetActive(false);
      },
      [](Highlight& made) {
        if (made) platform::Object::Destroy(made->GetGameObject());
      },
      true, 10, 10000);
}

// Both refusals return before the fields or the view are touched, so a refused skin leaves the
// popup as it was.
void OfferSkinSoftValueOverlayController::OpenWithSkin(const Meta::CharacterSkinAssetData& skin) {
  // Only coins and stars can be spent here; anything else would fail at the first balance read.
  Currencies::Currency* currency = nullptr;
  try {
    if (_currencyProvider) currency = &_currencyProvider->GetCurrency(skin._currencyType);
  } catch (const std::out_of_range& error) {
    // GetCurrency reports a currency it does not hold by throwing; the error ends here and the
    // caller sees only a popup that stays closed.
    platform::Log::Error(std::string(kWho) + "Not opened for " + skin.NameSkin() + ": " + error.what());
    return;
  }
  if (!currency) {
    platform::Log::Error(std::string(kWho) + "No currencies: not opened for " + skin.NameSkin());
    return;
  }
  // Only the address is kept, so the skin must outlive its use by this popup.
  _skin = &skin;
  _currency = currency;
  View& view = Panel();
  if (auto* name = view.SkinName.Get()) name->SetText(skin.NameSkin());
  // A skin type without a name shows as empty text.
  if (auto* type = view.SkinType.Get()) type->SetText(std::string(platform::codec::EnumName(skin._skinType).value_or("")));
  if (auto* price = view.Price.Get()) price->SetText(std::to_string(skin._price));
  if (_viewer) {
    _viewer->ShowSkin(skin.Guid());
    if (_account) _viewer->PlayEmotion(_account->CurrentEmotion(), 0, -1);
  }
  Open();
}

void OfferSkinSoftValueOverlayController::OnOpenPanel() {
  ReactivePanelControllerBase::OnOpenPanel();
  View& view = Panel();
  // Both counters are framed whichever currency the skin costs. Coins come first, so the coin
  // highlight is the first in _selectors when the HUD has that counter.
  PlaceHighlight(_coinsRect.Get());
  PlaceHighlight(_starsRect.Get());
  // The first rotation the stream delivers is skipped; the preview turns from the second one on.
  if (auto* rotation = view.CharacterRotationInput.Get())
    _compositeDisposable.Add(rotation->Rotation.AsObservable().Skip(1).Subscribe([this](platform::Vector3 euler) {
      if (_viewer) _viewer->RotateView(euler);
    }));
  if (auto* buy = view.BuyButton.Get(); buy && buy->_button)
    _compositeDisposable.Add(::Kordel::Script::UI::View::Component::OnClickAsObservable(*buy->_button).Subscribe([this](Unit) { Buy(); }));
  if (auto* close = view.CloseButton.Get())
    _compositeDisposable.Add(::Kordel::Script::UI::View::Component::OnClickAsObservable(*close).Subscribe([this](Unit) { Close(); }));
  if (_currency) {
    _compositeDisposable.Add(_currency->OnCurrencyChanged.Subscribe([this](int balance) { ShowBalance(balance); }));
    // Shown once by hand, so the button and the price colour are right before the first change of
    // balance arrives.
    ShowBalance(_currency->Amount());
  }
  if (auto* icon = view.CurrencyIcon.Get(); icon && _skin)
    icon->sprite = view.CurrencyIconConfig.GetSpriteOfType(_skin->_currencyType);
}

std::pair<platform::Vector3, platform::Vector2> OfferSkinSoftValueOverlayController::HighlightPlace(
    const platform::ui::RectTransform& rect) {
  const platform::Vector2 size{rect.Width(), rect.Height()};
  const platform::Vector2 pivot = rect.Pivot();
  // The centre as seen from the pivot. A 200 by 100 rectangle with pivot (0, 1) gives (0.5 * 200,
  // -0.5 * 100) = (100, -50); with pivot (0.5, 0.5) it is zero.
  const platform::Vector2 centre{-(pivot.x - 0.5f) * size.x, -(pivot.y - 0.5f) * size.y};
  // The shift is added after the conversion, so the counter's own scale does not change it.
  const platform::Vector3 world = rect.LocalToWorld(centre) + platform::Vector3{kHighlightShiftX, 0, 0};
  return {world, platform::Vector2{size.x + kHighlightPadding.x, size.y + kHighlightPadding.y}};
}

void OfferSkinSoftValueOverlayController::PlaceHighlight(platform::ui::RectTransform* rect) {
  // A HUD without that counter gets no highlight.
  if (!rect || !_selectorPool) return;
  Highlight selector = _selectorPool->Get();
  // Empty when the template is missing; nothing is stored then, so the close has nothing to
  // return.
  if (!selector) return;
  const auto [position, size] = HighlightPlace(*rect);
  selector->SetPosition(position);
  selector->SetSizeDelta(size);
  _selectors.push_back(selector);
}

void OfferSkinSoftValueOverlayController::ShowBalance(int balance) {
  if (!_skin) return;
  // The exact price is enough: at 300, a balance of 300 enables the button with a white price, and
  // 299 disables it with a red one.
  const bool enough = balance >= _skin->_price;
  View& view = Panel();
  if (auto* buy = view.BuyButton.Get()) buy->SetEnable(enough);
  if (auto* price = view.Price.Get()) price->color = enough ? platform::Color{1, 1, 1, 1} : platform::Color{1, 0, 0, 1};
}

void OfferSkinSoftValueOverlayController::Buy() {
  if (!_skin || !_currency) return;
  // Payment comes before the skin, and a refusal returns with the popup still open. Buy can be
  // called directly, so it does not rely on the button being disabled.
  if (!_currency->TryRemoveCurrency(_skin->_price, "Buy skin", "OfferSkinSoftValue", _skin->NameSkin(), true)) return;
  if (_skinManager) {
    // The skin is opened before it is worn, so the current skin is one the account has.
    _skinManager->OpenSkin("Buy in OfferSkinSoftValue", _skin->Guid());
    _skinManager->SetCurrentSkin(_skin->Guid(), true);
  }
  Close();
}

void OfferSkinSoftValueOverlayController::OnClosePanel() {
  ReactivePanelControllerBase::OnClosePanel();
  // Released before the list is cleared, because the list is the only record of which highlights
  // were taken.
  if (_selectorPool)
    for (auto& selector : _selectors) _selectorPool->Release(selector);
  if (_viewer) _viewer->HideSkin();
  _selectors.clear();
  // Buy tests this pointer, so a call after the close spends nothing.
  _currency = nullptr;
}

}  // namespace Kordel::Script::UI::Controller
