#pragma once

#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/ui/Element.h"
#include "engine/ui/Shape.h"
#include "engine/ui/TextStyle.h"

namespace qv::ui {

/// Where immediate-mode drawings lie: under every canvas, at the `GuiSlot` inside one, or over everything.
enum class GuiLayer { Back, Slot, Front };

/// The immediate-mode UI, for `Component::onGui`: what is asked for in a frame is shown in that frame, in order.
/// Rectangles and font sizes are in pixels from the top left.
///
///     ui::Gui gui;
///     gui.label({20, 20, 200, 30}, name, {.fontSize = 14, .align = ui::Align::Left});
class Gui {
public:
    /// One thing asked for: a text when it has one, otherwise a shape.
    struct Drawing {
        GuiLayer layer;
        Rect rect;
        Shape shape;
        TexturePtr picture;
        std::string text;
        TextStyle style;
    };

    explicit Gui(GuiLayer layer = GuiLayer::Back) : layer_(layer) {}

    void fill(Rect rect, Color color) const { shape(rect, {.color = color}); }
    void shape(Rect rect, const Shape& shape) const;
    /// Stretched over the rectangle; a null picture draws nothing.
    void image(Rect rect, TexturePtr picture, Color tint = kWhite) const;
    void label(Rect rect, std::string text, const TextStyle& style) const;
    static Vec2 measure(std::string_view text, const TextStyle& style);

    /// A field that has the keyboard for as long as it is asked for in every frame; one at a time.
    void textField(Rect rect, std::string& text, int limit, const TextStyle& style) const;

    /// Everything asked for since the frame began.
    static const std::vector<Drawing>& drawings();

    /// The UI's own side.
    static void beginFrame();
    static void paint(Brush& brush, GuiLayer layer);

private:
    GuiLayer layer_;
};

/// Marks the place in a canvas's drawing order of `GuiLayer::Slot`. Without one, that layer lies over the canvases.
class GuiSlot : public Element {
public:
    void draw(Brush& brush, const Look&) const override { Gui::paint(brush, GuiLayer::Slot); }
};

}  // namespace qv::ui
