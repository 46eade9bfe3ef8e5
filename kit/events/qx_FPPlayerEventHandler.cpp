/*
 * Publishes this hub as the local player's while it is enabled, and again after each scene load.
 */
#include "kit/events/qx_FPPlayerEventHandler.h"

#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"

namespace qv {

QV_COMPONENT(qx_FPPlayerEventHandler, qx_PlayerEventHandler) {}

void qx_FPPlayerEventHandler::onEnable() {
    qx_LocalPlayer::hub_ = this;
    Scenes::loaded().connect(this, [this](const std::string&) { OnLevelLoad(); });
}

void qx_FPPlayerEventHandler::onDisable() {
    // Another hub may have registered since, and its entry must survive this one going away.
    if (qx_LocalPlayer::hub_ == this) qx_LocalPlayer::hub_ = nullptr;
    Scenes::loaded().disconnect(this);
}

void qx_FPPlayerEventHandler::OnLevelLoad() {
    qx_LocalPlayer::hub_ = this;
}

}  // namespace qv
