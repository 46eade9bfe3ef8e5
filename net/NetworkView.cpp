#include "net/NetworkView.h"

#include <chrono>
#include <map>

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "net/Client.h"
#include "net/NetworkBehaviour.h"
#include "net/wire/StateStream.h"

namespace qv::net {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr auto kStateInterval = std::chrono::microseconds(1'000'000 / 15);
/// The numbers below are for the views that content numbers by hand.
constexpr ViewId kFirstAutomaticId = 100;

std::map<ViewId, Handle<NetworkView>>& views() {
    static std::map<ViewId, Handle<NetworkView>> byId;
    return byId;
}

/// By the wall clock, which is what the server's limits go by, however fast or slowly frames run.
bool statesAreDue() {
    static WallClock::time_point due;
    const WallClock::time_point now = WallClock::now();
    if (now < due) return false;
    due = std::max(due + kStateInterval, now + kStateInterval / 2);
    return true;
}

}  // namespace

QV_COMPONENT(NetworkView, Component) {
    fields.add("id", &NetworkView::id);
}

NetworkView* NetworkView::find(ViewId id) {
    const auto found = views().find(id);
    return found != views().end() ? found->second.get() : nullptr;
}

bool NetworkView::isMine() const {
    return client().owns(id);
}

void NetworkView::onWake() {
    startRouting();
    if (id == 0) {
        for (id = kFirstAutomaticId; find(id);) ++id;
    }
    views()[id] = this;
}

void NetworkView::onDestroy() {
    if (find(id) == this) views().erase(id);
}

void NetworkView::startRouting() {
    // An engine that is shut down and started again ends the routing with its life, and needs it anew.
    static Owner routedFor(static_cast<const Tracked*>(nullptr));
    if (routedFor.alive()) return;
    routedFor = Owner::forever();
    client().callReceived.connect(Owner::forever(), [](const Call& call, MemberId sender) {
        if (const NetworkView* view = find(call.view)) view->receiveCall(call, sender);
    });
    client().stateReceived.connect(Owner::forever(), [](const StateRecord& record) {
        if (const NetworkView* view = find(record.view)) view->receiveState(record.state);
    });
    // A task runs after the frame steps, so a frame's shots and moves leave in that frame.
    eachFrame(Owner::forever(), [] {
        if (client().inRoom() && statesAreDue()) publishStates();
        client().flush();
        return true;
    });
}

void NetworkView::send(Target target, const Call& call) {
    client().send(target, call);
}

void NetworkView::receiveCall(const Call& call, MemberId sender) const {
    for (NetworkBehaviour* behaviour : object().getAll<NetworkBehaviour>()) {
        Owner(behaviour).run([&] { behaviour->receive(call, sender); });
    }
}

void NetworkView::observe(NetworkBehaviour& behaviour) {
    observed_ = behaviour;
    if (const Bytes* state = client().lastState(id)) receiveState(*state);
}

void NetworkView::publishStates() {
    std::vector<StateRecord> records;
    for (const auto& [id, view] : views()) {
        if (!view || !view->running() || !view->observed_ || !view->isMine()) continue;
        StateStream stream;
        Owner(view->observed_).run([&, &view = view] { view->observed_->SerializeState(stream); });
        if (Bytes state = stream.take(); !state.empty()) records.push_back({id, std::move(state)});
    }
    client().publish(std::move(records));
}

void NetworkView::receiveState(const Bytes& state) const {
    if (!observed_ || isMine()) return;
    try {
        StateStream stream(state);
        observed_->SerializeState(stream);
    } catch (const ProtocolError&) {
        // The owner's fault, and the next record may be sound.
    }
}

}  // namespace qv::net
