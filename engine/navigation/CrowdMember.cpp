/*
 * Puts a component on the list of running members while it is enabled, and gives up its crowd slot
 * when disabled.
 */
#include "engine/navigation/CrowdMember.h"

#include "engine/core/Fields.h"
#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavArea.h"

namespace qv {

QV_COMPONENT(CrowdMember, Component) {
    fields.add("radius", &CrowdMember::radius).add("height", &CrowdMember::height);
}

void CrowdMember::onEnable() {
    Crowd::members().push_back(this);
}

void CrowdMember::onDisable() {
    std::erase(Crowd::members(), this);
    // The slot must go too, or the others would keep avoiding an agent that has left.
    if (const NavArea* area = NavArea::current()) area->crowd().release(*this);
}

dtCrowdAgent* CrowdMember::native() {
    const NavArea* area = NavArea::current();
    return area && running() ? area->crowd().admit(*this) : nullptr;
}

}  // namespace qv
