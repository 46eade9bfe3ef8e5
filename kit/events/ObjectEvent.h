#pragma once

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"

namespace qv {

/// An event that is sent to one object, whose sender need not know which of its components listen.
template <class... Args>
class ObjectEvent {
public:
    /// Listens on `owner`'s own object for as long as `owner` lives; it is called only while it is enabled.
    void listen(Component* owner, std::function<void(Args...)> handler) {
        std::erase_if(listeners_, [](const Listener& listener) { return !listener.owner; });
        listeners_.push_back({owner, std::move(handler)});
    }

    /// False when nobody listened.
    bool send(const SceneObject& target, Args... args) const {
        std::vector<Listener> addressed;
        for (const Listener& listener : listeners_) {
            if (listener.owner && listener.owner->enabled() && &listener.owner->object() == &target) {
                addressed.push_back(listener);
            }
        }
        for (const Listener& listener : addressed) Owner(listener.owner).run([&] { listener.handler(args...); });
        return !addressed.empty();
    }

private:
    struct Listener {
        Handle<Component> owner;
        std::function<void(Args...)> handler;
    };

    std::vector<Listener> listeners_;
};

}  // namespace qv
