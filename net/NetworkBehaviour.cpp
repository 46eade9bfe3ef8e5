/*
 * Decides whether a remote call reaches its handler: `receive` finds the name among those
 * registered by `accept`, tests the sender and passes the arguments on. A call that fails a test
 * is dropped without an error.
 */
#include "net/NetworkBehaviour.h"

#include "engine/core/SceneObject.h"
#include "net/Client.h"

namespace qv::net {

bool Sender::isMaster() const {
    return id == client().masterId();
}

bool Sender::isLocal() const {
    return id == client().localId();
}

NetworkView* NetworkBehaviour::view() const {
    return object().get<NetworkView>();
}

void NetworkBehaviour::accept(std::string name, From from, std::function<void()> action) {
    // The wrapper drops a call that brings arguments, as the action has no use for them.
    const auto handler = [action = std::move(action)](const Arguments& arguments, Sender) {
        if (arguments.empty()) action();
    };
    // Accepting a name again replaces its earlier rule and handler.
    accepted_[std::move(name)] = {from, handler};
}

void NetworkBehaviour::receive(const Call& call, MemberId sender) {
    const auto found = accepted_.find(call.name);
    if (found == accepted_.end() || !object().active() || !admits(found->second.from, {sender})) return;
    found->second.handler(call.arguments, {sender});
}

bool NetworkBehaviour::admits(From from, Sender sender) const {
    switch (from) {
        case From::Anyone: return true;
        // Judged by who is master when the call is handled, not when it was sent.
        case From::Master: return sender.isMaster();
        case From::RemoteMaster: return sender.isMaster() && !sender.isLocal();
        // Without a view there is no owner, so the call is refused.
        case From::ViewOwner: return view() && sender.id == view()->ownerId();
    }
    return false;
}

}  // namespace qv::net
