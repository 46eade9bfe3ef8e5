/*
 * Connects a LineEditor, which holds the typed text, to the label, placeholder and focus mark that
 * show it. One shared handle names the field with the keyboard, and only that field reads input in
 * its update. Whatever changes the text, the mask or the focus ends in refresh, which brings the
 * visible objects into line.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace qv::ui {

namespace {

Handle<InputField> focusedField;
std::int64_t focusedInFrame = 0;

}  // namespace

QV_COMPONENT(InputField, Control) {
    InputField::describe(fields);
}

void InputField::describe(Fields<InputField>& fields) {
    fields.add("limit", &InputField::limit_).add("masked", &InputField::masked_).add("label", &InputField::label_);
    fields.add("placeholder", &InputField::placeholder_).add("focusMark", &InputField::focusMark_);
}

void InputField::setText(std::string_view text) {
    const std::string before = editor_.text();
    editor_.limit = limit_;
    editor_.setText(text);
    refresh();
    // Compares what the editor kept, so text cut back by the limit to what was there before emits
    // nothing.
    if (editor_.text() != before) changed.emit(editor_.text());
}

void InputField::setMasked(bool masked) {
    masked_ = masked;
    refresh();
}

InputField* InputField::focused() {
    return focusedField.get();
}

void InputField::focus() {
    if (focusedField) focusedField->blur();
    focusedField = this;
    // The key that moved the focus here still counts as pressed in this frame. Without this mark,
    // one Tab could run on through several fields.
    focusedInFrame = Time::frame();
    refresh();
}

void InputField::blur() {
    if (focusedField != this) return;
    focusedField = nullptr;
    // Setting its own text again drops an unfinished composition and puts the caret at the end.
    editor_.setText(editor_.text());
    refresh();
}

void InputField::focusNext() {
    std::vector<InputField*> fields = object().parent()->getAllInChildren<InputField>();
    const std::size_t own = std::ranges::find(fields, this) - fields.begin();
    // Wraps around: from the last of three fields, (2 + 1) % 3 leads to the first.
    fields[(own + 1) % fields.size()]->focus();
}

void InputField::onUpdate() {
    if (focusedField != this) return;
    const bool edited = editor_.takeInput(Placement::of(object()).screenRect());
    // Needed even without an edit, as the composition shown in the line may have changed.
    refresh();
    if (edited) changed.emit(editor_.text());
    if (focusedInFrame == Time::frame()) return;

    if (Input::pressed(Key::Tab)) {
        focusNext();
    } else if (Input::pressed(Key::Escape)) {
        blur();
    } else if (Input::pressed(Key::Return) || Input::pressed(Key::KeypadEnter)) {
        blur();
        // Comes after the blur, so that a handler may give the focus to any field and have it stay
        // there.
        submitted.emit(editor_.text());
    }
}

/// While it has the keyboard the editor draws the line in the label's place.
void InputField::refresh() {
    const bool hasFocus = focusedField == this;
    editor_.limit = limit_;
    editor_.masked = masked_;
    label_->text = editor_.shownText();
    label_->setEnabled(!hasFocus);
    if (placeholder_) placeholder_->setActive(label_->text.empty());
    if (focusMark_) focusMark_->setActive(hasFocus);
}

void InputField::drawOver(Brush& brush, const Look& look) const {
    if (focusedField != this) return;
    Look line = look;
    line.placement = look.placement.ofChild(label_->object());
    editor_.draw(brush, line, *label_);
}

}  // namespace qv::ui
