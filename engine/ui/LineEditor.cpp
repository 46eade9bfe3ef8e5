/*
 * Keeps the line as whole code points, so that the caret, the limit and the mask all count
 * characters and not bytes. takeInput has to be called in each frame in which a field wants the
 * keyboard: it notes the frame, and releaseIdleKeyboard ends text input once that note is old
 * enough. Text still being composed is stored separately and shown just before the caret, but is
 * not part of text().
 */
#include "engine/ui/LineEditor.h"

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Brush.h"

namespace qv::ui {

namespace {

constexpr char32_t kMask = U'•';
constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

std::optional<std::int64_t> keyboardHeldInFrame;

}  // namespace

std::string LineEditor::text() const {
    return encodeUtf8(characters_);
}

void LineEditor::setText(std::string_view text) {
    characters_.clear();
    composing_.clear();
    caret_ = 0;
    insert(text);
}

void LineEditor::insert(std::string_view typed) {
    for (const char32_t character : decodeUtf8(typed)) {
        // Checked for each character, so a text that is too long is cut off at the limit. Control
        // characters, line breaks among them, are left out.
        const bool full = limit > 0 && std::ssize(characters_) >= limit;
        if (!full && character >= U' ') characters_.insert(caret_++, 1, character);
    }
}

std::u32string LineEditor::conceal(std::u32string characters) const {
    if (masked) std::ranges::fill(characters, kMask);
    return characters;
}

std::u32string LineEditor::shownBeforeCaret() const {
    return conceal(characters_.substr(0, caret_) + composing_);
}

std::string LineEditor::shownText() const {
    return encodeUtf8(shownBeforeCaret() + conceal(characters_.substr(caret_)));
}

bool LineEditor::takeInput(const Rect& pixels) {
    Input::beginTextInput(pixels);
    keyboardHeldInFrame = Time::frame();

    const std::u32string before = characters_;
    insert(Input::text());
    // While it composes, the editing keys are the input method's.
    const bool wasComposing = !std::exchange(composing_, decodeUtf8(Input::composition())).empty();
    // The frame in which a composition ends is passed over too, since its key may have been the
    // one that ended it.
    if (!wasComposing && composing_.empty()) {
        if (Input::typed(Key::Backspace) && caret_ > 0) characters_.erase(--caret_, 1);
        // At the end of the line this erases nothing, which the string allows.
        if (Input::typed(Key::Delete)) characters_.erase(caret_, 1);
        if (Input::typed(Key::Left) && caret_ > 0) --caret_;
        if (Input::typed(Key::Right) && caret_ < characters_.size()) ++caret_;
        if (Input::typed(Key::Home)) caret_ = 0;
        if (Input::typed(Key::End)) caret_ = characters_.size();
    }
    return characters_ != before;
}

void LineEditor::releaseIdleKeyboard() {
    // When last held in frame 10, the keyboard is kept through frame 11 and given back in frame
    // 12.
    if (!keyboardHeldInFrame || *keyboardHeldInFrame >= Time::frame() - 1) return;
    keyboardHeldInFrame.reset();
    Input::endTextInput();
}

void LineEditor::draw(Brush& brush, Look look, TextStyle style) const {
    style.align = Align::Left;
    // The caret is placed by measuring the text before it, which matches the drawn line only while
    // that is neither wrapped nor shrunk.
    style.rich = style.wrap = style.shrink = false;
    Rect& area = look.placement.area;
    // Has to come before the scrolling below, which moves the area but must not move the clip.
    look.clip = look.clip.intersection(look.placement.screenRect());
    const float caretAt = TextLayout::measure(encodeUtf8(shownBeforeCaret()), style).x;
    // With a width of 100 and the caret at 130, the line moves left by 32, so the caret takes up
    // the last two units.
    area.x -= std::max(0.f, caretAt + kCaretWidth - area.width);
    brush.text(look, TextLayout::of(shownText(), style, area.size()), style);

    const float middle = area.center().y;
    const float composed = TextLayout::measure(encodeUtf8(conceal(composing_)), style).x;
    const float caretX = area.x + caretAt;
    // A thin line under the composition, which ends at the caret; it has no width when nothing is
    // being composed.
    area = {caretX - composed, middle - style.fontSize * 0.6f, composed, 1};
    brush.shape(look, {.color = style.color});
    area = {caretX, middle - style.fontSize / 2, kCaretWidth, style.fontSize};
    if (std::fmod(Time::realNow(), kBlinkSeconds) < kBlinkSeconds / 2) brush.shape(look, {.color = style.color});
}

}  // namespace qv::ui
