/*
 * Connects a text and its style to the layout code and the brush. `draw` asks `layout` for the
 * glyphs that suit the rectangle, and `layout` keeps the latest result until text, style or room
 * differs.
 */
#include "engine/ui/Text.h"

#include "engine/core/Fields.h"
#include "engine/ui/Box.h"
#include "engine/ui/Brush.h"

namespace qv::ui {

EnumNames<Face> fieldNames(Face) {
    return {{"Body", Face::Body}, {"Bold", Face::Bold}, {"Title", Face::Title}};
}

EnumNames<Align> fieldNames(Align) {
    return {{"TopLeft", Align::TopLeft},        {"Top", Align::Top},
            {"TopRight", Align::TopRight},      {"Left", Align::Left},
            {"Center", Align::Center},          {"Right", Align::Right},
            {"BottomLeft", Align::BottomLeft},  {"Bottom", Align::Bottom},
            {"BottomRight", Align::BottomRight}};
}

QV_COMPONENT(Text, Element) {
    fields.add("text", &Text::text).add("fitWidth", &Text::fitWidth);
    fields.add("font", &Text::font).add("fontSize", &Text::fontSize).add("color", &Text::color);
    fields.add("align", &Text::align).add("rich", &Text::rich).add("caps", &Text::caps).add("wrap", &Text::wrap);
    fields.add("shrink", &Text::shrink).add("spacing", &Text::spacing).add("lineHeight", &Text::lineHeight);
    fields.add("outline", &Text::outline).add("shadow", &Text::shadow);
}

// Though const, it rewrites the cache, so a returned reference shows the new layout after a call
// with another room. `laidRoom_` starts at -1, which no real rectangle matches, so the first call
// lays out.
const TextLayout& Text::layout(Vec2 room) const {
    const TextStyle& style = *this;
    if (text != laidText_ || style != laidStyle_ || room != laidRoom_) {
        layout_ = TextLayout::of(text, style, room);
        laidText_ = text;
        laidStyle_ = style;
        laidRoom_ = room;
    }
    return layout_;
}

void Text::arrange() {
    // With a limit of 200, a text 140 wide makes the box 140 and one 260 wide makes it 200. A
    // positive limit requires a box on the object.
    if (fitWidth > 0) object().require<Box>().size.x = std::min(preferredSize().x, fitWidth);
}

void Text::draw(Brush& brush, const Look& look) const {
    brush.text(look, layout(look.placement.area.size()), *this);
}

}  // namespace qv::ui
