#pragma once

#include "engine/core/Component.h"
#include "net/wire/Records.h"

namespace qv::net {

class NetworkBehaviour;

/// Gives its object the same number on every client of a room. Remote calls reach the object's `NetworkBehaviour`s
/// through it, and fifteen times a second it carries the state of the one that it observes from its owner to the
/// others.
class NetworkView : public Component {
public:
    /// Left at 0, it becomes the first free number of the scene on waking, which is the same on every client for the
    /// objects that a level starts with.
    ViewId id = 0;

    /// Null when there is none.
    static NetworkView* find(ViewId id);

    /// 0 for a view of the scene.
    MemberId ownerId() const { return ownerOf(id); }
    /// A view of the scene is the master's.
    bool isMine() const;

    /// Streams that component's state; one that has already arrived is handed to it at once.
    void observe(NetworkBehaviour& behaviour);

    template <class... Values>
    void call(std::string name, Target target, const Values&... arguments) const {
        send(target, {id, std::move(name), {Value(arguments)...}});
    }

    void onWake() override;
    void onDestroy() override;

private:
    static void startRouting();
    static void publishStates();
    static void send(Target target, const Call& call);

    void receiveCall(const Call& call, MemberId sender) const;
    void receiveState(const Bytes& state) const;

    Handle<NetworkBehaviour> observed_;
};

}  // namespace qv::net
