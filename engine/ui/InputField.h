#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/LineEditor.h"
#include "engine/ui/Text.h"

namespace qv::ui {

/// A one-line text field. A click gives it the keyboard, Tab passes that on, and a press elsewhere takes it away.
class InputField : public Control {
public:
    /// When its text changes, also by code, and only then.
    Signal<const std::string&> changed;
    /// On Return.
    Signal<const std::string&> submitted;

    std::string text() const { return editor_.text(); }
    void setText(std::string_view text);
    void setMasked(bool masked);

    /// The field that has the keyboard, if any.
    static InputField* focused();
    void focus();
    void blur();

    void onWake() override { refresh(); }
    void onUpdate() override;
    void onDisable() override { blur(); }
    void onClick(const Pointer&) override { focus(); }
    void drawOver(Brush& brush, const Look& look) const override;

    static void describe(Fields<InputField>& fields);

private:
    void focusNext();
    void refresh();

    LineEditor editor_;
    int limit_ = 0;
    bool masked_ = false;
    Handle<Text> label_;
    Handle<SceneObject> placeholder_;
    Handle<SceneObject> focusMark_;
};

}  // namespace qv::ui
