/*
 * Works out the final colour of whatever is drawn with a look.
 */
#include "engine/ui/Element.h"

#include "engine/core/Fields.h"

namespace qv::ui {

namespace {

constexpr float kGreyedBrightness = 0.62f;

}  // namespace

QV_COMPONENT(Element, Component) {
    fields.add("blocksPointer", &Element::blocksPointer);
}

Color Look::apply(Color color) const {
    if (greyed) {
        const float grey = (color.r * 0.3f + color.g * 0.59f + color.b * 0.11f) * kGreyedBrightness;
        color = {grey, grey, grey, color.a};
    }
    // Shine comes after grey, so it still shows on greyed things. Alpha is the colour's own times
    // the opacity.
    return blend(color, shine > 0 ? kWhite : kBlack, std::abs(shine)).withAlpha(color.a * opacity);
}

}  // namespace qv::ui
