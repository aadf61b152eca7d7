#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform::reactive {

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

class CompositeDisposable;

// Anything with a lifetime group that ends with it, e.g. a component disposed at OnDestroy.
template <class Owner>
concept LifetimeOwner = requires(Owner& owner) {
  { owner.LifetimeDisposables() } -> std::same_as<CompositeDisposable&>;
};

// A shared handle onto something that can be ended: a subscription, scheduled work, a group.
// Copies end the same thing. Dropping a handle ends nothing (like an unkept subscription in
// game code); ending twice, or ending an empty handle, is harmless.
class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::shared_ptr<IDisposable> target) : target_(std::move(target)) {}

  // The action runs once, on the first Dispose.
  static Disposable Create(std::function<void()> action);
  static Disposable Empty() { return {}; }

  void Dispose() const {
    if (target_) target_->Dispose();
  }
  explicit operator bool() const { return target_ != nullptr; }
  // Two handles are equal when they end the same thing.
  bool operator==(const Disposable& other) const = default;

  Disposable AddTo(CompositeDisposable& group) const;
  template <LifetimeOwner Owner>
  Disposable AddTo(Owner& owner) const {
    return AddTo(owner.LifetimeDisposables());
  }

 private:
  std::shared_ptr<IDisposable> target_;
};

// A group of disposables ended together. Clear ends the held ones and the group stays usable;
// Dispose ends them too, and anything added afterwards is ended at once. Destroying the group
// ends what it holds, so subscriptions kept in a member group never outlive their owner.
class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() override;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Disposable item);
  // Ends the item and forgets it; false when the group does not hold it.
  bool Remove(const Disposable& item);
  void Clear();
  void Dispose() override;

  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

}  // namespace platform::reactive
