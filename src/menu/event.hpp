// A small event: handlers are attached and detached by id and run in the order attached.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace br {

template <class... Args>
class Event {
public:
    Event() = default;
    // A copy of a component starts with no handlers: they belong to the objects of the original.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    int add(std::function<void(Args...)> handler) {
        handlers_.emplace_back(++last_id_, std::move(handler));
        return last_id_;
    }
    void remove(int id) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first != id) continue;
            handlers_.erase(it);
            return;
        }
    }
    // Runs a copy of the list, so a handler may attach or detach others.
    void raise(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }
    std::size_t size() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> handlers_;
    int last_id_ = 0;
};

}  // namespace br
