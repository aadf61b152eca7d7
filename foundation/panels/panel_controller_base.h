#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "foundation/panels/callback_dispatcher.h"
#include "foundation/panels/panel_base.h"
#include "foundation/panels/panel_types.h"
#include "platform/di/object_resolver.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"

namespace Corvane::PanelManager {

class IPanelManager;

class IPanelController : public platform::reactive::IDisposable {
 public:
  virtual void Open() = 0;
  virtual void Close() = 0;
  virtual IPanel& GetPanel() = 0;
  template <typename T>
  void RegisterCallback(PanelCallbackDelegate<T> handler) {
    Callbacks().RegisterCallback<T>(std::move(handler));
  }
  template <typename T>
  void UnRegisterCallback(const PanelCallbackDelegate<T>& handler) {
    Callbacks().UnRegisterCallback<T>(handler);
  }
  virtual void Release() = 0;

  virtual CallbackDispatcher& Callbacks() = 0;
  virtual IPanelManager* GetPanelManager() const = 0;
  virtual void SetPanelManager(IPanelManager* manager) = 0;
  // The manager runs the load hook once the pair is made.
  virtual void NotifyLoaded() = 0;
};

// What every controller shares, whatever its view class.
class PanelControllerCore : public IPanelController {
 public:
  explicit PanelControllerCore(IPanel& panel);

  // A pair that is already open stays as it is; a view in the Cached layer cannot open and
  // fails before any hook runs. A controller whose view is gone (a holder that outlives the
  // scene, closing at shut-down) does nothing.
  void Open() override;
  // A closed pair stays as it is.
  void Close() override;
  IPanel& GetPanel() override { return *_panel; }
  void Release() override;
  // Runs the unload hook once.
  void Dispose() override;

  CallbackDispatcher& Callbacks() override { return _callbackDispatcher; }
  IPanelManager* GetPanelManager() const override { return _panelManager; }
  void SetPanelManager(IPanelManager* manager) override { _panelManager = manager; }
  void NotifyLoaded() override { OnLoad(); }

 protected:
  virtual void OnLoad() {}
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnUnload() {}

 private:
  IPanel* _panel;
  platform::Ref<platform::GameObject> _viewObject;
  IPanelManager* _panelManager = nullptr;
  CallbackDispatcher _callbackDispatcher;
  bool _disposed = false;
  bool _opening = false;
  bool _closing = false;
};

// Base of every controller; TPanel is the view class. The view is the only constructor argument.
template <typename TPanel>
class PanelControllerBase : public PanelControllerCore {
  static_assert(std::is_base_of_v<IPanel, TPanel>, "a controller's view class implements IPanel");

 public:
  using PanelClass = TPanel;
  explicit PanelControllerBase(TPanel& panel) : PanelControllerCore(panel), _view(&panel) {}
  TPanel& Panel() const { return *_view; }

 private:
  TPanel* _view;
};

template <typename C>
const PanelTypeInfo& PanelTypeInfo::Of() {
  static_assert(DeclaresPanel<C>,
                "a screen controller declares `static constexpr PanelAttribute PanelDeclaration{...}`");
  static_assert(IsPanelAssetId(C::PanelDeclaration.AssetId),
                "a panel's AssetId is \"Window/\", \"Overlay/\" or \"Overlays/\" followed by the view's name");
  static_assert(std::is_base_of_v<IPanelController, C>, "a screen controller implements IPanelController");
  static_assert(!std::is_abstract_v<C>, "a screen controller must be a concrete class");
  using View = typename C::PanelClass;
  static_assert(std::is_constructible_v<C, View&>, "a screen controller is constructed from its view alone");
  static const PanelTypeInfo info = [] {
    PanelTypeInfo made{typeid(C), platform::ShortTypeName<C>(), C::PanelDeclaration, {}, {}};
    made.construct = [](IPanel& view) -> std::shared_ptr<IPanelController> {
      auto* typed = dynamic_cast<View*>(&view);
      if (!typed) {
        throw PanelTypeError("View of " + platform::ShortTypeName<C>() + " is not a " +
                             platform::ShortTypeName<View>());
      }
      return std::make_shared<C>(*typed);
    };
    made.inject = [](IPanelController& controller, platform::di::IObjectResolver& resolver) {
      resolver.Inject(static_cast<C&>(controller));
    };
    return made;
  }();
  // Registered where it lives: the lambda's local is gone once copied out (no NRVO with clang).
  static const bool registered = (PanelTypeRegistry::Add(info), true);
  (void)registered;
  return info;
}

// The type key of a declared controller, known to the manager's run-time loads from then on.
template <typename C>
std::type_index PanelTypeOf() {
  return PanelTypeInfo::Of<C>().type;
}

// Makes a screen controller known by its declaration, so that it can be opened by its run-time
// type before anything has named it in code. Each folder calls it for its screens in its
// Register...Types() function.
template <typename C>
void RegisterPanel() {
  (void)PanelTypeInfo::Of<C>();
}

}  // namespace Corvane::PanelManager
