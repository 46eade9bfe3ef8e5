#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "net/NetworkView.h"

namespace qv::net {

class StateStream;

/// Whose remote call counts.
enum class From {
    Anyone,
    /// The room's master, on the master itself too.
    Master,
    /// The room's master, on the other clients only.
    RemoteMaster,
    /// The member whom the view belongs to.
    ViewOwner,
};

/// Who sent a remote call, as the server stamped it.
struct Sender {
    MemberId id = 0;

    bool isMaster() const;
    bool isLocal() const;
};

/// A component that talks to its copies on the other clients through its object's `NetworkView`.
///
/// It declares each call that it takes with `accept`. The handler never sees a call from the wrong sender, nor one
/// whose arguments are not exactly its parameters' types and sound (see `Value::as`): such a call is dropped.
class NetworkBehaviour : public Component {
public:
    /// Null while the object has none.
    NetworkView* view() const;

    /// Does nothing without a view, or outside a room unless the client is in offline mode.
    template <class... Values>
    void call(std::string name, Target target, const Values&... arguments) const {
        if (const NetworkView* through = view()) through->call(std::move(name), target, arguments...);
    }

    /// For the component that its view observes: writes the state on the owner's client and reads it on the others.
    virtual void SerializeState(StateStream&) {}

    void receive(const Call& call, MemberId sender);

protected:
    /// `accept("FireWeapon", From::ViewOwner, &Player::FireWeapon)`. The handler may take a `Sender` after the
    /// arguments.
    template <class Self, class... Parameters>
    void accept(std::string name, From from, void (Self::*method)(Parameters...)) {
        const auto handler = [self = static_cast<Self*>(this), method](const Arguments& arguments, Sender sender) {
            invoke<std::decay_t<Parameters>...>(std::bind_front(method, self), arguments, sender,
                                                std::index_sequence_for<Parameters...>());
        };
        accepted_[std::move(name)] = {from, handler};
    }

    /// For a call without arguments.
    void accept(std::string name, From from, std::function<void()> action);

private:
    struct Accepted {
        From from = From::Master;
        std::function<void(const Arguments&, Sender)> handler;
    };

    template <class Parameter>
    static std::optional<Parameter> parameter(const Arguments& arguments, std::size_t index, Sender sender) {
        if constexpr (std::is_same_v<Parameter, Sender>) {
            return sender;
        } else {
            return arguments[index].as<Parameter>();
        }
    }

    template <class... Parameters, class Method, std::size_t... Index>
    static void invoke(Method method, const Arguments& arguments, [[maybe_unused]] Sender sender,
                       std::index_sequence<Index...>) {
        if (arguments.size() != (std::size_t{!std::is_same_v<Parameters, Sender>} + ... + 0)) return;
        [[maybe_unused]] const auto values = std::make_tuple(parameter<Parameters>(arguments, Index, sender)...);
        if ((std::get<Index>(values).has_value() && ...)) method(*std::get<Index>(values)...);
    }

    bool admits(From from, Sender sender) const;

    std::map<std::string, Accepted> accepted_;
};

}  // namespace qv::net
