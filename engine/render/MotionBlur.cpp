/*
 * Registers the motion blur component, which has no fields to set.
 */
#include "engine/render/MotionBlur.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(MotionBlur, Component) {}

}  // namespace qv
