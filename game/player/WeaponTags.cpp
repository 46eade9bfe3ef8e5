/*
 * Registers the marker components, so that the two that hold a value, an accessory's kind and a
 * weapon's icon, expose it as a named field.
 */
#include "game/player/WeaponTags.h"

#include "engine/core/Fields.h"

namespace qv {

// A value added to `AccessoriesType` needs its pair here to have a name.
static EnumNames<AccessoriesType> fieldNames(AccessoriesType) {
    using enum AccessoriesType;
    return {{"None", None}, {"Optical", Optical}, {"Machine", Machine}, {"Sniper", Sniper}};
}

QV_COMPONENT(WeaponAccessoriesTag, Component) {
    fields.add("accessoriesType", &WeaponAccessoriesTag::accessoriesType);
}

QV_COMPONENT(WeaponIconTip, Component) {
    fields.add("weaponIcon", &WeaponIconTip::weaponIcon);
}

QV_COMPONENT(WeaponBodyTag, Component) {}
QV_COMPONENT(WeaponNoEffectTag, Component) {}
QV_COMPONENT(WeaponEffectRoot, Component) {}
QV_COMPONENT(WeaponsRootTag, Component) {}
QV_COMPONENT(PlayerBodyTag, Component) {}

}  // namespace qv
