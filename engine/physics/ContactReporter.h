#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Listeners.h"

namespace qv {

/// Compares what touches in this physics step with the step before, and tells the listeners what has changed. They
/// hear of it only once the step is over, so they may destroy or switch off anything.
class ContactReporter {
public:
    void noteOverlap(Collider& trigger, Collider& other);
    void noteTouch(Collider& collider, const Collision& collision);
    void deliver();

private:
    struct Pair {
        Handle<Collider> first;
        Handle<Collider> second;

        /// In either order.
        bool operator==(const Pair& other) const;
    };

    std::vector<Pair> overlaps_;
    std::vector<Pair> lastOverlaps_;
    std::vector<Pair> touches_;
    std::vector<Pair> lastTouches_;
    std::vector<std::pair<Collider*, Collision>> collisions_;
};

}  // namespace qv
