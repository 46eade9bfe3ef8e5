/*
 * Lists the enabled listeners in the order they were enabled, so that when the latest is disabled,
 * the one before it hears again.
 */
#include "engine/audio/SoundListener.h"

#include "engine/core/Fields.h"

namespace qv {
namespace {

std::vector<SoundListener*> listeners;

}  // namespace

QV_COMPONENT(SoundListener, Component) {}

SoundListener* SoundListener::current() {
    return listeners.empty() ? nullptr : listeners.back();
}

void SoundListener::onEnable() {
    listeners.push_back(this);
}

void SoundListener::onDisable() {
    std::erase(listeners, this);
}

}  // namespace qv
