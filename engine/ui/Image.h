#pragma once

#include "engine/assets/Texture.h"
#include "engine/ui/Element.h"
#include "engine/ui/Shape.h"

namespace qv::ui {

/// How a picture meets a rectangle of another shape: distorted, whole inside it, or cropped to cover it.
enum class Fit { Stretch, Contain, Cover };

/// Paints its object's rectangle: a picture tinted by the colour, or without one a plain panel or bar.
class Image : public Element, public Shape {
public:
    TexturePtr picture;
    Fit fit = Fit::Contain;
    /// The share that is shown, from the left; drawn as 0 to 1.
    float fill = 1;
    /// For one whose picture is set by code: shows nothing until it has one.
    bool needsPicture = false;

    /// By resource path. When there is no such picture it keeps the present one and returns false.
    bool loadPicture(std::string_view path);

    void draw(Brush& brush, const Look& look) const override;
};

}  // namespace qv::ui
