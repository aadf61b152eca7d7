/*
 * Runs a grenade throw as a state machine fed by button commands and kit events. A press moves it
 * from waiting to aiming, a release once aimed moves it on to the finish, and the finish disables
 * it until EnableThrow. Damage, an equipped weapon, CancelThrow and DisableThrow go through the
 * interrupt state, which picks waiting or disabled from the shared _isDisabledThrow flag.
 * Initialize must build the states before any change is requested.
 */
#include "characters/throw/throw_states.h"

#include "characters/throw/throw_button.h"
#include "platform/engine/game_object.h"

namespace Kordel::Script::Core::Throw {

bool ThrowStateBase::IsCurrent() const { return ThrowStates.CurrentState() == this; }

// ---- Machine ---------------------------------------------------------------------------------

ThrowComponentBase::ThrowComponentBase() = default;
ThrowComponentBase::~ThrowComponentBase() = default;

void ThrowComponentBase::Initialize() {
  Unhook();
  _states.clear();
  _currentState = nullptr;
  _states.emplace(typeid(AwaitThrowState), std::make_unique<AwaitThrowState>(*this));
  _states.emplace(typeid(AimThrowState), std::make_unique<AimThrowState>(*this));
  _states.emplace(typeid(AwaitFinishThrowState), std::make_unique<AwaitFinishThrowState>(*this));
  _states.emplace(typeid(InterruptThrowState), std::make_unique<InterruptThrowState>(*this));
  _states.emplace(typeid(DisabledThrowState), std::make_unique<DisabledThrowState>(*this));
  if (auto* controller = _thirdPersonController.Get())
    _damageToken = controller->onStartReceiveDamage.Add([this](const Pelorn::qCharacterController::qDamage&) {
      // This runs from any state. While disabled with the flag true, the interrupt leads back to
      // disabled and OnThrow fires again.
      ChangeState<InterruptThrowState>();
    });
  OnInitialize();
  // Set directly, as there is no earlier state to exit. Entering fires OnThrow, so a subscriber
  // that wants this first call must be added before Initialize.
  _currentState = _states.at(typeid(DisabledThrowState)).get();
  _currentState->Enter();
}

void ThrowComponentBase::ChangeState(ThrowStateBase& next) {
  if (_currentState) _currentState->Exit();
  _currentState = &next;
  next.Enter();
}

const ThrowStateBase* ThrowComponentBase::FindState(std::type_index type) const {
  auto found = _states.find(type);
  return found == _states.end() ? nullptr : found->second.get();
}

void ThrowComponentBase::SetThrow(int index) {
  if (auto* manager = _throwManager.Get()) manager->SelectThrowable(index);
}

void ThrowComponentBase::EnableThrow() {
  _isDisabledThrow = false;
  EnableView(true);
  ChangeState<AwaitThrowState>();
}

void ThrowComponentBase::DisableThrow() {
  // Set before the change, because the interrupt can finish inside that call and reads the flag to
  // choose disabled over waiting.
  _isDisabledThrow = true;
  ChangeState<InterruptThrowState>();
}

void ThrowComponentBase::CancelThrow() { ChangeState<InterruptThrowState>(); }

void ThrowComponentBase::EnableView(bool isActivate) {
  if (auto* button = _throwButton.Get()) button->GetGameObject().SetActive(isActivate);
}

std::string ThrowComponentBase::GetThrowName(int id) const {
  auto* manager = _throwManager.Get();
  // With one throwable only id 0 passes; -1, 1 or a missing thrower gives an empty name. The
  // negative check must come before the cast to size_t.
  if (!manager || id < 0 || id >= ThrowableCount()) return {};
  const auto& throwable = manager->Throwables[static_cast<std::size_t>(id)];
  return throwable ? throwable->Name() : std::string();
}

void ThrowComponentBase::SetIcon(const std::string& sprite) {
  if (auto* button = _throwButton.Get()) button->SetIcon(sprite);
}

int ThrowComponentBase::ThrowableCount() const {
  auto* manager = _throwManager.Get();
  return manager ? static_cast<int>(manager->Throwables.size()) : 0;
}

void ThrowComponentBase::Unhook() {
  if (auto* controller = _thirdPersonController.Get()) controller->onStartReceiveDamage.Remove(_damageToken);
  _damageToken = {};
}

void ThrowComponentBase::OnDestroy() {
  if (_currentState) _currentState->Exit();
  _currentState = nullptr;
  Unhook();
}

// ---- States ----------------------------------------------------------------------------------

void AwaitThrowState::Enter() {
  auto* button = ThrowStates._throwButton.Get();
  if (!button) return;
  _disposable.Add(button->OnPointerDownCommand.Subscribe([this](platform::reactive::Unit) {
    if (!IsCurrent()) return;
    auto* manager = ThrowStates._throwManager.Get();
    auto* controller = ThrowStates._thirdPersonController.Get();
    if (manager && manager->ThrowConditions() && !(controller && controller->isDead()))
      ThrowStates.ChangeState<AimThrowState>();
  }));
}

// Two flags let the release and the aim event come in either order. A quick release sets only
// _goThrow, and onEnableAim then throws; a later release finds _aimIsEnable true and throws at
// once.
void AimThrowState::Enter() {
  if (auto* button = ThrowStates._throwButton.Get())
    _disposable.Add(button->OnPointerUpCommand.Subscribe([this](platform::reactive::Unit) {
      if (!IsCurrent()) return;
      if (_aimIsEnable) Throw();
      else _goThrow = true;
    }));
  auto* manager = ThrowStates._throwManager.Get();
  if (manager)
    _enableAimToken = manager->onEnableAim.Add([this] {
      if (!IsCurrent()) return;
      _aimIsEnable = true;
      if (_goThrow) Throw();
    });
  ThrowStates.ActivateWeapon(false);
  // Comes last so that an aim event raised inside this call already has its handler.
  if (manager) manager->EnterThrowMode();
}

void AimThrowState::Throw() {
  if (auto* manager = ThrowStates._throwManager.Get()) manager->pressThrowInput = true;
  ThrowStates.ChangeState<AwaitFinishThrowState>();
}

void AimThrowState::Exit() {
  // The same state object serves the next throw; a leftover _goThrow would throw as soon as aiming
  // is reported, without a release.
  _aimIsEnable = _goThrow = false;
  if (auto* manager = ThrowStates._throwManager.Get()) manager->onEnableAim.Remove(_enableAimToken);
  _enableAimToken = {};
  _disposable.Clear();
}

void AwaitFinishThrowState::Enter() {
  if (auto* manager = ThrowStates._throwManager.Get())
    _finishToken = manager->FinishThrow.Add([this] {
      if (IsCurrent()) ThrowStates.ChangeState<DisabledThrowState>();
    });
}

void AwaitFinishThrowState::Exit() {
  if (auto* manager = ThrowStates._throwManager.Get()) manager->FinishThrow.Remove(_finishToken);
  _finishToken = {};
  // Aiming hid the weapon and its own Exit leaves it hidden, so this state shows it again on the
  // way out, as the interrupt state does.
  ThrowStates.ActivateWeapon(true);
}

void InterruptThrowState::Enter() {
  auto* manager = ThrowStates._throwManager.Get();
  if (!manager) return;
  // Must be added before the cancel below, whose finish event can arrive inside that call. Added
  // later, it would miss the event and leave the machine interrupted.
  _finishListener = manager->onFinishThrow.AddListener([this] {
    if (!IsCurrent()) return;
    if (ThrowStates.IsDisabledThrow()) ThrowStates.ChangeState<DisabledThrowState>();
    else ThrowStates.ChangeState<AwaitThrowState>();
  });
  // The kit's cancel always raises the finish events, so the machine never waits here.
  manager->CancelThrow();
}

void InterruptThrowState::Exit() {
  if (auto* manager = ThrowStates._throwManager.Get(); manager && _finishListener)
    manager->onFinishThrow.RemoveListener(_finishListener);
  _finishListener = 0;
  ThrowStates.ActivateWeapon(true);
}

void DisabledThrowState::Enter() {
  ThrowStates.SetIsDisabledThrow(true);
  ThrowStates.EnableView(false);
  // Fired last because a subscriber may drive the machine from here. If it calls EnableThrow, the
  // cleared flag and the shown button must not be overwritten by the two steps above.
  ThrowStates.FireOnThrow();
}

// ---- Variants --------------------------------------------------------------------------------

void ThrowStates::OnInitialize() {
  if (auto* shooter = _shooterManager.Get())
    _equipToken = shooter->onEquipWeapon.Add([this](platform::GameObject*, bool) { ChangeState<InterruptThrowState>(); });
}

void ThrowStates::ActivateWeapon(bool isActivate) {
  auto* shooter = _shooterManager.Get();
  if (auto* weapon = shooter ? shooter->CurrentWeapon.Get() : nullptr) weapon->GetGameObject().SetActive(isActivate);
}

void ThrowStates::OnDestroy() {
  // Goes before the base call, since an equip event after it would put the destroyed machine into
  // a state again.
  if (auto* shooter = _shooterManager.Get()) shooter->onEquipWeapon.Remove(_equipToken);
  ThrowComponentBase::OnDestroy();
}

void MeleeThrowStates::OnInitialize() {
  if (auto* melee = _meleeManager.Get())
    _equipToken = melee->onEquipWeapon.Add([this](platform::GameObject*, bool) { ChangeState<InterruptThrowState>(); });
}

void MeleeThrowStates::ActivateWeapon(bool isActivate) {
  auto* melee = _meleeManager.Get();
  if (!melee) return;
  // Each hand is checked alone, so a single held weapon still hides and shows.
  if (auto* left = melee->leftWeapon.Get()) left->SetActive(isActivate);
  if (auto* right = melee->rightWeapon.Get()) right->SetActive(isActivate);
}

void MeleeThrowStates::OnDestroy() {
  if (auto* melee = _meleeManager.Get()) melee->onEquipWeapon.Remove(_equipToken);
  ThrowComponentBase::OnDestroy();
}

// ---- Button ----------------------------------------------------------------------------------

void ThrowButton::SetIcon(const std::string& sprite) {
  if (auto* icon = _buttonIcon.Get()) icon->sprite = sprite;
}

void ThrowButton::OnPointerDown(platform::ui::PointerEventData& data) {
  // The throw machine reacts before the camera pad gets the same press.
  OnPointerDownCommand.Execute();
  if (auto* pad = _touchPad.Get()) pad->OnPointerDown(data);
}

void ThrowButton::OnPointerUp(platform::ui::PointerEventData& data) {
  OnPointerUpCommand.Execute();
  if (auto* pad = _touchPad.Get()) pad->OnPointerUp(data);
}

}  // namespace Kordel::Script::Core::Throw
