#include "platform/reactive/disposable.h"

#include <algorithm>
#include <exception>

#include "platform/core/log.h"

namespace platform::reactive {
namespace {

class ActionDisposable final : public IDisposable {
 public:
  explicit ActionDisposable(std::function<void()> action) : action_(std::move(action)) {}

  void Dispose() override {
    // Taken out first so a nested Dispose from inside the action is a no-op.
    auto action = std::move(action_);
    action_ = nullptr;
    if (action) action();
  }

 private:
  std::function<void()> action_;
};

// Ends every item even when one of them throws; the first failure is rethrown afterwards.
void DisposeAll(std::vector<Disposable>& items) {
  std::exception_ptr first;
  for (const auto& item : items) {
    try {
      item.Dispose();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace

Disposable Disposable::Create(std::function<void()> action) {
  return Disposable(std::make_shared<ActionDisposable>(std::move(action)));
}

Disposable Disposable::AddTo(CompositeDisposable& group) const {
  group.Add(*this);
  return *this;
}

CompositeDisposable::~CompositeDisposable() {
  try {
    Dispose();
  } catch (const std::exception& error) {
    Log::Exception(error, "[CompositeDisposable] disposing on destruction");
  } catch (...) {
    Log::Exception("[CompositeDisposable] disposing on destruction: unknown error");
  }
}

void CompositeDisposable::Add(Disposable item) {
  if (!item) return;
  if (disposed_) {
    item.Dispose();
    return;
  }
  items_.push_back(std::move(item));
}

bool CompositeDisposable::Remove(const Disposable& item) {
  auto found = std::find(items_.begin(), items_.end(), item);
  if (found == items_.end()) return false;
  Disposable removed = std::move(*found);
  items_.erase(found);
  removed.Dispose();
  return true;
}

void CompositeDisposable::Clear() {
  // Moved out first: a disposed subscription may add to or clear this group from its callback.
  std::vector<Disposable> items;
  items.swap(items_);
  DisposeAll(items);
}

void CompositeDisposable::Dispose() {
  disposed_ = true;
  Clear();
}

}  // namespace platform::reactive
