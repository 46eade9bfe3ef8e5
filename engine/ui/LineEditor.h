#pragma once

#include <string>

#include "engine/ui/Element.h"
#include "engine/ui/TextStyle.h"

namespace qv::ui {

/// One line of text being typed, with its caret; what both kinds of text field are made of.
class LineEditor {
public:
    /// In characters; 0 for none.
    int limit = 0;
    bool masked = false;

    std::string text() const;
    /// Puts the caret at its end.
    void setText(std::string_view text);
    /// As it appears on the screen: masked, and with what the input method is still composing.
    std::string shownText() const;

    /// Holds the keyboard for a field at that place, applies this frame's typing, and returns whether the text changed.
    bool takeInput(const Rect& pixels);
    /// Gives the keyboard back once a whole frame has passed without any field holding it, so that the key that
    /// closes a field is not also read as a command.
    static void releaseIdleKeyboard();
    /// Draws the line, scrolled so that the caret is in view.
    void draw(Brush& brush, Look look, TextStyle style) const;

private:
    void insert(std::string_view typed);
    std::u32string shownBeforeCaret() const;
    std::u32string conceal(std::u32string characters) const;

    std::u32string characters_;
    std::u32string composing_;
    std::size_t caret_ = 0;
};

}  // namespace qv::ui
