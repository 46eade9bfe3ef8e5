#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/TextLayout.h"

namespace qv::ui {

/// Shows a text in its object's rectangle. Assign to its fields freely: it is laid out again only when it has changed.
class Text : public Element, public TextStyle {
public:
    std::string text;
    /// Keeps its box as wide as the text, up to this many units; 0 leaves the box alone.
    float fitWidth = 0;

    /// The size that it would like to have, in its own units.
    Vec2 preferredSize() const { return TextLayout::measure(text, *this); }
    /// As it is shown in a rectangle of that size.
    const TextLayout& layout(Vec2 room) const;

    void arrange() override;
    void draw(Brush& brush, const Look& look) const override;

private:
    mutable TextLayout layout_;
    mutable std::string laidText_;
    mutable TextStyle laidStyle_;
    mutable Vec2 laidRoom_{-1};
};

}  // namespace qv::ui
