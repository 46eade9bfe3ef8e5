#include "kit/spawning/qx_Remover.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(qx_Remover, Component) {
    fields.add("LifeTime", &qx_Remover::LifeTime);
}

void qx_Remover::onStart() {
    object().destroy(std::max(0.f, LifeTime));
}

}  // namespace qv
