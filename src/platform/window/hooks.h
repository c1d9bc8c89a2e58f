#pragma once
// The two kinds of hook the message loop offers to the features around it. Observers only look
// (recording, publishing what a signal must save): any number may, and each is called in the
// order it was added. A hook that decides something (whether a key is taken, what the wait
// waits on) has one owner: two features could not both decide, and letting the later one
// silently win would lose the first, so taking an owned hook twice is refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Observers {
  struct State {
    struct Entry {
      std::uint64_t id;
      std::function<void(Args...)> call;  // empty once removed during a notification
    };
    std::vector<Entry> entries;
    std::uint64_t next_id = 1;
    int notifying = 0;
  };

 public:
  // Removes its observer when it goes (or on Reset). It may outlive the hook it came from.
  class Handle {
   public:
    Handle() = default;
    Handle(Handle&& other) noexcept { *this = std::move(other); }
    Handle& operator=(Handle&& other) noexcept {
      if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
      }
      return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }

    void Reset() {
      const std::shared_ptr<State> state = state_.lock();
      state_.reset();
      if (!state || id_ == 0) return;
      for (auto it = state->entries.begin(); it != state->entries.end(); ++it) {
        if (it->id != id_) continue;
        // While the observers are being called the entry stays (the one running may be this
        // very function), empty; the notification drops it.
        if (state->notifying > 0)
          it->call = nullptr;
        else
          state->entries.erase(it);
        break;
      }
      id_ = 0;
    }

   private:
    friend class Observers;
    Handle(const std::shared_ptr<State>& state, std::uint64_t id) : state_(state), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
  };

  // Adds an observer after those already there; it is called until the handle goes. One added
  // while the observers are being called is first called at the next notification.
  [[nodiscard]] Handle Add(std::function<void(Args...)> call) {
    const std::uint64_t id = state_->next_id++;
    state_->entries.push_back({id, std::move(call)});
    return Handle(state_, id);
  }

  bool Empty() const { return state_->entries.empty(); }

  // Calls every observer, oldest first. One removed meanwhile is not called.
  void Notify(Args... args) {
    State& state = *state_;
    const size_t count = state.entries.size();
    ++state.notifying;
    try {
      for (size_t i = 0; i < count && i < state.entries.size(); ++i) {
        if (!state.entries[i].call) continue;
        // A copy: an observer added meanwhile may move the entries.
        const std::function<void(Args...)> call = state.entries[i].call;
        call(args...);
      }
    } catch (...) {
      Done(state);
      throw;
    }
    Done(state);
  }

 private:
  static void Done(State& state) {
    if (--state.notifying > 0) return;
    std::erase_if(state.entries, [](const typename State::Entry& e) { return !e.call; });
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A hook with at most one owner. Take installs the value and returns the owner, which may change
// it while it holds it and clears it when it goes; a second Take while one is held throws.
template <class T>
class OwnedHook {
  struct State {
    bool owned = false;
    T value{};
  };

 public:
  explicit OwnedHook(std::string name) : name_(std::move(name)) {}

  class Owner {
   public:
    Owner() = default;
    Owner(Owner&& other) noexcept { *this = std::move(other); }
    Owner& operator=(Owner&& other) noexcept {
      if (this != &other) {
        Reset();
        state_ = std::move(other.state_);
      }
      return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    ~Owner() { Reset(); }

    // The owned value (an owner that gave its hook up holds none).
    T& operator*() const { return state_->value; }
    T* operator->() const { return &state_->value; }
    explicit operator bool() const { return state_ != nullptr; }

    void Reset() {
      if (!state_) return;
      state_->value = T{};
      state_->owned = false;
      state_.reset();
    }

   private:
    friend class OwnedHook;
    explicit Owner(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  [[nodiscard]] Owner Take(T value) {
    if (state_->owned) throw std::logic_error(name_ + " already has an owner");
    state_->owned = true;
    state_->value = std::move(value);
    return Owner(state_);
  }

  bool Owned() const { return state_->owned; }
  // The value while owned; a default T otherwise.
  const T& Get() const { return state_->value; }

 private:
  std::string name_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
