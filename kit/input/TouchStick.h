#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Control.h"

namespace qv {

/// The movement stick. Its control's rectangle is where a finger may take it; the finger keeps it until it lifts.
///
/// A fixed stick stays where it is laid out. A floating one centres itself where the finger comes down and shows
/// only while held. A dynamic one floats and also follows a finger that drags beyond its reach.
class TouchStick : public ui::Control {
public:
    enum class Kind { Fixed, Floating, Dynamic };

    bool takesDrags() const override { return true; }
    void onWake() override;
    void onPress(const ui::Pointer& pointer) override;
    void onDrag(const ui::Pointer& pointer) override;
    void onRelease(const ui::Pointer& pointer) override;
    void onDisable() override;
    /// Changes the kind at once: a fixed stick shows from then on, a floating one only while held.
    void setKind(Kind chosen);

    Kind kind = Kind::Fixed;
    /// How far the knob goes from the centre of the base, in the control's units. The base and the knob are children
    /// of the control, laid out at rest.
    float reach = 90;
    /// A share of the reach within which the stick counts as centred.
    float deadZone = 0.1f;
    Handle<SceneObject> base;
    Handle<SceneObject> knob;

protected:
    /// Each time the finger moves it, with its raw deflection: each axis on its own from -1 to 1, so that y is 1
    /// all along the forward edge.
    virtual void moved(Vec2) {}
    /// When the finger has lifted, before the stick recentres.
    virtual void lifted() {}

private:
    /// The middle of the base where it was laid out, else of the control, in the control's units.
    Vec2 home();
    void follow(Vec2 local);
    void place();

    Vec3 baseHome_ = kZero;
    Vec3 knobHome_ = kZero;
    Vec2 home_{0, 0};
    Vec2 centre_{0, 0};
    /// From -1 to 1 on each axis, y forward; zero while no finger holds it.
    Vec2 deflection_{0, 0};
    bool held_ = false;
};

EnumNames<TouchStick::Kind> fieldNames(TouchStick::Kind);

}  // namespace qv
