/*
 * Reads a number from data, which the conversion to Tenths cuts to whole tenths.
 */
#include "kit/damage/Tenths.h"

#include "engine/core/Data.h"

namespace qv {

void readField(const Data& data, Tenths& amount, SceneObject&) {
    amount = data.as<double>();
}

}  // namespace qv
