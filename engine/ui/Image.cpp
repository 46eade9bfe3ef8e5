/*
 * Works out where the picture falls within the object's rectangle and hands the brush two areas:
 * the part to paint, and the full extent of the picture. Cropping and partial filling change only
 * the first, so the picture's scale stays the same.
 */
#include "engine/ui/Image.h"

#include "engine/core/Fields.h"
#include "engine/ui/Brush.h"

namespace qv::ui {

EnumNames<Fit> fieldNames(Fit) {
    return {{"Stretch", Fit::Stretch}, {"Contain", Fit::Contain}, {"Cover", Fit::Cover}};
}

QV_COMPONENT(Image, Element) {
    fields.add("picture", &Image::picture).add("fit", &Image::fit).add("needsPicture", &Image::needsPicture);
    fields.add("fill", &Image::fill).add("color", &Image::color).add("fade", &Image::fade);
    fields.add("sideways", &Image::sideways).add("radius", &Image::radius).add("corners", &Image::corners);
    fields.add("cut", &Image::cut).add("slant", &Image::slant);
    fields.add("border", &Image::border).add("borderColor", &Image::borderColor);
    fields.add("glow", &Image::glow).add("glowColor", &Image::glowColor);
}

bool Image::loadPicture(std::string_view path) {
    const TexturePtr found = Texture::find(path);
    if (found) picture = found;
    return found != nullptr;
}

void Image::draw(Brush& brush, const Look& look) const {
    if (needsPicture && !picture) return;
    const Rect& area = look.placement.area;
    Rect pictureArea = area;
    if (picture && fit != Fit::Stretch) {
        const Vec2 scales = area.size() / picture->size().vec();
        // For a 50 by 50 picture in a 200 by 100 area the scales are 4 and 2. Contain takes 2 and
        // gives 100 by 100, centred; Cover takes 4 and gives 200 by 200, which the intersection
        // below cuts back to the area.
        const float scale = fit == Fit::Contain ? std::min(scales.x, scales.y) : std::max(scales.x, scales.y);
        const Vec2 size = picture->size().vec() * scale;
        pictureArea = {area.center().x - size.x / 2, area.center().y - size.y / 2, size.x, size.y};
    }
    Look shown = look;
    shown.placement.area = area.intersection(pictureArea);
    shown.placement.area.width *= clamp01(fill);
    brush.shape(shown, *this, picture, pictureArea);
}

}  // namespace qv::ui
