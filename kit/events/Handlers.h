#pragma once

#include <deque>
#include <functional>

#include "engine/core/Component.h"

namespace qv {

/// The methods that components have bound to one event, in the order of binding. A handler is heard only while its
/// component is running, so a holstered weapon or a disabled inventory falls silent without unbinding.
template <class Result, class... Args>
class Handlers {
public:
    void bind(Component* owner, std::function<Result(Args...)> handler) {
        bindings_.push_back({owner, std::move(handler)});
    }

    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
    void bind(T* owner, Method method) {
        bindings_.push_back({owner, [owner, method](Args... args) { return (owner->*method)(args...); }});
    }

protected:
    /// Stops at the first handler for which `visitor` answers false. Handlers bound meanwhile wait for the next event.
    template <class Visitor>
    bool visit(Visitor&& visitor) const {
        for (std::size_t i = 0, count = bindings_.size(); i < count; ++i) {
            const Binding& binding = bindings_[i];
            if (binding.owner && binding.owner->running() && !visitor(binding.handler)) return false;
        }
        return true;
    }

private:
    struct Binding {
        Handle<Component> owner;
        std::function<Result(Args...)> handler;
    };

    std::deque<Binding> bindings_;
};

/// News for whoever cares.
template <class... Args>
class Message : public Handlers<void, Args...> {
public:
    void send(Args... args) const {
        this->visit([&](const auto& handler) {
            handler(args...);
            return true;
        });
    }
};

/// A request that succeeds when one of its handlers carries it out.
template <class... Args>
class Attempt : public Handlers<bool, Args...> {
public:
    bool attempt(Args... args) const {
        return !this->visit([&](const auto& handler) { return !handler(args...); });
    }
};

/// A question that the first running handler answers; without one the answer is the type's default.
template <class Answer, class... Args>
class Query : public Handlers<Answer, Args...> {
public:
    Answer ask(Args... args) const {
        Answer answer{};
        this->visit([&](const auto& handler) {
            answer = handler(args...);
            return false;
        });
        return answer;
    }
};

/// A condition that holds unless one of its handlers objects.
class Permission : public Handlers<bool> {
public:
    bool granted() const {
        return visit([](const auto& handler) { return handler(); });
    }
};

}  // namespace qv
