/*
 * Collects immediate-mode requests in lists that all Gui objects share, and paints them later, one
 * layer at a time in the order of asking. beginFrame empties the lists, so it has to run before a
 * frame's requests, and paint after them. The text field is kept apart from the drawings, because
 * its line comes from one shared editor.
 */
#include "engine/ui/Gui.h"

#include "engine/core/Fields.h"
#include "engine/render/Painter.h"
#include "engine/ui/Brush.h"
#include "engine/ui/LineEditor.h"

namespace qv::ui {

namespace {

constexpr Shape kFieldShape{.color = {0.02f, 0.03f, 0.04f, 0.8f}, .border = 1, .borderColor = {1, 1, 1, 0.4f}};

struct Field {
    GuiLayer layer;
    Rect rect;
    TextStyle style;
};

std::vector<Gui::Drawing> frameDrawings;
std::optional<Field> frameField;
/// The drawing that was offered to the finishing pass as a veil.
std::optional<std::size_t> frameVeil;
LineEditor fieldEditor;

// Puts the origin at the rectangle's top left corner. Local y points up, so the area reaches from
// minus its height to 0.
Look lookOf(const Rect& rect) {
    return {.placement = {.area = {0, -rect.height, rect.width, rect.height}, .origin = rect.min()},
            .clip = Placement::ofScreen().screenRect()};
}

}  // namespace

QV_COMPONENT(GuiSlot, Element) {}

void Gui::shape(Rect rect, const Shape& shape) const {
    frameDrawings.push_back({layer_, rect, shape, nullptr, {}, {}});
}

void Gui::image(Rect rect, TexturePtr picture, Color tint) const {
    if (!picture) return;
    // The first picture over the whole screen under every canvas may be laid on with the 3D picture.
    if (layer_ == GuiLayer::Back && !frameVeil && rect == Placement::ofScreen().screenRect()) {
        // Taken before the picture is added, so it is the index of the picture's own entry.
        frameVeil = frameDrawings.size();
        Painter::offerVeil(picture, Rgba::of(tint));
    }
    frameDrawings.push_back({layer_, rect, {.color = tint}, std::move(picture), {}, {}});
}

void Gui::label(Rect rect, std::string text, const TextStyle& style) const {
    // An empty text has to be dropped here, since paint would take its entry for a shape.
    if (!text.empty()) frameDrawings.push_back({layer_, rect, {}, nullptr, std::move(text), style});
}

Vec2 Gui::measure(std::string_view text, const TextStyle& style) {
    return TextLayout::measure(text, style);
}

void Gui::textField(Rect rect, std::string& text, int limit, const TextStyle& style) const {
    fieldEditor.limit = limit;
    // Setting the text moves the caret to the end and drops any composition, so it is done only
    // when the caller's text differs from the editor's.
    if (text != fieldEditor.text()) fieldEditor.setText(text);
    if (fieldEditor.takeInput(rect)) text = fieldEditor.text();
    shape(rect, kFieldShape);
    const float inset = style.fontSize / 2;
    frameField = {layer_, {rect.x + inset, rect.y, rect.width - 2 * inset, rect.height}, style};
}

const std::vector<Gui::Drawing>& Gui::drawings() {
    return frameDrawings;
}

void Gui::beginFrame() {
    frameDrawings.clear();
    frameField.reset();
    frameVeil.reset();
    Painter::withdrawVeil();
}

void Gui::paint(Brush& brush, GuiLayer layer) {
    // A veil that has been laid is not painted a second time. Drawings asked for before it are
    // marked as lying under it, and later ones are painted as usual.
    const bool veiled = layer == GuiLayer::Back && frameVeil && Painter::veilLaid();
    for (std::size_t i = 0; i < frameDrawings.size(); ++i) {
        const Drawing& drawing = frameDrawings[i];
        if (drawing.layer != layer) continue;
        if (veiled) {
            Painter::setUnderVeil(i < *frameVeil);
            if (i == *frameVeil) continue;
        }
        const Look look = lookOf(drawing.rect);
        if (drawing.text.empty()) {
            brush.shape(look, drawing.shape, drawing.picture, look.placement.area);
        } else {
            brush.text(look, TextLayout::of(drawing.text, drawing.style, drawing.rect.size()), drawing.style);
        }
    }
    Painter::setUnderVeil(false);
    // The typed line comes after the layer's drawings, and so over the field's own background.
    if (frameField && frameField->layer == layer) fieldEditor.draw(brush, lookOf(frameField->rect), frameField->style);
}

}  // namespace qv::ui
