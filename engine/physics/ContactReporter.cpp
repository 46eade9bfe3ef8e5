/*
 * Collects overlaps and touches while a step runs, then compares them with the previous step's in
 * deliver() and calls the listeners. Each delivery turns the present lists into the previous ones,
 * so it has to run once per step, also when nothing was noted.
 */
#include "engine/physics/ContactReporter.h"

namespace qv {
namespace {

template <class List, class Item>
bool holds(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

/// Calls the running listeners on the nearest object, from the collider's own upward, that has any.
template <class Listener, class Call>
void tell(Collider& collider, Call&& call) {
    for (const SceneObject* object = &collider.object(); object; object = object->parent()) {
        const std::vector<Listener*> listeners = object->getAll<Listener>();
        for (Listener* listener : listeners) {
            const auto* component = dynamic_cast<const Component*>(listener);
            // Asked just before each call, since an earlier listener may have switched this one
            // off.
            if (component->running()) Owner(component).run([&] { call(*listener); });
        }
        // Listeners that are switched off also end the climb.
        if (!listeners.empty()) return;
    }
}

void tellBoth(const Handle<Collider>& first, const Handle<Collider>& second, void (TriggerListener::*hear)(Collider&)) {
    for (const auto& [self, other] : {std::pair{first, second}, std::pair{second, first}}) {
        // Checked again for the second side, as the first one's listeners may have destroyed
        // either collider.
        if (!self || !other) return;
        tell<TriggerListener>(*self, [&, met = other.get()](TriggerListener& listener) { (listener.*hear)(*met); });
    }
}

void tellOf(Collider& collider, const Collision& collision) {
    if (!collider.alive() || !collision.other.alive()) return;
    tell<CollisionListener>(collider, [&](CollisionListener& listener) { listener.onCollision(collision); });
}

}  // namespace

bool ContactReporter::Pair::operator==(const Pair& other) const {
    return (first == other.first && second == other.second) || (first == other.second && second == other.first);
}

void ContactReporter::noteOverlap(Collider& trigger, Collider& other) {
    overlaps_.push_back({trigger, other});
}

void ContactReporter::noteTouch(Collider& collider, const Collision& collision) {
    const Pair pair{collider, collision.other};
    // A pair can be noted several times in a step; only its first contact counts.
    if (holds(touches_, pair)) return;
    // Remembered even when the touch is old, or the next step would report it as new.
    touches_.push_back(pair);
    if (!holds(lastTouches_, pair)) collisions_.emplace_back(&collider, collision);
}

void ContactReporter::deliver() {
    lastTouches_ = std::exchange(touches_, {});
    for (const auto& [collider, collision] : std::exchange(collisions_, {})) {
        tellOf(*collider, collision);
        // The other side gets the mirror image: a normal of (0, 1, 0) becomes (0, -1, 0).
        tellOf(collision.other, {*collider, collision.point, -collision.normal, -collision.relativeVelocity});
    }

    // If A and B overlapped before and B and C do now, A hears exit, B stay and C enter, with
    // exits told first.
    const std::vector<Pair> before = std::exchange(lastOverlaps_, std::exchange(overlaps_, {}));
    for (const Pair& pair : before) {
        if (!holds(lastOverlaps_, pair)) tellBoth(pair.first, pair.second, &TriggerListener::onTriggerExit);
    }
    for (const Pair& pair : lastOverlaps_) {
        const auto hear = holds(before, pair) ? &TriggerListener::onTriggerStay : &TriggerListener::onTriggerEnter;
        tellBoth(pair.first, pair.second, hear);
    }
}

}  // namespace qv
