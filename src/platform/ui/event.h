#pragma once
// A list of listeners that a UI element calls when something happens to it (a tap, a new value).
//
//   int id = button->onClick.AddListener([ref = engine::Ref(this)] { if (ref) ref->Save(); });
//   button->onClick.RemoveListener(id);
//
// Listeners run in the order they were added, on the main thread, inside the input phase of the
// frame. A listener added while the event runs waits for the next time; one removed while it runs
// does not run any more. Copying an element copies its listeners: a listener that captures a raw
// pointer to an object outside the copied tree still points there, so capture a Ref.
#include <functional>
#include <utility>
#include <vector>

namespace ui {

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        slots_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (auto& s : slots_)
            if (s.id == id) s.id = 0;  // swept after the running Invoke, if any
        if (!invoking_) Sweep();
    }
    void RemoveAllListeners() {
        for (auto& s : slots_) s.id = 0;
        if (!invoking_) Sweep();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (auto& s : slots_) n += s.id != 0;
        return n;
    }

    void Invoke(Args... args) {
        const bool outer = !invoking_;
        invoking_ = true;
        // Index loop over the count at entry: listeners may add or remove listeners.
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n && i < slots_.size(); ++i)
            if (slots_[i].id != 0) {
                Listener fn = slots_[i].fn;  // the vector may grow under the call
                fn(args...);
            }
        if (outer) {
            invoking_ = false;
            Sweep();
        }
    }

  private:
    struct Slot {
        int id;
        Listener fn;
    };
    void Sweep() {
        std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    }
    std::vector<Slot> slots_;
    int nextId_ = 1;
    bool invoking_ = false;
};

}  // namespace ui
