/*
 * Keeps handlers in subscription order under handles that count up from 1, and calls them from a
 * copy of the list.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A typed event: subscribers are called in subscription order; unsubscribing inside a call is safe.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = int;

    Handle Subscribe(Handler handler) {
        Handle handle = nextHandle++;
        handlers.push_back({handle, std::move(handler)});
        return handle;
    }

    void Unsubscribe(Handle handle) {
        std::erase_if(handlers, [handle](const Entry& e) { return e.handle == handle; });
    }

    void Invoke(Args... args) const {
        // The copy keeps the loop valid when a handler changes the list. One subscribed during the
        // call first runs at the next Invoke.
        std::vector<Entry> snapshot = handlers;
        for (const Entry& entry : snapshot) {
            // A handler that an earlier one has just unsubscribed is still in the copy, so the
            // live list decides whether it runs.
            if (IsSubscribed(entry.handle)) {
                entry.handler(args...);
            }
        }
    }

    bool IsSubscribed(Handle handle) const {
        for (const Entry& e : handlers) {
            if (e.handle == handle) {
                return true;
            }
        }
        return false;
    }
    int SubscriberCount() const { return static_cast<int>(handlers.size()); }

private:
    struct Entry {
        Handle handle;
        Handler handler;
    };
    std::vector<Entry> handlers;
    Handle nextHandle = 1;
};

}  // namespace engine
