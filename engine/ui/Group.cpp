/*
 * Narrows the Look it is given: opacity is only scaled down, the pointer only taken away and the
 * clip only cut smaller.
 */
#include "engine/ui/Group.h"

#include "engine/core/Fields.h"

namespace qv::ui {

QV_COMPONENT(Group, Element) {
    fields.add("alpha", &Group::alpha).add("clips", &Group::clips).add("takesPointer", &Group::takesPointer);
}

void Group::adjust(Look& look) const {
    look.opacity *= clamp01(alpha);
    look.takesPointer &= takesPointer;
    if (clips) look.clip = look.clip.intersection(look.placement.screenRect());
}

}  // namespace qv::ui
