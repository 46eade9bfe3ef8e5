#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace qv {

/// The running components that take one kind of step. Adding and removing cost nothing to speak of and are allowed
/// during a run: one that is removed is not called, and one that is added waits for the next run.
class StepList {
public:
    explicit StepList(Step step) : step_(static_cast<int>(step)) {}

    /// Both ignore a component that does not take this step.
    void add(Component& component);
    void remove(Component& component);
    void run();

private:
    struct Slot {
        Component* component;
        int order;
    };

    bool takesStep(const Component& component) const { return component.steps_ >> step_ & 1; }
    void tidy();

    int step_;
    std::vector<Slot> slots_;
    bool untidy_ = false;
};

}  // namespace qv
