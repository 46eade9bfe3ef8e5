#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Handle.h"

namespace qv {

class SceneObject;

/// The callbacks that the frame loop makes on every running component that overrides them.
enum class Step : std::uint8_t { Physics, Update, Late, Gui };
inline constexpr int kStepCount = 4;

/// One behaviour of a scene object, which owns it.
///
/// It wakes once, inside the call that instantiates or first activates its object, with its fields already read. It
/// is running while it is enabled and its object is active in the tree. It starts once, later, before its first step.
/// An exception from a callback is logged with the object's path and ends that call only.
class Component : public Tracked {
public:
    /// Not yet available in a constructor.
    SceneObject& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool running() const { return running_; }

    /// Removes it at the end of the frame.
    void destroy();
    /// Removes it at once. Its memory lasts to the end of the frame, so a caller further up the stack is safe.
    void destroyNow();

    std::string className() const;
    std::string label() const override;

    virtual void onWake() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    /// The immediate-mode pass; it runs once a frame whether or not the frame is drawn.
    virtual void onGui() {}
    virtual void onDisable() {}
    /// Only for a component that has woken.
    virtual void onDestroy() {}

    /// Lower orders step first; equal ones in the order that they began running.
    virtual int stepOrder() const { return 0; }

private:
    friend class SceneObject;
    friend class StepList;
    friend class World;
    template <class T>
    friend Component* newComponent();

    /// Wakes, enables or disables it to match its own switch and its object's state.
    void refresh();
    void stop();
    void finish();
    void call(void (Component::*callback)());

    SceneObject* object_ = nullptr;
    int stepSlots_[kStepCount] = {};
    std::uint8_t steps_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool running_ = false;
    bool dying_ = false;
};

/// Notes which steps T overrides, so that the loop spends nothing on the others. An override that is not public
/// fails the requirement just as one of another class does.
template <class T>
Component* newComponent() {
    using Inherited = void (Component::*)();
    constexpr bool idle[kStepCount] = {requires {requires std::is_same_v<decltype(&T::onPhysicsStep), Inherited>;
}
, requires {
    requires std::is_same_v<decltype(&T::onUpdate), Inherited>;
}
, requires {
    requires std::is_same_v<decltype(&T::onLateUpdate), Inherited>;
}
, requires {
    requires std::is_same_v<decltype(&T::onGui), Inherited>;
}
,
};  // namespace qv
Component* component = new T;
for (int step = 0; step < kStepCount; ++step) component->steps_ |= !idle[step] << step;
return component;
}

}  // namespace qv
