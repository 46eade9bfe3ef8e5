#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Signal.h"
#include "engine/ui/Control.h"

namespace qv::ui {

/// A switch that a click flips.
class Toggle : public Control {
public:
    /// When its state changes, also by code, and only then.
    Signal<bool> changed;

    bool isOn() const { return on_; }
    void setOn(bool on);

    void arrange() override;
    void onClick(const Pointer&) override { setOn(!on_); }

    static void describe(Fields<Toggle>& fields);

private:
    bool on_ = false;
    Handle<SceneObject> onMark_;
    Handle<SceneObject> offMark_;
};

}  // namespace qv::ui
