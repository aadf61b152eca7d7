#pragma once

#include <algorithm>
#include <vector>

#include "platform/content/instantiate.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/ui/scroll_rect.h"

namespace Kordel::Script::UI::View::Component::Viewers {

// A scrolling list of views of type T made from one template under the content node.
template <class T>
class ItemsViewerUI : public platform::Behaviour {
 public:
  platform::Ref<platform::ui::ScrollRect> _scrollRect;
  platform::Ref<T> _itemTemplate;
  platform::Ref<platform::Transform> _content;

  T* CreateView() { return _itemTemplate ? CreateFrom(*_itemTemplate) : nullptr; }

  void ClearView() {
    for (auto& item : _viewItems)
      if (item) platform::Object::Destroy(item->GetGameObject());
    _viewItems.clear();
    _selectedItem.Reset();
  }

  void NormalizeScrollRect() {
    if (!_scrollRect) return;
    _scrollRect->SetHorizontalNormalizedPosition(0);
    _scrollRect->SetVerticalNormalizedPosition(0);
  }

  virtual void SetSelectedItem(T*) {}
  virtual void SortView() {}

  const std::vector<platform::Ref<T>>& GetViewItems() const { return _viewItems; }
  T* SelectedItem() const { return _selectedItem.Get(); }

 protected:
  // A copy of `source` under the content node, appended to the list.
  T* CreateFrom(T& source) {
    platform::InstantiateParams params;
    params.parent = _content ? _content.Get() : &GetTransform();
    params.keepWorldPose = false;
    platform::Ref<T> item = platform::Instantiate(source, params);
    if (!item) return nullptr;
    item->GetGameObject().SetActive(true);
    _viewItems.push_back(item);
    return item.Get();
  }

  // Orders the items by `before` (equal ones keep their creation order) and the siblings with them.
  template <class Before>
  void StableSort(Before before) {
    std::erase_if(_viewItems, [](const platform::Ref<T>& item) { return !item; });
    std::stable_sort(_viewItems.begin(), _viewItems.end(),
                     [&](const platform::Ref<T>& a, const platform::Ref<T>& b) { return before(*a, *b); });
    for (std::size_t i = 0; i < _viewItems.size(); ++i) _viewItems[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
  }

  // Deselects the previous item and selects the new one.
  template <class Select>
  void Reselect(T* item, Select select) {
    if (_selectedItem) select(*_selectedItem, false);
    _selectedItem = item;
    if (item) select(*item, true);
  }

  std::vector<platform::Ref<T>> _viewItems;
  platform::Ref<T> _selectedItem;
};

}  // namespace Kordel::Script::UI::View::Component::Viewers
