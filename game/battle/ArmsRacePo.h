#pragma once

namespace qv {

/// One step of the arms race: one row of the table "armsrace".
struct ArmsRacePo {
    int id = 0;
    int weaponId = 0;
    /// The kill count from which the step applies.
    int kills = 0;
};

}  // namespace qv
