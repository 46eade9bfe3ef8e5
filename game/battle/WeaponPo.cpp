/*
 * Turns a weapon's slot number into a localized name.
 */
#include "game/battle/WeaponPo.h"

#include "game/foundation/ui/LocalizationText.h"

namespace qv {

std::string WeaponPo::getTypeName() const {
    constexpr const char* kKeys[] = {"Primary", "Secondary", "Melee", "Throwable"};
    // Checked before indexing, as the keys start at type 1: type 3 reads the third, "Melee".
    if (type < WeaponEquipType::Primary || type > WeaponEquipType::Throwable) return "";
    return LocalizationText::GetText(kKeys[type - 1]);
}

}  // namespace qv
