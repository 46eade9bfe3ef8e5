#include "kit/events/RigComponent.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(RigComponent, Component) {
    fields.add("states", &RigComponent::states);
}

qx_PlayerEventHandler& RigComponent::Player() const {
    if (!player_) player_ = object().getInParents<qx_PlayerEventHandler>();
    if (!player_) throw Error("{} is not part of a player rig", label());
    return *player_;
}

qx_FPPlayerEventHandler& RigComponent::FPPlayer() const {
    auto* hub = dynamic_cast<qx_FPPlayerEventHandler*>(&Player());
    if (!hub) throw Error("{} is not part of a first-person rig", label());
    return *hub;
}

void RigComponent::setState(const std::string& name, bool on) {
    const bool changed = on ? ownStates_.insert(name).second : ownStates_.erase(name) > 0;
    if (changed) refreshStates();
}

void RigComponent::refreshStates() {
    states.apply(*this,
                 [this](const std::string& name) { return ownStates_.contains(name) || Player().inState(name); });
}

void RigComponent::onWake() {
    states.prepare(*this);
    Player().statesChanged.bind(this, &RigComponent::refreshStates);
    bindEvents(Player());
}

void RigComponent::onEnable() {
    refreshStates();
}

}  // namespace qv
