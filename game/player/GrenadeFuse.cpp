#include "game/player/GrenadeFuse.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/physics/Physics.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Layer.h"
#include "kit/weapons/Blast.h"

namespace qv {

QV_COMPONENT(GrenadeFuse, Component) {
    fields.add("blast", &GrenadeFuse::blast)
        .add("seconds", &GrenadeFuse::seconds)
        .add("onImpact", &GrenadeFuse::onImpact);
}

void GrenadeFuse::onWake() {
    ObjectEvents::SetSource.listen(this, [this](SceneObject* thrower) { thrower_ = thrower; });
}

void GrenadeFuse::onStart() {
    lastPosition_ = object().position();
    after(seconds, this, [this] { Detonate(); });
}

/// What the flight passed through since the last step; the thrower is never in the way.
void GrenadeFuse::onPhysicsStep() {
    const Vec3 position = object().position();
    const Vec3 from = std::exchange(lastPosition_, position);
    if (!onImpact || from == position) return;
    QueryFilter filter(qx_Layer::BulletBlockers);
    if (thrower_) filter = filter.without(thrower_.get());
    if (const auto hit = physics::castLine(from, position, filter.without(&object()))) Detonate(hit->point);
}

void GrenadeFuse::Detonate() {
    Detonate(object().position());
}

void GrenadeFuse::Detonate(Vec3 position) {
    if (std::exchange(spent_, true)) return;
    if (blast) {
        SceneObject& made = instantiate(*blast, position, kNoRotation);
        if (auto* charge = made.get<Blast>()) charge->setOriginalSource(thrower_.get());
    }
    object().destroy();
}

}  // namespace qv
