#pragma once

// The engine's object pool: a stack of ready elements with create, take, return and destroy
// actions. Elements are handles (pointers, Refs); the pool never owns them itself, and one
// going away leaves its ready elements to their owners (call Clear to destroy them).

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class ObjectPool {
 public:
  static constexpr int DefaultCapacity = 10;
  static constexpr int DefaultMaxSize = 10000;

  // `create` is required. With `collectionCheck`, returning an element that is already in the
  // pool throws. More than `maxSize` returned elements are handed to `onDestroy` instead.
  ObjectPool(std::function<T()> create, std::function<void(T&)> onGet = {}, std::function<void(T&)> onRelease = {},
             std::function<void(T&)> onDestroy = {}, bool collectionCheck = true, int defaultCapacity = DefaultCapacity,
             int maxSize = DefaultMaxSize)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    if (!create_) throw std::invalid_argument("ObjectPool needs a create action");
    if (maxSize <= 0) throw std::invalid_argument("ObjectPool max size must be greater than 0");
    stack_.reserve(static_cast<std::size_t>(std::max(0, defaultCapacity)));
  }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  T Get() {
    T element;
    if (stack_.empty()) {
      element = create_();
      ++countAll_;
    } else {
      element = std::move(stack_.back());
      stack_.pop_back();
    }
    if (onGet_) onGet_(element);
    return element;
  }

  void Release(T element) {
    if (collectionCheck_ && std::find(stack_.begin(), stack_.end(), element) != stack_.end())
      throw std::logic_error("Trying to release an object that has already been released to the pool.");
    if (onRelease_) onRelease_(element);
    if (static_cast<int>(stack_.size()) < maxSize_) {
      stack_.push_back(std::move(element));
    } else {
      --countAll_;
      if (onDestroy_) onDestroy_(element);
    }
  }

  // Destroys the ready elements; those handed out are forgotten.
  void Clear() {
    if (onDestroy_)
      for (T& element : stack_) onDestroy_(element);
    stack_.clear();
    countAll_ = 0;
  }

  int CountInactive() const { return static_cast<int>(stack_.size()); }
  int CountAll() const { return countAll_; }
  int CountActive() const { return countAll_ - CountInactive(); }

 private:
  std::function<T()> create_;
  std::function<void(T&)> onGet_, onRelease_, onDestroy_;
  bool collectionCheck_;
  int maxSize_;
  std::vector<T> stack_;
  int countAll_ = 0;
};

}  // namespace platform
