#pragma once

#include "platform/engine/callback_list.h"
#include "platform/engine/object.h"
#include "platform/reactive/disposable.h"
#include "platform/reactive/observable.h"
#include "platform/reactive/unit.h"
#include "platform/ui/selectable.h"

namespace Kordel::Script::UI::View::Component {

// A button's clicks as a stream; ending the subscription after the button is gone is harmless.
inline platform::reactive::Observable<platform::reactive::Unit> OnClickAsObservable(platform::ui::Button& button) {
  using namespace platform::reactive;
  platform::Ref<platform::ui::Button> ref(&button);
  return Create<Unit>([ref](ObserverPtr<Unit> observer) {
    auto token = ref->onClick.Add([observer] { observer->OnNext(Unit{}); });
    return Disposable::Create([ref, token] {
      if (ref) ref->onClick.Remove(token);
    });
  });
}

// An event without arguments of a component as a stream, in the same way.
template <class Owner>
platform::reactive::Observable<platform::reactive::Unit> EventAsObservable(Owner& owner,
                                                                           platform::CallbackList<> Owner::*event) {
  using namespace platform::reactive;
  platform::Ref<Owner> ref(&owner);
  return Create<Unit>([ref, event](ObserverPtr<Unit> observer) {
    if (!ref) return Disposable::Empty();
    auto token = ((*ref).*event).Add([observer] { observer->OnNext(Unit{}); });
    return Disposable::Create([ref, event, token] {
      if (ref) ((*ref).*event).Remove(token);
    });
  });
}

}  // namespace Kordel::Script::UI::View::Component
