#pragma once

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace qv {
class Template;
}

namespace qv::ui {

/// Chooses one of a list of texts. The list opens over everything else on its canvas, and its caption always shows
/// the chosen one.
class DropDown : public Control {
public:
    /// When its value changes, also by code, and only then.
    Signal<int> changed;

    const std::vector<std::string>& options() const { return options_; }
    /// Keeps the value, and tells nobody.
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    /// Kept within the options.
    void setValue(int index);

    /// The row of an option, scrolled into view; null while the list is closed.
    SceneObject* revealRow(int index);

    void onClick(const Pointer&) override { open(); }
    void onDisable() override { close(); }

    /// Closes the list that is open, if any is; whether there was one. Escape closes a list before anything else.
    static bool closeOpenList();

    static void describe(Fields<DropDown>& fields);

private:
    void open();
    void addRow(SceneObject& pattern, SceneObject& rows, int index);
    void placeList(SceneObject& panel, float rowHeight);
    void close();
    void showCaption();

    std::vector<std::string> options_;
    int value_ = 0;
    Handle<Text> caption_;
    /// What the list opens from, when that is not the whole control.
    Handle<SceneObject> field_;
    const Template* listTemplate_ = nullptr;
    Handle<SceneObject> list_;
    static inline Handle<DropDown> opened_;
};

}  // namespace qv::ui
