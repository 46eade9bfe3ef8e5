/*
 * Turns a fuse, a touch or a direct call into one explosion, which creates the blast, tells it the
 * thrower and destroys the missile.
 */
#include "kit/weapons/Missile.h"

#include "engine/core/Fields.h"
#include "engine/physics/Collider.h"
#include "kit/events/KitEvents.h"

namespace qv {

QV_COMPONENT(Missile, Component) {
    fields.add("blast", &Missile::blast)
        .add("fuse", &Missile::fuse)
        .add("explodesOnContact", &Missile::explodesOnContact);
}

void Missile::onWake() {
    ObjectEvents::SetSource.listen(this, [this](SceneObject* source) { source_ = source; });
}

void Missile::onStart() {
    if (fuse > 0) fuse_.schedule(fuse, this, [this] { explode(); });
}

void Missile::onCollision(const Collision& collision) {
    if (!explodesOnContact || collision.other.trigger) return;
    // While no source is known, a touch of the thrower counts like any other.
    if (source_ && collision.other.object().isWithin(*source_)) return;
    explode();
}

void Missile::explode() {
    // The fuse and several contacts can all ask for the explosion; only the first gets through.
    if (spent_) return;
    spent_ = true;
    fuse_.cancel();
    // What is left of it is no target of its own blast.
    for (Collider* part : object().getAllInChildren<Collider>()) part->setEnabled(false);
    if (blast) {
        SceneObject& made = instantiate(*blast, object().position(), object().rotation());
        ObjectEvents::SetSource.send(made, source_.get());
    }
    object().destroy();
}

}  // namespace qv
