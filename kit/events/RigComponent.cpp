/*
 * Ties a component to its rig's hub and applies its state presets anew whenever the states change
 * or it is enabled.
 */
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

void RigComponent::refreshStates() {
    states.apply(*this, [this](const std::string& name) { return Player().inState(name); });
}

void RigComponent::onWake() {
    // Records the fields' defaults before a change of state can apply presets over them.
    states.prepare(*this);
    Player().statesChanged.bind(this, &RigComponent::refreshStates);
    bindEvents(Player());
}

void RigComponent::onEnable() {
    refreshStates();
}

}  // namespace qv
