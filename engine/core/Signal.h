#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace qv {

/// A list of listeners, called in the order they connected. A listener may connect, disconnect or destroy anything:
/// one added during `emit` waits for the next, and one removed during it is not called.
template <class... Args>
class Signal {
public:
    void connect(Owner owner, std::function<void(Args...)> callback) {
        std::erase_if(listeners_, [](const auto& listener) { return !listener->owner.alive(); });
        listeners_.push_back(std::make_shared<Listener>(Listener{std::move(owner), std::move(callback)}));
    }

    /// `clicked.connect(this, &LoginView::onLoginClick)`
    template <class T, class Base, class... Parameters>
    void connect(T* owner, void (Base::*method)(Parameters...)) {
        connect(Owner(owner), [owner, method](Args... args) { (owner->*method)(args...); });
    }

    void disconnect(const Owner& owner) {
        for (const auto& listener : listeners_) {
            if (listener->owner == owner) listener->owner = nullptr;
        }
    }

    void emit(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) {
            listener->owner.run([&] { listener->callback(args...); });
        }
    }

private:
    struct Listener {
        Owner owner;
        std::function<void(Args...)> callback;
    };

    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace qv
