/*
 * Takes a component through waking, running and destruction. `refresh` brings it in line with its
 * switch and its object, while `stop` and `finish` wind it down. Each flag is set before its
 * callback runs, so a callback that leads back here does not repeat the step.
 */
#include "engine/core/Component.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace qv {

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before waking, only the switch is noted; the `refresh` that wakes the component reads it.
    if (awake_) refresh();
}

void Component::destroy() {
    World::atFrameEnd(this, [this] { destroyNow(); });
}

void Component::destroyNow() {
    if (dying_) return;
    finish();
    expire();

    auto& siblings = object_->components_;
    const auto slot = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    // Ownership moves before the slot is erased, or erasing would delete the object whose method
    // is running.
    World::bury(std::move(*slot));
    siblings.erase(slot);
}

std::string Component::className() const {
    const ComponentType* type = ComponentType::of(*this);
    return type ? type->name() : classNameOf(typeid(*this));
}

std::string Component::label() const {
    return object_->path() + " (" + className() + ')';
}

void Component::refresh() {
    if (!awake_ && !dying_ && object_->active()) {
        awake_ = true;
        call(&Component::onWake);
    }
    // Tested afresh, since `onWake` may have disabled or destroyed the component.
    if (dying_ || !enabled_ || !object_->active()) {
        stop();
    } else if (!running_) {
        running_ = true;
        World::beginRunning(*this);
        call(&Component::onEnable);
    }
}

void Component::stop() {
    if (!running_) return;
    running_ = false;
    World::endRunning(*this);
    call(&Component::onDisable);
}

void Component::finish() {
    if (std::exchange(dying_, true)) return;
    stop();
    if (awake_) call(&Component::onDestroy);
}

// A failure undoes nothing: a component whose `onEnable` throws still counts as running.
void Component::call(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& failure) {
        log::error("{}: {}", label(), failure.what());
    }
}

}  // namespace qv
