/*
 * Keeps components in an array of slots and calls one callback on each, in step order. A component
 * remembers the index of its slot, so `remove` needs no search. Changes only mark the list untidy,
 * and `run` sorts and compacts it before it starts calling.
 */
#include "engine/core/StepList.h"

#include <algorithm>

namespace qv {

void StepList::add(Component& component) {
    if (!takesStep(component)) return;
    const int order = component.stepOrder();
    if (!slots_.empty() && order < slots_.back().order) untidy_ = true;
    component.stepSlots_[step_] = static_cast<int>(slots_.size());
    slots_.push_back({&component, order});
}

void StepList::remove(Component& component) {
    if (!takesStep(component)) return;
    // The slot is emptied, not erased, so the other indices and a loop under way stay valid.
    slots_[component.stepSlots_[step_]].component = nullptr;
    untidy_ = true;
}

void StepList::run() {
    // Indexed by `step_`, so the order must match the values of `Step`.
    constexpr void (Component::*kCallbacks[])() = {&Component::onPhysicsStep, &Component::onUpdate,
                                                   &Component::onLateUpdate, &Component::onGui};
    if (untidy_) tidy();
    // Goes by index with a fixed count, since a callback may add slots and move the array.
    for (std::size_t i = 0, count = slots_.size(); i < count; ++i) {
        Component* component = slots_[i].component;
        if (component && component->started_) component->call(kCallbacks[step_]);
    }
}

void StepList::tidy() {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.component; });
    std::ranges::stable_sort(slots_, {}, &Slot::order);
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].component->stepSlots_[step_] = static_cast<int>(i);
    untidy_ = false;
}

}  // namespace qv
