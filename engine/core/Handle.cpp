/*
 * Allocates, expires and frees the shared state behind handles, which outlives its target until
 * the last holder lets go.
 */
#include "engine/core/Handle.h"

#include "engine/core/Log.h"

namespace qv {

void Lifeline::release() {
    delete state_;
}

Tracked::Tracked() {
    lifeline_.state_ = new Lifeline::State;
}

Tracked::~Tracked() {
    expire();
}

std::string Tracked::label() const {
    return "callback";
}

void throwEmptyHandle() {
    throw Error("followed a handle to something that does not exist");
}

void Owner::report(const std::exception& failure) const {
    // The action may have destroyed its own owner before throwing.
    log::error("{}: {}", alive() ? target_->label() : "something since destroyed", failure.what());
}

}  // namespace qv
