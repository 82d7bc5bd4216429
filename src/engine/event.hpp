// A list of handlers that a widget calls (taps, value changes, drag begin and end).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace gloam::engine {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // A copy (a widget copied from a template) starts without handlers: a handler bound to the
    // original's owner would act on the original, so whoever copies binds its own.
    Event(const Event&) {}
    Event& operator=(const Event& other) {
        if (this != &other) handlers_.clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    void addListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void removeAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }

    // Calls the handlers in the order they were added; a handler may change the list, which
    // takes effect with the next call.
    void invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot)
            if (h) h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace gloam::engine
