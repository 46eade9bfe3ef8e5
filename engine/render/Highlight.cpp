/*
 * Registers the outline component and lets content set its colour.
 */
#include "engine/render/Highlight.h"

#include "engine/core/Fields.h"

namespace qv {

QV_COMPONENT(Highlight, Component) {
    fields.add("color", &Highlight::color);
}

}  // namespace qv
