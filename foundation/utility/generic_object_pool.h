#pragma once

// A first-in-first-out pool of hidden copies of scene components, made from one template or
// from a list of templates that it copies in turn when it runs dry.

#include <deque>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/content/instantiate.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/core/random.h"

namespace generic_object_pool_texts {
inline constexpr const char* EmptyTemplateList = "Список шаблонов не должен быть пустым или отсутствовать!";
inline constexpr const char* NoRandomObject =
    "Невозможно получить случайный объект: пул создан не из списка шаблонов или список пуст!";
}  // namespace generic_object_pool_texts

template <typename T>
class GenericObjectPool {
  static_assert(std::is_base_of_v<platform::Component, T>, "pools hold copies of scene components");

 public:
  // `count` hidden copies of `templateObject` under `parent`.
  GenericObjectPool(T& templateObject, int count, platform::Transform* parent)
      : _template(&templateObject), _parent(parent) {
    for (int i = 0; i < count; ++i) Enqueue(MakeCopy(templateObject));
  }

  // One hidden copy of every template, queued in list order.
  GenericObjectPool(const std::vector<platform::Ref<T>>& templatesList, platform::Transform* parent)
      : _parent(parent) {
    for (const auto& item : templatesList)
      if (item) _templatesList.push_back(item);
    if (_templatesList.empty() || _templatesList.size() != templatesList.size()) {
      // A list with holes would hand out copies of nothing.
      _templatesList.clear();
      platform::Log::Error(generic_object_pool_texts::EmptyTemplateList);
      return;
    }
    _template = _templatesList.front();
    for (const auto& item : _templatesList) Enqueue(MakeCopy(*item));
  }

  GenericObjectPool(const GenericObjectPool&) = delete;
  GenericObjectPool& operator=(const GenericObjectPool&) = delete;

  // The oldest ready copy, or a new one from the next template in turn; shown. Empty when the
  // pool was made without a usable template.
  platform::Ref<T> GetObject() {
    DropDestroyed();
    platform::Ref<T> result;
    if (_pool.empty()) {
      if (!_templatesList.empty()) {
        T* next = _templatesList[_nextTemplateIndex].Get();
        _nextTemplateIndex = (_nextTemplateIndex + 1) % _templatesList.size();
        if (next) result = MakeCopy(*next);
      } else if (_template) {
        result = MakeCopy(*_template);
      }
    } else {
      result = _pool.front();
      _pool.pop_front();
    }
    Show(result);
    return result;
  }

  // Only for a pool made from a list: a random ready copy (the others keep their order), or a
  // copy of a random template when none is ready; shown.
  platform::Ref<T> GetRandomObject() {
    if (_templatesList.empty()) {
      platform::Log::Error(generic_object_pool_texts::NoRandomObject);
      return {};
    }
    DropDestroyed();
    platform::Ref<T> result;
    if (_pool.empty()) {
      T* chosen = _templatesList[RandomIndex(_templatesList.size())].Get();
      if (chosen) result = MakeCopy(*chosen);
    } else {
      const auto index = RandomIndex(_pool.size());
      result = _pool[index];
      _pool.erase(_pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    Show(result);
    return result;
  }

  void ReturnObject(T& obj) { Enqueue(platform::Ref<T>(&obj)); }
  void ReturnObject(const platform::Ref<T>& obj) {
    if (obj) Enqueue(obj);
  }

  // Destroys the ready copies; copies handed out are left alone.
  void ClearPool() {
    for (auto& item : _pool)
      if (item) platform::Object::Destroy(item->GetGameObject());
    _pool.clear();
  }

  // Ready copies, oldest first.
  const std::deque<platform::Ref<T>>& ReadyObjects() const { return _pool; }

 private:
  platform::Ref<T> MakeCopy(T& source) { return platform::Instantiate(source, _parent, /*keepWorldPose=*/false); }

  void Enqueue(platform::Ref<T> copy) {
    if (!copy) return;
    // Queued twice, one copy would be handed out twice.
    for (const auto& item : _pool)
      if (item.Get() == copy.Get()) return;
    copy->GetGameObject().SetActive(false);
    _pool.push_back(std::move(copy));
  }

  static void Show(const platform::Ref<T>& copy) {
    if (copy) copy->GetGameObject().SetActive(true);
  }

  // Copies destroyed by someone else while they waited.
  void DropDestroyed() {
    std::erase_if(_pool, [](const platform::Ref<T>& item) {
      return !item || item.IsPendingDestroy() || item->GetGameObject().IsPendingDestroy();
    });
  }

  static std::size_t RandomIndex(std::size_t count) {
    return static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(count)));
  }

  platform::Ref<T> _template;
  std::vector<platform::Ref<T>> _templatesList;
  platform::Transform* _parent = nullptr;
  std::deque<platform::Ref<T>> _pool;
  std::size_t _nextTemplateIndex = 0;
};
